/*
 * Runs a round of falling pieces: it lays the level's garbage rows, spawns pieces, and handles
 * each landing by clearing full rows, scoring, and then spawning the next piece or ending the
 * game. The board is kept twice, as cells in grid and as groups in listTetrisMinoClone, and both
 * must be changed together. The timed steps are coroutines that meet through spawnNextTetrisMino,
 * which holds back the next piece while rows are being cleared. Button methods only leave a
 * command on the falling piece. A top-out leads either to the offer of a single continue or to the
 * end of the game.
 */
#include "games/brickpuzzle/BrickPuzzleManager.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/GameManager.h"
#include "core/Random.h"
#include "core/World.h"
#include "games/brickpuzzle/BrickPuzzleSetup.h"
#include "games/brickpuzzle/FallingPiece.h"
#include "games/common/GameFinish.h"
#include "games/common/GameScore.h"
#include "games/common/LevelSpeedRise.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "screen/UIElement.h"
#include "services/AdvertisingManager.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace pixelora {

namespace {

// Points for 1 to 4 rows of one landing: a base and a multiplier of speed (and level) bonus.
constexpr std::array<int, 4> speedMultiplier { 15, 30, 75, 100 };
// The score must be above this value: 1000 gets no offer, 1001 can.
constexpr int continueScoreThreshold { 1000 };

void ShowScreenElement(UIElement* element, bool shown)
{
    if (element != nullptr)
        element->SetShown(shown);
}

bool IsLiveCellOf(const std::unique_ptr<Object>& child) { return child->IsDot() && child->IsAlive(); }

// A group whose dots have all been destroyed counts as empty even if it still has other children,
// which is what lets DeletePiecesWithoutCells remove it.
bool HasLiveCells(const Object& group)
{
    return std::any_of(group.Children().begin(), group.Children().end(), IsLiveCellOf);
}

std::string PositionText(Vector2 position)
{
    // With %g whole coordinates print without decimals, so (4, 17) becomes "4,17".
    char text[48];
    std::snprintf(text, sizeof text, "%g,%g", static_cast<double>(position.x), static_cast<double>(position.y));
    return text;
}

} // namespace

BrickPuzzleManager::BrickPuzzleManager(std::string name, std::shared_ptr<const BrickPuzzleSetup> setupData)
    : GameManagerBase(std::move(name))
    , setup(std::move(setupData))
{
}

BrickPuzzleManager::~BrickPuzzleManager() = default;

// ---- The contract --------------------------------------------------------------------------

void BrickPuzzleManager::StartGame() { StartRoutine(StartGameProcess()); }

// The loading picture stays up for 0.2 seconds before the board is filled. The garbage rows go in
// before the first pieces, while there is no preview to keep in last place.
Routine BrickPuzzleManager::StartGameProcess()
{
    ShowScreenElement(GUIManager::Instance().loaddingMenu, true);
    ShowScreenElement(GUIManager::Instance().rightBorderGrid, false);
    co_await WaitSeconds(0.2f);
    ShowScreenElement(GUIManager::Instance().loaddingMenu, false);
    GUIManager::Instance().BoyAction();
    AudioManager::Instance().GameStart();
    ShowStatusLine();
    GenerateMapLevel(SaveManager::level);
    SpawnNextTetrisMino();
}

void BrickPuzzleManager::ShowStatusLine()
{
    // From speed 10 on no goal is shown, although UpdateScore goes on counting lines against it.
    if (SaveManager::speed >= 10)
        GUIManager::Instance().UpdateStatusGame("Endless", "");
    else
        GUIManager::Instance().UpdateStatusGame(
            "g o a l", std::to_string(currentLines) + "/" + std::to_string(SaveManager::goalTetris));
}

void BrickPuzzleManager::GameOver()
{
    // The offer's countdown, its cancel button and a closed video may all end the game; once is enough.
    if (isGameOver)
        return;
    isGameOver = true;
    GUIManager::Instance().ShowGridEndAndGameOver();
    // The delay is 220 times the current frame's length: at 1/60 second per frame, about 3.7
    // seconds.
    StartRoutine(FinishGameProcess(220.0f * World::Current().Clock().DeltaTime()));
}

void BrickPuzzleManager::FinishGame(float delay) { StartRoutine(FinishGameProcess(delay)); }

// A positive delay first waits that long and then until the fill sheet is gone or inactive. A zero
// delay finishes at once and also brings the right border back.
Routine BrickPuzzleManager::FinishGameProcess(float delay)
{
    if (delay > 0.0f) {
        co_await WaitSeconds(delay);
        co_await WaitUntil([] {
            const Object* sheet = World::Current().fillSheet.Get();
            return sheet == nullptr || !sheet->ActiveInHierarchy();
        });
    }
    // A continue cut short (the back key during its blinking) must not leave its cover over the buttons.
    if (isContinuing)
        ShowScreenElement(GUIManager::Instance().shieldPanel, false);
    // The reset is handed over as a callback. Clearing isPlaying in it makes the next spawn create
    // a fresh pair of pieces, and levelMultiScore returns to 1 so that the level bonus can be
    // earned again.
    GameFinish::Run(*this, { .currentScore = &currentScore, .resetAllObj = [this] {
        currentLines = 0;
        levelMultiScore = 1;
        isPlaying = false;
        ResetGrid();
    } });
    if (delay == 0.0f)
        GUIManager::Instance().EnableRightBorderGrid();
}

void BrickPuzzleManager::RelivePlayer()
{
    if (isGameOver)
        return;
    // relivePlayer stays set after the continue and rules out a second offer; isContinuing is set
    // only while the rows are being cleared, so FinishGameProcess knows whether the cover is up.
    relivePlayer = true;
    isContinuing = true;
    StartRoutine(RelivePlayerProcess());
}

// Blinks the continue rows one after another, then empties them in the grid and destroys their
// dots. Each row takes 0.45 seconds (four steps of 0.05 and one of 0.25) and ends hidden, so
// nothing reappears before the dots are destroyed.
Routine BrickPuzzleManager::RelivePlayerProcess()
{
    ShowScreenElement(GUIManager::Instance().shieldPanel, true);
    for (const int y : geometry.ContinueRowsInBlinkOrder()) {
        AudioManager::Instance().PlayLineClear();
        BlinkRow(y, false);
        co_await WaitSeconds(0.05f);
        BlinkRow(y, true);
        co_await WaitSeconds(0.05f);
        BlinkRow(y, false);
        co_await WaitSeconds(0.05f);
        BlinkRow(y, true);
        co_await WaitSeconds(0.05f);
        BlinkRow(y, false);
        co_await WaitSeconds(0.25f);
    }
    for (const int y : geometry.ContinueRowsInBlinkOrder()) {
        for (int x = 0; x < StackGeometry::gridWidth; ++x)
            grid.ClearCell(x, y);
    }
    // Cells beyond the edge go too; the preview, right of the board, stays.
    for (const auto& entry : listTetrisMinoClone) {
        Object* group = entry.Get();
        if (group == nullptr)
            continue;
        for (const auto& child : group->Children()) {
            if (!IsLiveCellOf(child))
                continue;
            const Vector2 cell = FunctionLibrary::Round(child->WorldPosition());
            // The column range is what spares the preview, since its rows may match those being
            // cleared.
            if (cell.x >= 0.0f && cell.x < StackGeometry::gridWidth && geometry.IsClearedByContinue(static_cast<int>(cell.y)))
                DeleteCell(child.get());
        }
    }
    co_await NextFrame();
    DeletePiecesWithoutCells();
    co_await WaitSeconds(0.5f);
    OnContinued();
    ShowScreenElement(GUIManager::Instance().shieldPanel, false);
    isContinuing = false;
    // OnPieceLanded requests no new piece on a top-out, so play would stand still without this
    // request.
    CheckSpawnNextTetrisMino();
}

// Only the visibility changes. The dots stay in the grid, which is how the next call finds them to
// show them again.
void BrickPuzzleManager::BlinkRow(int y, bool shown)
{
    for (int x = 0; x < StackGeometry::gridWidth; ++x) {
        if (Object* cell = grid.Get(x, y))
            cell->SetActive(shown);
    }
}

const OperationTable& BrickPuzzleManager::Operations() const
{
    using Op = GameOperation;
    // The table is built on the first call and then shared by later calls.
    static const OperationTable table = OperationTable::Of<BrickPuzzleManager>({
        { Op::StartMoveRight, &BrickPuzzleManager::StartMoveRight },
        { Op::StartMoveLeft, &BrickPuzzleManager::StartMoveLeft },
        { Op::EndMoveHorizontal, &BrickPuzzleManager::EndMoveHorizontal },
        { Op::StartMoveDown, &BrickPuzzleManager::StartMoveDown },
        { Op::EndMoveDown, &BrickPuzzleManager::EndMoveDown },
        { Op::Rotate, &BrickPuzzleManager::Rotate },
    });
    return table;
}

// Without a piece there is a single line, "none". Otherwise the key is also the prefix of two
// more, so "piece" gives "piece", "piecePosition" and "pieceOrientation".
std::vector<std::pair<std::string, std::string>> BrickPuzzleManager::PieceState(
    const char* key, const FallingPiece* piece) const
{
    const std::string name(key);
    if (piece == nullptr)
        return { { name, "none" } };
    return { { name, piece->Name() }, { name + "Position", PositionText(piece->LocalPosition()) },
        { name + "Orientation", piece->Orientation() } };
}

std::vector<std::pair<std::string, std::string>> BrickPuzzleManager::DumpState() const
{
    std::vector<std::pair<std::string, std::string>> lines {
        { "variant", VariantName() },
        { "score", std::to_string(currentScore) },
        { "lines", std::to_string(currentLines) },
        { "rowsCleared", std::to_string(rowsCleared) },
        { "goal", SaveManager::speed >= 10 ? "Endless" : std::to_string(SaveManager::goalTetris) },
        { "levelMultiScore", std::to_string(levelMultiScore) },
        { "relivePlayer", relivePlayer ? "true" : "false" },
        { "spawnNextTetrisMino", spawnNextTetrisMino ? "true" : "false" },
    };
    const FallingPiece* current = CurrentPiece();
    for (auto& line : PieceState("piece", current))
        lines.push_back(std::move(line));
    if (current != nullptr) {
        lines.emplace_back("pieceFalling", current->IsFalling() ? "true" : "false");
        lines.emplace_back("pieceStatus", std::string(ToString(current->tetrisMinoStatus)));
    }
    for (auto& line : PieceState("preview", PreviewPiece()))
        lines.push_back(std::move(line));
    // This counts the grid's entries rather than the dots in the groups, so it reports what the
    // row tests see.
    int filled = 0;
    for (int y = 0; y < StackGeometry::gridHeight; ++y) {
        for (int x = 0; x < StackGeometry::gridWidth; ++x)
            filled += grid.Get(x, y) != nullptr ? 1 : 0;
    }
    lines.emplace_back("filledCells", std::to_string(filled));
    return lines;
}

// ---- Buttons -------------------------------------------------------------------------------

namespace {

// The command is stored for the piece to act on, and a later one overwrites it. With no falling
// piece the press is dropped.
void Command(FallingPiece* piece, TetrisMinoStatus status)
{
    if (piece != nullptr)
        piece->tetrisMinoStatus = status;
}

} // namespace

void BrickPuzzleManager::StartMoveRight() { Command(CurrentPiece(), TetrisMinoStatus::MoveRight); }
void BrickPuzzleManager::StartMoveLeft() { Command(CurrentPiece(), TetrisMinoStatus::MoveLeft); }
void BrickPuzzleManager::EndMoveHorizontal() { Command(CurrentPiece(), TetrisMinoStatus::EndMoveHorizontal); }
void BrickPuzzleManager::StartMoveDown() { Command(CurrentPiece(), TetrisMinoStatus::MoveDown); }
void BrickPuzzleManager::EndMoveDown() { Command(CurrentPiece(), TetrisMinoStatus::EndMoveDown); }
void BrickPuzzleManager::Rotate() { Command(CurrentPiece(), TetrisMinoStatus::Rotate); }

FallingPiece* BrickPuzzleManager::CurrentPiece() const { return nextTetrisMino.Get(); }
FallingPiece* BrickPuzzleManager::PreviewPiece() const { return previewTetrisMino.Get(); }

// ---- Board bookkeeping ---------------------------------------------------------------------

void BrickPuzzleManager::UpdateGrid(Object& piece) { grid.UpdateGrid(piece); }

// Looks for a hole below the given cell in its column, whose own row is left out: at (3, 5) it
// tests rows 0 to 4. A cell in row 0 has nothing below it and gives false, and the height limit
// lets the position lie above the board.
bool BrickPuzzleManager::CheckHasSlotInColumn(Vector2 position) const
{
    const Vector2 cell = FunctionLibrary::Round(position);
    const int x = static_cast<int>(cell.x);
    for (int y = 0; y < static_cast<int>(cell.y) && y < StackGeometry::gridHeight; ++y) {
        if (grid.Get(x, y) == nullptr)
            return true;
    }
    return false;
}

// One filled cell in the warning row is enough, and the return keeps the action to once per
// landing.
void BrickPuzzleManager::CheckWarningAboveGrid()
{
    for (int x = 0; x < StackGeometry::gridWidth; ++x) {
        if (grid.Get(x, geometry.WarningRow()) != nullptr) {
            GUIManager::Instance().BoyAction();
            return;
        }
    }
}

// A single cell beyond the entry edge counts, even if the rest of the piece lies on the board.
bool BrickPuzzleManager::CheckIsAboveGrid(const FallingPiece& piece) const
{
    const std::vector<Vector2> cells = piece.CellPositions();
    return std::any_of(cells.begin(), cells.end(),
        [this](Vector2 cell) { return geometry.IsBeyondEntryEdge(static_cast<int>(cell.y)); });
}

bool BrickPuzzleManager::IsFullRowAt(int y) const
{
    for (int x = 0; x < StackGeometry::gridWidth; ++x) {
        if (grid.Get(x, y) == nullptr)
            return false;
    }
    return true;
}

// Cells are added from left to right, so for a full row the index in listMinoFullRow equals the
// column. RowFlashProcess depends on that, and on the list being empty beforehand.
void BrickPuzzleManager::GetMinoInFullRow(int y)
{
    for (int x = 0; x < StackGeometry::gridWidth; ++x) {
        if (Object* cell = grid.Get(x, y))
            listMinoFullRow.push_back(cell->Handle());
    }
}

// Moves the grid entries and the dots together by the same number of rows. The target row should
// already be empty, because an entry there is overwritten while its dot would stay on the screen.
void BrickPuzzleManager::MoveRow(int y, int rows)
{
    for (int x = 0; x < StackGeometry::gridWidth; ++x) {
        Object* cell = grid.Get(x, y);
        if (cell == nullptr)
            continue;
        grid.Set(x, y + rows, cell);
        grid.ClearCell(x, y);
        cell->SetWorldPosition(cell->WorldPosition() + Vector2 { 0.0f, static_cast<float>(rows) });
    }
}

void BrickPuzzleManager::MoveRowDown(int y) { MoveRow(y, -1); }
void BrickPuzzleManager::MoveRowUp(int y) { MoveRow(y, 1); }

void BrickPuzzleManager::MoveAllRowsDown(int y)
{
    // Going upwards, each row moves into the one just vacated; the reverse order would overwrite
    // rows that have not moved yet.
    for (int row = y; row < StackGeometry::gridHeight; ++row)
        MoveRowDown(row);
}

void BrickPuzzleManager::MoveAllRowsUp(int y)
{
    // Here the top row goes first for the same reason: from y = 3, rows 3, 2, 1 and 0 become 4, 3,
    // 2 and 1, and row 0 is left free.
    for (int row = y; row >= 0; --row)
        MoveRowUp(row);
}

void BrickPuzzleManager::DeleteCell(Object* cell) { World::Current().Destroy(cell); }

// The test given to erase_if also destroys the group, so an emptied piece leaves the list and the
// world in one pass. A preview keeps its place because it still has live dots.
void BrickPuzzleManager::DeletePiecesWithoutCells()
{
    std::erase_if(listTetrisMinoClone, [](const ObjectHandle<Object>& entry) {
        Object* group = entry.Get();
        if (group != nullptr && HasLiveCells(*group))
            return false;
        World::Current().Destroy(group);
        return true;
    });
}

// Rebuilds the grid from the groups, for use after dots have changed places. The last entry, the
// preview, is left out: of five entries the first four are entered. Writing the limit as index + 1
// keeps an empty list from wrapping below zero.
void BrickPuzzleManager::ReenterAllPieces()
{
    grid.ClearAll();
    for (std::size_t index = 0; index + 1 < listTetrisMinoClone.size(); ++index) {
        if (Object* group = listTetrisMinoClone[index].Get())
            grid.UpdateGrid(*group);
    }
}

// Destroys the falling piece and the preview along with the landed ones, so the next round has to
// start with a new pair.
void BrickPuzzleManager::ResetGrid()
{
    grid.ClearAll();
    for (const auto& entry : listTetrisMinoClone)
        World::Current().Destroy(entry.Get());
    listTetrisMinoClone.clear();
    listMinoFullRow.clear();
}

// ---- Garbage rows --------------------------------------------------------------------------

void BrickPuzzleManager::GenerateMapLevel(int level)
{
    // Level 1 gives no rows and level 5 gives four, for indexes 0 to 3. The upper bound of Range
    // is exclusive, so a row gets 4, 5 or 6 dots.
    for (int index = 0; index <= level - 2; ++index)
        GenerateRow(Random::Range(4, 7), geometry.GarbageRow(index));
}

// Each chosen column is removed from the candidates, so no cell is filled twice, and a count above
// the board's width stops when the columns run out.
void BrickPuzzleManager::GenerateRow(int countRow, int height)
{
    std::vector<int> columns;
    for (int x = 0; x < StackGeometry::gridWidth; ++x)
        columns.push_back(x);
    for (int pick = 0; pick < countRow && !columns.empty(); ++pick) {
        const int index = Random::Range(0, static_cast<int>(columns.size()));
        AddGarbageDot({ static_cast<float>(columns[static_cast<std::size_t>(index)]), static_cast<float>(height) });
        columns.erase(columns.begin() + index);
    }
}

// The dot is entered both in the list and in the grid, so that it can form full rows and is also
// found by a continue or a reset.
Object* BrickPuzzleManager::AddGarbageDot(Vector2 cell)
{
    Object* dot = World::Current().Instantiate(*setup->dotTemplate, cell, this);
    InsertBeforePreview(*dot);
    grid.UpdateGrid(*dot);
    return dot;
}

void BrickPuzzleManager::InsertBeforePreview(Object& group)
{
    // The preview stays the last entry, so that re-entering the board can leave it out.
    const auto preview = std::find_if(listTetrisMinoClone.begin(), listTetrisMinoClone.end(),
        [this](const ObjectHandle<Object>& entry) { return entry.Get() == PreviewPiece() && entry.Get() != nullptr; });
    // Without a preview the search returns the end, and the group is simply appended.
    listTetrisMinoClone.insert(preview, group.Handle());
}

// Swaps the falling piece for a new one of the named template, placed exactly at pivot with no
// entry offset. Both piece lists are searched and the first match wins. An unknown name returns
// null before anything is destroyed, so the board stays as it was.
FallingPiece* BrickPuzzleManager::ReplaceCurrentPiece(std::string_view templateName, Vector2 pivot)
{
    const FallingPiece* chosen = nullptr;
    for (const PieceList& list : { FirstPieceList(), PreviewPieceList() }) {
        for (const FallingPiece* pieceTemplate : list) {
            if (chosen == nullptr && pieceTemplate->Name() == templateName)
                chosen = pieceTemplate;
        }
    }
    if (chosen == nullptr)
        return nullptr;
    World::Current().Destroy(CurrentPiece());
    DeletePiecesWithoutCells();
    auto* piece = static_cast<FallingPiece*>(World::Current().Instantiate(*chosen, pivot, this));
    InsertBeforePreview(*piece);
    piece->OnCreated();
    nextTetrisMino = piece->Handle<FallingPiece>();
    piece->BecomeFalling();
    return piece;
}

// ---- Spawning ------------------------------------------------------------------------------

FallingPiece* BrickPuzzleManager::CreatePiece(const FallingPiece& pieceTemplate, Vector2 position)
{
    auto* piece = static_cast<FallingPiece*>(World::Current().Instantiate(pieceTemplate, position, this));
    // New pieces go to the end of the list, so whoever creates a pair must create the preview
    // last.
    listTetrisMinoClone.push_back(piece->Handle());
    piece->OnCreated();
    return piece;
}

int BrickPuzzleManager::GetOffsetY_OutOfGrid(const FallingPiece& piece) const
{
    return geometry.EntryOffset(piece.CellPositions());
}

// A new pair is needed at the start of a round and also when the preview no longer exists;
// otherwise the preview moves up.
void BrickPuzzleManager::SpawnNextTetrisMino()
{
    if (!isPlaying || PreviewPiece() == nullptr)
        SpawnFirstPieces();
    else
        SpawnFromPreview();
}

void BrickPuzzleManager::SpawnFirstPieces()
{
    isPlaying = true;
    const PieceList list = FirstPieceList();
    FallingPiece* current = CreatePiece(*list[static_cast<std::size_t>(RandomMinoIndex(list))], geometry.SpawnPoint());
    // The offset is worked out from the cells where they now stand, so the piece must be at the
    // spawn point before this call.
    current->Translate({ 0.0f, static_cast<float>(GetOffsetY_OutOfGrid(*current)) });
    // In the first pair the preview is drawn from the same list as the falling piece; later
    // previews come from PreviewPieceList.
    FallingPiece* preview = CreatePiece(*list[static_cast<std::size_t>(RandomMinoIndex(list))], PreviewSlot());
    nextTetrisMino = current->Handle<FallingPiece>();
    previewTetrisMino = preview->Handle<FallingPiece>();
    current->BecomeFalling();
}

void BrickPuzzleManager::SpawnFromPreview()
{
    FallingPiece* current = PreviewPiece();
    // The old preview becomes the falling piece without changing its place in the list. The new
    // preview is then appended behind it, which keeps the preview last.
    current->SetLocalPosition(geometry.SpawnPoint());
    current->Translate({ 0.0f, static_cast<float>(GetOffsetY_OutOfGrid(*current)) });
    nextTetrisMino = current->Handle<FallingPiece>();
    current->BecomeFalling();
    const PieceList list = PreviewPieceList();
    FallingPiece* preview = CreatePiece(*list[static_cast<std::size_t>(RandomMinoIndex(list))], PreviewSlot());
    previewTetrisMino = preview->Handle<FallingPiece>();
    PreparePreview(*preview);
}

// Draws an index and remembers the last two in minoIndexArray, where -1 marks an unused place. The
// first two draws are taken as they come and leave the skip counters alone. After that a history
// of {2, 5} and a new 2 become {5, 2}. The list must offer at least one index that can be
// accepted, or the loop would not end.
int BrickPuzzleManager::RandomMinoIndex(const PieceList& list)
{
    const int count = static_cast<int>(list.size());
    int choice = Random::Range(0, count);
    if (minoIndexArray[0] == -1)
        return minoIndexArray[0] = choice;
    if (minoIndexArray[1] == -1)
        return minoIndexArray[1] = choice;
    while (!AcceptMinoIndex(choice))
        choice = Random::Range(0, count);
    minoIndexArray[0] = minoIndexArray[1];
    minoIndexArray[1] = choice;
    return choice;
}

// Decides on a drawn index and updates the skip counters when it accepts, so it must be called
// once per draw and not as a mere query. Refused draws change nothing.
bool BrickPuzzleManager::AcceptMinoIndex(int choice)
{
    // The same index may come twice in a row but not a third time.
    if (choice == minoIndexArray[0] && choice == minoIndexArray[1])
        return false;
    if (choice == BrickPuzzleSetup::singleBrickIndex) {
        // The single brick needs a counter of at least 5, so five other pieces must be accepted
        // after one before the next.
        if (skipSingleTimes <= 4)
            return false;
        ++skipBombTimes;
        skipSingleTimes = 0;
    } else if (choice == BrickPuzzleSetup::bombIndex) {
        // The bomb needs at least 8 in the same way, and accepting it counts as a skip for the
        // single brick.
        if (skipBombTimes <= 7)
            return false;
        skipBombTimes = 0;
        ++skipSingleTimes;
    } else {
        ++skipBombTimes;
        ++skipSingleTimes;
    }
    return true;
}

void BrickPuzzleManager::CheckSpawnNextTetrisMino() { StartRoutine(CheckSpawnNextTetrisMinoProcess()); }

Routine BrickPuzzleManager::CheckSpawnNextTetrisMinoProcess()
{
    // The flag is polled every 0.1 seconds, so no piece enters while full rows are flashing and
    // the rest are falling.
    while (!spawnNextTetrisMino)
        co_await WaitSeconds(0.1f);
    SpawnNextTetrisMino();
}

// ---- Landing, rows and scoring -------------------------------------------------------------

void BrickPuzzleManager::OnPieceLanded(FallingPiece& piece)
{
    CheckWarningAboveGrid();
    // The row check is started before a spawn is requested, because the request waits for the flag
    // that the check lowers and raises. The result says whether this landing may end the game.
    const bool topOutTest = StartLandingCheck(piece);
    if (topOutTest && CheckIsAboveGrid(piece)) {
        OnTopOut();
        OfferContinueOrEnd();
    } else {
        CheckSpawnNextTetrisMino();
    }
}

bool BrickPuzzleManager::IsContinueOffered(int score, bool continueUsed, bool videoReady)
{
    return !continueUsed && videoReady && score > continueScoreThreshold;
}

void BrickPuzzleManager::OfferContinueOrEnd()
{
    // The advertising service is asked only while the continue is unused, since its answer could
    // not matter afterwards.
    const bool videoReady = !relivePlayer && AdvertisingManager::Instance().GetRewardBasedVideoLoadedState();
    if (IsContinueOffered(currentScore, relivePlayer, videoReady))
        GUIManager::Instance().ShowRewardVideoPanel();
    else
        GameOver();
}

bool BrickPuzzleManager::StartLandingCheck(FallingPiece&)
{
    CheckFullRow();
    return true;
}

void BrickPuzzleManager::CheckFullRow() { StartRoutine(CheckFullRowProcess()); }

// Finishes at once. CheckFullRowProcess waits for this step before it lets the next piece in, so
// work placed here delays the spawn.
Routine BrickPuzzleManager::AfterRowCheckProcess() { co_return; }

Routine BrickPuzzleManager::CheckFullRowProcess()
{
    spawnNextTetrisMino = false;
    OnRowCheckBegins();
    // From the floor towards the entry edge; a removed row is replaced by the one beyond it,
    // so the same row is tested again.
    const int towardEntry = -geometry.FallStep();
    // The loop has no step of its own: y advances only past a row that is not full. With two full
    // rows at the floor, the second drops into the first one's place and is found there.
    for (int y = geometry.FloorRow(); StackGeometry::IsRowOnBoard(y);) {
        if (!IsFullRowAt(y)) {
            y += towardEntry;
            continue;
        }
        AudioManager::Instance().PlayLineClear();
        GetMinoInFullRow(y);
        startRowDownIndex = y + towardEntry;
        // This count covers one landing and UpdateScore sets it back to zero, while rowsCleared
        // keeps adding up.
        ++numberOfRowsIsCleard;
        ++rowsCleared;
        co_await WaitForRoutine(RowFlashProcess());
        for (const auto& cell : listMinoFullRow)
            DeleteCell(cell.Get());
        // The list must be empty before the next full row, or the flash would pick its cells by
        // the wrong indexes.
        listMinoFullRow.clear();
        DeletePiecesWithoutCells();
        // The row nearest the gap moves first, so each one lands in a row already vacated.
        for (int row = startRowDownIndex; StackGeometry::IsRowOnBoard(row); row += towardEntry)
            MoveRow(row, geometry.FallStep());
        co_await WaitSeconds(0.15f);
    }
    // Scoring waits until all rows are gone, so that rows cleared by one landing are paid together
    // as a double, triple or four.
    if (numberOfRowsIsCleard > 0)
        UpdateScore();
    co_await WaitForRoutine(AfterRowCheckProcess());
    spawnNextTetrisMino = true;
}

Routine BrickPuzzleManager::RowFlashProcess()
{
    // Pairs from the middle out; the cell in column 10 stays lit until the row goes.
    for (int step = 0; step < 5; ++step) {
        // Step 0 hides indexes 4 and 5, and step 4 hides 0 and 9, which takes 0.125 seconds in
        // all. The size test covers a shorter list.
        for (const std::size_t index : { static_cast<std::size_t>(4 - step), static_cast<std::size_t>(5 + step) }) {
            if (index < listMinoFullRow.size()) {
                if (Object* cell = listMinoFullRow[index].Get())
                    cell->SetActive(false);
            }
        }
        co_await WaitSeconds(0.025f);
    }
}

// The level adds to the bonus only while levelMultiScore is below it. For two rows at level 3 and
// speed 2 the bonus is 30 * (3 + 2 - 2) = 90 at first and 30 * (2 - 1) = 30 later. Row counts
// outside 1 to 4 are clamped.
int BrickPuzzleManager::RowPoints(int rows) const
{
    const std::array<int, 4> base { scoreOneLine, scoreTwoLine, scoreThreeLine, scoreFourLine };
    const std::size_t index = static_cast<std::size_t>(std::clamp(rows, 1, 4) - 1);
    const int level = SaveManager::level;
    const int speed = SaveManager::speed;
    if (levelMultiScore < level)
        return base[index] + speedMultiplier[index] * (level + speed - 2);
    return base[index] + speedMultiplier[index] * (speed - 1);
}

void BrickPuzzleManager::UpdateScore()
{
    const int rows = numberOfRowsIsCleard;
    if (rows <= 0)
        return;
    currentLines += rows;
    if (currentLines >= SaveManager::goalTetris) {
        // Lines beyond the goal carry over: with a goal of 10, 9 lines plus 3 leave 2 towards the
        // next.
        currentLines -= SaveManager::goalTetris;
        UpgradeSpeed();
    }
    ShowStatusLine();
    if (rows >= 3)
        GUIManager::Instance().BoyAction();
    // The landing that reaches the goal already counts at the raised speed.
    const int points = RowPoints(rows);
    // This follows the points, so the landing that brings levelMultiScore up to the level still
    // gets the level bonus. At level 3 a first double raises it from 1 to 3, and the next landing
    // is paid by speed alone.
    if (levelMultiScore < SaveManager::level)
        levelMultiScore += rows;
    GameScore::Add(currentScore, points, HighScore());
    // Without this the next landing would be paid for these rows again.
    numberOfRowsIsCleard = 0;
}

void BrickPuzzleManager::UpgradeSpeed() { LevelSpeedRise::RaiseSpeed(); }

} // namespace pixelora
