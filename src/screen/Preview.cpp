/*
 * Turns a preview file into checked rows, the rows into one dot group per frame, and shows these
 * groups in turn. Read keeps only text, so Play has something to show only after MakeFrames has
 * run on this preview or on the one it was cloned from. The frame index set by ShowFrame is what
 * the cycling routine counts on from.
 */
#include "screen/Preview.h"

#include "data/DataReader.h"
#include "data/DotArt.h"

namespace pixelora {

namespace {

// A preview frame shown longer than this would look like a still picture.
constexpr float maxFrameTime { 60.0f };

} // namespace

std::unique_ptr<Preview> Preview::Read(const DataReader& reader, int expectedGame)
{
    auto preview = std::make_unique<Preview>();
    preview->game = reader.Int("game");
    if (preview->game != expectedGame)
        reader.Fail("game", "must be " + std::to_string(expectedGame) + ", the number of the file");
    preview->title = reader.String("title");
    preview->SetName("Preview " + preview->title);
    preview->frameTime = reader.FloatInRange("frameTime", 0.0f, maxFrameTime, 0.25f);
    const auto& frames = reader.Raw("frames");
    if (!frames.is_array() || frames.empty())
        reader.Fail("frames", "must be a list of one or more pictures");
    // A still may have a frameTime of 0, but a cycle needs a real pause between its frames.
    if (frames.size() > 1 && !(preview->frameTime > 0.0f))
        reader.Fail("frameTime", "must be positive for a moving preview");
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const std::string where = reader.File() + ": frames[" + std::to_string(index) + "]";
        if (!frames[index].is_array())
            throw DataError(where + ": must be a list of rows");
        std::vector<std::string> rows;
        for (const auto& row : frames[index]) {
            if (!row.is_string())
                throw DataError(where + ": every row must be a text");
            rows.push_back(row.get<std::string>());
        }
        // Parsed here only to check the picture; the rows are what is kept, and MakeFrames parses
        // them again.
        const DotArt art = DotArt::FromRows(rows, where);
        if (art.width != width || art.height != height)
            throw DataError(where + ": must be 20 rows of 10 characters");
        preview->frameRows.push_back(std::move(rows));
    }
    return preview;
}

void Preview::MakeFrames()
{
    // The rows were checked when read.
    if (ChildCount() > 0)
        return;
    for (std::size_t index = 0; index < frameRows.size(); ++index) {
        auto group = DotArt::FromRows(frameRows[index], title).MakeGroup("frame" + std::to_string(index));
        // Only frame 0 starts active, so the frames do not lie on top of one another before Play.
        group->SetActive(index == 0);
        AddChild(std::move(group));
    }
}

void Preview::Play()
{
    ShowFrame(0);
    if (ChildCount() > 1)
        StartRoutine(CycleFramesProcess());
}

void Preview::ShowFrame(std::size_t frame)
{
    m_frame = frame;
    for (std::size_t index = 0; index < ChildCount(); ++index)
        Child(index)->SetActive(index == frame);
}

Routine Preview::CycleFramesProcess()
{
    for (;;) {
        co_await WaitSeconds(frameTime);
        // With 3 frames the order runs 0, 1, 2, 0. Play starts this routine only for two or more
        // children, so the divisor is not zero.
        ShowFrame((m_frame + 1) % ChildCount());
    }
}

} // namespace pixelora
