#pragma once

#include "core/Object.h"
#include "data/DotArt.h"
#include "games/snake/SnakeRules.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

class SetupData;

// The set-up data of one snake game: its obstacle layouts, the destruction effect and the
// templates of the head, a body part and the food. Shared by every manager made from it.
class SnakeSetup {
public:
    static constexpr std::string_view destroyEffectFile { "snake/destroyEffect.json" };
    // Parts behind the head at the start; the layouts are checked against it.
    static constexpr int firstNumberPart { 2 };
    // The destruction effect stands on the destroyed head's cell limited to these columns and
    // rows; its picture is checked to stay on the screen anywhere within them.
    static constexpr float effectFirstColumn { 1.0f };
    static constexpr float effectLastColumn { 7.0f };
    static constexpr float effectFirstRow { 2.0f };
    static constexpr float effectLastRow { 18.0f };

    // Reads and checks the game's layouts file and the destruction effect; throws DataError.
    static std::shared_ptr<const SnakeSetup> Read(
        const SetupData& data, std::string_view obstaclesFile, const SnakeRules& rules, std::unique_ptr<Object> headTemplate);

    // One per level from rules.firstObstacleLevel, as pictures and as templates (dots on their cells).
    std::vector<DotArt> obstacleArt;
    std::vector<std::unique_ptr<Object>> obstacleLayouts;
    // Its dots stand around its origin, which goes where the head was destroyed.
    std::unique_ptr<Object> destroyEffectTemplate;
    std::unique_ptr<Object> headTemplate;
    std::unique_ptr<Object> partTemplate;
    std::unique_ptr<Object> foodTemplate;

private:
    void ReadObstacleLayouts(const SetupData& data, std::string_view file, const SnakeRules& rules);
    void ReadDestroyEffect(const SetupData& data);
};

} // namespace pixelora
