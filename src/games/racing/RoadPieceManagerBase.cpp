/*
 * Keeps a road of pieces moving down and filled up to the top of the screen. listObstacles is
 * ordered from oldest to newest: PlacePiece appends, StepObstacles removes from the front, and a
 * new piece is positioned from the last one. A timed routine repeats the step until a crash or the
 * end of play, and derived classes supply the timing, the heights and the choice of the next
 * piece.
 */
#include "games/racing/RoadPieceManagerBase.h"

#include "core/FunctionLibrary.h"
#include "core/World.h"
#include "save/SaveManager.h"

namespace pixelora {

namespace {

int RowOf(const Object& object) { return static_cast<int>(FunctionLibrary::Round(object.LocalPosition()).y); }

} // namespace

// Pieces already on the road stay as they are; a new level shows only in those drawn from now on.
void RoadPieceManagerBase::GenerateObstaclePool() { obstaclePool.Build(BaseTemplates(), SaveManager::level); }

void RoadPieceManagerBase::BuildPoolIfNeeded()
{
    // The flag is raised again by OnFinish, so lives within one game go on with the same pool,
    // while a raised level rebuilds it directly.
    if (!generateObstaclePool)
        return;
    GenerateObstaclePool();
    generateObstaclePool = false;
}

PoolPiece* RoadPieceManagerBase::PlacePiece(const PoolPiece& pieceTemplate, Vector2 origin)
{
    auto* piece = static_cast<PoolPiece*>(World::Current().Instantiate(pieceTemplate, origin, this));
    listObstacles.push_back(piece->Handle<PoolPiece>());
    UpdateGrid(*piece);
    return piece;
}

// Null means an empty road or a newest piece that no longer exists; callers treat both as an empty
// road.
PoolPiece* RoadPieceManagerBase::NewestPiece() const
{
    return listObstacles.empty() ? nullptr : listObstacles.back().Get();
}

void RoadPieceManagerBase::FillRoad()
{
    for (;;) {
        const PoolPiece* newest = NewestPiece();
        // With pieces 6 rows high from row 0, the one at row 12 ends at 18 and another is added at
        // row 18. That one reaches 24, above 20, and the loop ends.
        if (newest != nullptr && RowOf(*newest) + PieceHeight(*newest) > girdMaxHeight)
            return;
        const std::size_t pieces = listObstacles.size();
        SpawnNexObstacle();
        // An empty pool gives nothing to add.
        if (listObstacles.size() == pieces)
            return;
    }
}

bool RoadPieceManagerBase::CheckCollision(const PoolPiece& piece) const
{
    const Vector2 origin = FunctionLibrary::Round(piece.LocalPosition());
    for (const Vector2 lastDot : piece.lastDots) {
        const Vector2 cell = origin + lastDot;
        // A last dot on row 5 looks at row 5 when CollisionRowsBelow is 0 and at row 3 when it is
        // 2.
        if (IsPlayerDot(Lookup(static_cast<int>(cell.x), static_cast<int>(cell.y) - CollisionRowsBelow())))
            return true;
    }
    return false;
}

bool RoadPieceManagerBase::StepObstacles()
{
    for (std::size_t index = 0; index < listObstacles.size(); ++index) {
        PoolPiece* piece = listObstacles[index].Get();
        if (piece == nullptr)
            continue;
        piece->Translate({ 0.0f, -1.0f });
        // The test comes after the move but before UpdateGrid records it, so the lookup is not
        // affected by this piece's new position.
        if (isPlaying && CheckCollision(*piece)) {
            // The road keeps its shape: the pieces behind take their step too.
            for (std::size_t later = index + 1; later < listObstacles.size(); ++later) {
                if (PoolPiece* behind = listObstacles[later].Get())
                    behind->Translate({ 0.0f, -1.0f });
            }
            RacerPlayerIsDestroy();
            return false;
        }
        UpdateGrid(*piece);
    }
    // A piece 6 rows high has passed at row -6, when its top row is -1. Testing the front alone is
    // enough because the pieces move in step and the oldest is the lowest.
    if (PoolPiece* oldest = listObstacles.empty() ? nullptr : listObstacles.front().Get();
        oldest != nullptr && RowOf(*oldest) <= -PieceHeight(*oldest)) {
        World::Current().Destroy(oldest);
        listObstacles.erase(listObstacles.begin());
        // Counting comes before FillRoad, so if this pass raises the level, the next piece is
        // already drawn from the new pool.
        CountPass();
    }
    FillRoad();
    return true;
}

Routine RoadPieceManagerBase::MoveObstacles()
{
    while (isPlaying) {
        // The timer is asked for again in every round, so a change of speed reaches a routine that
        // is already running.
        co_await WaitSeconds(StepTimer());
        if (!StepObstacles())
            co_return;
    }
}

void RoadPieceManagerBase::StartMoveObstacles() { moveObstaclesRoutine = StartRoutine(MoveObstacles()); }

void RoadPieceManagerBase::ResetAllObj()
{
    RacingManagerBase::ResetAllObj();
    // Only the pieces go; the pool and its flag are kept for the next start.
    for (const ObjectHandle<PoolPiece>& piece : listObstacles)
        World::Current().Destroy(piece.Get());
    listObstacles.clear();
}

std::vector<std::pair<std::string, std::string>> RoadPieceManagerBase::RoadState() const
{
    std::string rows;
    for (const ObjectHandle<PoolPiece>& handle : listObstacles) {
        if (const PoolPiece* piece = handle.Get()) {
            if (!rows.empty())
                rows += ' ';
            rows += std::to_string(RowOf(*piece));
        }
    }
    return { { "obstaclePool", std::to_string(obstaclePool.Size()) }, { "obstacleRows", rows.empty() ? "none" : rows } };
}

} // namespace pixelora
