#pragma once

#include "games/racing/PiecePool.h"
#include "games/racing/PoolPiece.h"
#include "games/racing/RacingManagerBase.h"

#include <vector>

namespace pixelora {

// Racing II and III: a road of pieces (obstacles, groups of enemy cars) drawn one after another
// from the pool of the level, stepping down together; a piece that comes down onto the car
// crashes it, one that has gone below the screen is passed.
class RoadPieceManagerBase : public RacingManagerBase {
public:
    static constexpr int girdMaxHeight { 20 };

    using RacingManagerBase::RacingManagerBase;

    // The pool of the current level, built from the base templates.
    void GenerateObstaclePool();
    // One step of every piece; false when it crashed the car.
    bool StepObstacles();
    // Whether the piece, where it stands now, comes down onto the car.
    bool CheckCollision(const PoolPiece& piece) const;
    void ResetAllObj() override;

    const PiecePool& ObstaclePool() const { return obstaclePool; }
    const std::vector<ObjectHandle<PoolPiece>>& Obstacles() const { return listObstacles; }
    // Puts a copy of a template on the road as its newest piece, recorded in the grid.
    PoolPiece* PlacePiece(const PoolPiece& pieceTemplate, Vector2 origin);

    // Every template the pool is built from.
    virtual const std::vector<std::unique_ptr<PoolPiece>>& BaseTemplates() const = 0;

    bool generateObstaclePool { true };

protected:
    // How far the cell the crash test looks at lies below a last dot.
    virtual int CollisionRowsBelow() const = 0;
    // Rows from the piece's origin to the next piece's; its origin this far below row 0 has passed.
    virtual int PieceHeight(const PoolPiece& piece) const = 0;
    virtual void SpawnNexObstacle() = 0;
    virtual float StepTimer() const = 0;

    void BuildPoolIfNeeded();
    // New pieces while the newest one's top is on the screen, so the road never runs out.
    void FillRoad();
    PoolPiece* NewestPiece() const;
    void StartMoveObstacles();
    std::vector<std::pair<std::string, std::string>> RoadState() const;

    void OnLevelRaised() override { GenerateObstaclePool(); }
    void OnFinish() override { generateObstaclePool = true; }

    PiecePool obstaclePool;
    std::vector<ObjectHandle<PoolPiece>> listObstacles;
    RoutineHandle moveObstaclesRoutine;

private:
    Routine MoveObstacles();
};

} // namespace pixelora
