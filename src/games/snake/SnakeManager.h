#pragma once

#include "core/Singleton.h"
#include "games/snake/SnakeManagerBase.h"

namespace pixelora {

class SetupData;

// Snake (game 4): walls all round, obstacle layouts from level 2.
class SnakeManager : public SnakeManagerBase, public Singleton<SnakeManager> {
public:
    static constexpr std::string_view obstaclesFile { "snake/snakeObstacles.json" };

    explicit SnakeManager(std::shared_ptr<const SnakeSetup> setup);

    static const SnakeRules& Rules();
    static std::shared_ptr<const SnakeSetup> ReadSetup(const SetupData& data);
};

} // namespace pixelora
