#pragma once

#include "core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace pixelora {

class DataReader;

// One game's picture on the selection screen: a still, or frames that take turns every
// frameTime seconds of game time. Each frame is a child group of dots.
class Preview : public Object {
public:
    static constexpr int width { 10 };
    static constexpr int height { 20 };

    explicit Preview(std::string name = "Preview")
        : Object(std::move(name))
    {
    }
    Preview(const Preview& other) = default;

    // Reads one preview file; `expectedGame` is the game number its place in the list demands.
    // The frames stay rows until MakeFrames.
    static std::unique_ptr<Preview> Read(const DataReader& reader, int expectedGame);
    // Gives a preview read its frames' dots, once: made for all 19 games at the start, they were
    // thousands of objects, most of them never shown.
    void MakeFrames();

    // Shows the first frame and, when there are several, starts cycling through them.
    void Play();
    std::size_t FrameShown() const { return m_frame; }

    int game { 0 };
    std::string title;
    float frameTime { 0.25f };
    // The frames as read, rows top first (the advertisement card prints the first one).
    std::vector<std::vector<std::string>> frameRows;

    PIXELORA_CLONEABLE(Preview)

private:
    Routine CycleFramesProcess();
    void ShowFrame(std::size_t frame);

    std::size_t m_frame { 0 };
};

} // namespace pixelora
