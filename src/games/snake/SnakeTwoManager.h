#pragma once

#include "core/Singleton.h"
#include "games/snake/SnakeManagerBase.h"

namespace pixelora {

class SetupData;

// Snake II (game 18): no walls, an obstacle layout at every level.
class SnakeTwoManager : public SnakeManagerBase, public Singleton<SnakeTwoManager> {
public:
    static constexpr std::string_view obstaclesFile { "snake/snakeTwoObstacles.json" };

    explicit SnakeTwoManager(std::shared_ptr<const SnakeSetup> setup);

    static const SnakeRules& Rules();
    static std::shared_ptr<const SnakeSetup> ReadSetup(const SetupData& data);
};

} // namespace pixelora
