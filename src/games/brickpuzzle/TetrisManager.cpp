/*
 * Carries out the board steps of the variants, while the rules object picked in StartGame supplies
 * the variant's hooks. A landed piece reaches StartLandingCheck, where a bomb starts its explosion
 * routine and any other piece goes to the row check. The steps that shift the stack collect the
 * cells from the grid, move them in the world and then re-enter the pieces.
 */
#include "games/brickpuzzle/TetrisManager.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/GameManager.h"
#include "core/Random.h"
#include "core/World.h"
#include "games/brickpuzzle/BrickPuzzleSetup.h"
#include "games/brickpuzzle/TetrisMino.h"
#include "save/SaveManager.h"

#include <algorithm>

namespace pixelora {

namespace {

// Previews that stand one column further left so that they fit the side display.
constexpr Vector2 narrowPreviewSlot { 13.0f, 10.0f };
constexpr float explosionTime { 1.5f };

BrickPuzzleManager::PieceList ListOf(const std::vector<std::unique_ptr<TetrisMino>>& templates)
{
    BrickPuzzleManager::PieceList list;
    for (const auto& pieceTemplate : templates)
        list.push_back(pieceTemplate.get());
    return list;
}

// Every cell the board holds, collected before any of them moves.
std::vector<Object*> CellsOnBoard(const Board<Object>& grid)
{
    std::vector<Object*> cells;
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            if (Object* cell = grid.Get(x, y))
                cells.push_back(cell);
        }
    }
    return cells;
}

void MoveCell(Object& cell, Vector2 offset) { cell.SetWorldPosition(cell.WorldPosition() + offset); }

} // namespace

// The rules are set here already, because HighScore, VariantName and the hooks use them without a
// null test.
TetrisManager::TetrisManager(std::shared_ptr<const BrickPuzzleSetup> setup)
    : BrickPuzzleManager("TetrisManager", std::move(setup))
    , rules(TetrisVariantRules::For(PlayGameStatus::PlayTetris))
{
}

void TetrisManager::StartGame()
{
    // The rules come first, then the geometry, so the common start already runs with the right
    // fall direction.
    rules = TetrisVariantRules::For(GameManager::Instance().playGameStatus);
    SetGeometry(rules->Direction());
    BrickPuzzleManager::StartGame();
}

std::vector<std::pair<std::string, std::string>> TetrisManager::DumpState() const
{
    auto lines = BrickPuzzleManager::DumpState();
    rules->AddDumpState(*this, lines);
    return lines;
}

BrickPuzzleManager::PieceList TetrisManager::FirstPieceList() const { return ListOf(Setup().standardPieces); }

BrickPuzzleManager::PieceList TetrisManager::PreviewPieceList() const
{
    return ListOf(rules->UsesSevenPieceList() ? Setup().sevenPieces : Setup().standardPieces);
}

void TetrisManager::PreparePreview(FallingPiece& preview)
{
    // The cast holds because both piece lists are built from TetrisMino templates.
    auto& mino = static_cast<TetrisMino&>(preview);
    const float turn = static_cast<float>(SaveManager::brickRotate);
    if (mino.allowRotation && !mino.limitRotation) {
        // A drawn 3 with brickRotate at -90 turns by -270, which TurnBy stores as 90 for an
        // unturned piece.
        mino.TurnBy(static_cast<float>(Random::Range(0, 4)) * turn);
    } else if (mino.allowRotation) {
        if (Random::Range(0, 2) == 1)
            mino.TurnBy(turn);
        // With the clockwise setting the straight piece waits one column further left, turned or not.
        if (SaveManager::brickRotate == -90 && mino.Name().find("TetrisMino_I") != std::string::npos)
            mino.SetLocalPosition(narrowPreviewSlot);
    }
    if (mino.isBomb)
        mino.SetLocalPosition(narrowPreviewSlot);
}

bool TetrisManager::StartLandingCheck(FallingPiece& piece)
{
    auto& mino = static_cast<TetrisMino&>(piece);
    if (mino.isBomb) {
        // A bomb never tops out: it is gone before the test would run.
        StartRoutine(BombExplosionProcess(mino.Handle<TetrisMino>()));
        return false;
    }
    CheckFullRow();
    return true;
}

// ---- Brick puzzle II: shifting stack ------------------------------------------------------

void TetrisManager::MoveGridRight()
{
    for (Object* cell : CellsOnBoard(grid)) {
        // Rounding keeps small position errors from hiding the last column; a cell there moves by
        // -10 to column 0, one in column 4 moves to 5.
        const bool lastColumn = FunctionLibrary::Round(cell->WorldPosition().x) >= StackGeometry::gridWidth - 1;
        MoveCell(*cell, { lastColumn ? -static_cast<float>(StackGeometry::gridWidth - 1) : 1.0f, 0.0f });
    }
    // MoveCell changes only world positions, so the board entries are renewed afterwards.
    ReenterAllPieces();
}

// ---- Brick puzzle III: hidden stack -------------------------------------------------------

void TetrisManager::ChangeGridState(bool state)
{
    // While the flag is set a request is dropped, not kept for later.
    if (dontChangeGridState)
        return;
    for (Object* cell : CellsOnBoard(grid))
        cell->SetActive(state);
}

// ---- Brick puzzle IV and VII: rising floor ------------------------------------------------

void TetrisManager::MoveGridUp(int newRowDots)
{
    // Cells pushed beyond row 19 leave the board: no longer entered, tested or in the way.
    for (Object* cell : CellsOnBoard(grid))
        MoveCell(*cell, { 0.0f, 1.0f });
    ReenterAllPieces();
    // Comes after the move, or the new row would rise with the stack.
    GenerateRow(newRowDots, 0);
}

// ---- Brick puzzle VII: the bomb -----------------------------------------------------------

Vector2 TetrisManager::GetValidBombPos(Vector2 position)
{
    const Vector2 cell = FunctionLibrary::Round(position);
    // Keeps the whole 5 by 5 blast on the 11 by 20 board: a bomb at (0, 19) gets centre (2, 17),
    // so columns 0 to 4 and rows 15 to 19 are cleared.
    return { std::clamp(cell.x, 2.0f, 8.0f), std::clamp(cell.y, 2.0f, 17.0f) };
}

// The centre must already be clamped by GetValidBombPos, since the loops reach two cells to each
// side without a range test.
void TetrisManager::DestroyGridInBombRange(Vector2 position)
{
    const int centreX = static_cast<int>(position.x);
    const int centreY = static_cast<int>(position.y);
    for (int y = centreY - 2; y <= centreY + 2; ++y) {
        for (int x = centreX - 2; x <= centreX + 2; ++x)
            DeleteCell(grid.Get(x, y));
    }
}

Routine TetrisManager::BombExplosionProcess(ObjectHandle<TetrisMino> bomb)
{
    // Stays false until the explosion time of 1.5 seconds is over.
    spawnNextTetrisMino = false;
    // The position is read before the bomb is destroyed; an empty handle falls back to (2, 2).
    const Vector2 centre = GetValidBombPos(bomb ? bomb->LocalPosition() : Vector2 { 2.0f, 2.0f });
    World::Current().Destroy(bomb.Get());
    DeletePiecesWithoutCells();
    DestroyGridInBombRange(centre);
    DeletePiecesWithoutCells();
    Object* explosion = World::Current().Instantiate(*Setup().explosionTemplate, centre, this);
    StartRoutine(FunctionLibrary::CallWithDelay(
        [picture = explosion->Handle()] { World::Current().Destroy(picture.Get()); }, explosionTime));
    AudioManager::Instance().PlayExpolosionPLayer();
    co_await WaitSeconds(explosionTime);
    spawnNextTetrisMino = true;
}

} // namespace pixelora
