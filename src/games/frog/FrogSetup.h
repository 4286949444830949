#pragma once

#include "core/Object.h"
#include "data/DataReader.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace pixelora {

class SetupData;

// The set-up data of frog across river, read and checked once and shared by every manager made
// from it: the lane templates, the river-side pictures, the frog and the loss effect.
class FrogSetup {
public:
    static constexpr std::string_view crocodilesFile { "frog/crocodiles.json" };
    static constexpr std::string_view riverSidesFile { "frog/riverSides.json" };
    static constexpr std::string_view frogFile { "frog/frog.json" };
    // The loss effect stands on the frog's row with its column limited to these; its picture is
    // checked to stay on the screen wherever a frog can die (the lane rows and the far banks).
    static constexpr int effectFirstColumn { 1 };
    static constexpr int effectLastColumn { 7 };
    static constexpr int effectFirstRow { 2 };
    static constexpr int effectLastRow { 18 };

    // Reads and checks the three files; throws DataError naming the file and the problem.
    static std::shared_ptr<const FrogSetup> Read(const SetupData& data);

    // Each part on its own, for a document already at hand.
    void ReadCrocodiles(const DataReader& reader);
    void ReadRiverSides(const DataReader& reader);
    void ReadFrog(const DataReader& reader);

    // Lane templates by crocodiles in the lane: [0] one, [1] two, [2] three. Each is a Crocodile
    // whose dots stand on row 0, columns 0 to 9.
    std::array<std::vector<std::unique_ptr<Object>>, 3> crocodileTemplates;
    // One per level pair, drawn at the origin.
    std::vector<std::unique_ptr<Object>> riverSideTemplates;
    std::unique_ptr<Object> frogTemplate;
    // Its dots stand around its origin, which goes where the frog died.
    std::unique_ptr<Object> lossEffectTemplate;
    int scoreBreak1Brick { 50 };
};

} // namespace pixelora
