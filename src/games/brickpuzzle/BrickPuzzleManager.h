#pragma once

#include "core/Board.h"
#include "core/GameManagerBase.h"
#include "core/Routine.h"
#include "games/brickpuzzle/StackGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pixelora {

class FallingPiece;
struct BrickPuzzleSetup;

// The board manager every brick puzzle shares: the 11 x 20 board, the garbage rows, spawning with
// the preview and the random choice, the row check with its flash, scoring and the rise of speed,
// the top-out with the continue offer, the continue and the end. TetrisManager (with its
// variants) and TetrisFiveManager fill in the few points where they differ.
class BrickPuzzleManager : public GameManagerBase {
public:
    using PieceList = std::vector<const FallingPiece*>;

    BrickPuzzleManager(std::string name, std::shared_ptr<const BrickPuzzleSetup> setup);
    ~BrickPuzzleManager() override;

    // The contract of a game manager.
    void StartGame() override;
    void FinishGame(float delay) override;
    void GameOver() override;
    void RelivePlayer() override;
    const OperationTable& Operations() const override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;

    // Buttons: they only write the command into the current piece.
    void StartMoveRight();
    void StartMoveLeft();
    void EndMoveHorizontal();
    void StartMoveDown();
    void EndMoveDown();
    void Rotate();

    // What the falling piece asks of the board.
    const StackGeometry& Geometry() const { return geometry; }
    void UpdateGrid(Object& piece);
    Object* CellAt(Vector2 position) const { return grid.Lookup(position); }
    bool CheckHasSlotInColumn(Vector2 position) const;
    void CheckWarningAboveGrid();
    bool CheckIsAboveGrid(const FallingPiece& piece) const;
    // The landing of the falling piece: warning, row check, then top-out or the next piece.
    void OnPieceLanded(FallingPiece& piece);

    // Board and pieces.
    void GenerateMapLevel(int level);
    void GenerateRow(int countRow, int height);
    // One garbage dot at a cell, entered in the board.
    Object* AddGarbageDot(Vector2 cell);
    void SpawnNextTetrisMino();
    int GetOffsetY_OutOfGrid(const FallingPiece& piece) const;
    bool IsFullRowAt(int y) const;
    void GetMinoInFullRow(int y);
    void MoveRowDown(int y);
    void MoveRowUp(int y);
    void MoveAllRowsDown(int y);
    void MoveAllRowsUp(int y);
    void UpdateScore();
    void UpgradeSpeed();
    int GetCurrentScore() const { return currentScore; }
    void ResetGrid();
    // Puts a fresh falling piece from the named template at a pivot in place of the current one
    // (fixtures of tests and benchmarks), not yet entered in the board (turn it, then UpdateGrid);
    // nullptr when no template has that name.
    FallingPiece* ReplaceCurrentPiece(std::string_view templateName, Vector2 pivot);
    // Deletes every piece or garbage dot left without cells and drops it from the list.
    void DeletePiecesWithoutCells();
    // Empties the board and enters every piece again except the preview.
    void ReenterAllPieces();

    // The continue is offered once per game, above 1000 points, with a rewarded video ready.
    static bool IsContinueOffered(int score, bool continueUsed, bool videoReady);

    FallingPiece* CurrentPiece() const;
    FallingPiece* PreviewPiece() const;
    const Board<Object>& Grid() const { return grid; }
    Board<Object>& Grid() { return grid; }
    const std::vector<ObjectHandle<Object>>& Pieces() const { return listTetrisMinoClone; }

    // Set-up values.
    int scoreOneLine { 100 };
    int scoreTwoLine { 300 };
    int scoreThreeLine { 700 };
    int scoreFourLine { 1500 };
    bool relivePlayer { false };

    // Game state; public for the piece, the sim's dump and the tests.
    int currentScore { 0 };
    int currentLines { 0 };
    int levelMultiScore { 1 };
    int numberOfRowsIsCleard { 0 };
    bool isPlaying { false };
    bool spawnNextTetrisMino { true };
    int minoIndexArray[2] { -1, -1 };
    int skipBombTimes { 0 };
    int skipSingleTimes { 0 };
    int startRowDownIndex { 0 };
    // Rows removed in this game, for the sim's dump.
    int rowsCleared { 0 };

protected:
    // Where the variants differ.
    virtual PieceList FirstPieceList() const = 0;
    virtual PieceList PreviewPieceList() const = 0;
    // The piece choice: the first two draws are taken as they come; later ones until accepted.
    int RandomMinoIndex(const PieceList& list);
    // Whether a later draw is taken (one template never three times in a row; spacing of the
    // bomb and the single brick).
    virtual bool AcceptMinoIndex(int choice);
    virtual Vector2 PreviewSlot() const { return { 14.0f, 10.0f }; }
    // Turns or moves a fresh preview (the first two pieces are never prepared).
    virtual void PreparePreview(FallingPiece&) { }
    // Starts the check of a landing; false when no top-out test follows (a bomb).
    virtual bool StartLandingCheck(FallingPiece& piece);
    virtual void OnRowCheckBegins() { }
    virtual Routine AfterRowCheckProcess();
    virtual void OnTopOut() { }
    virtual void OnContinued() { }
    virtual std::int32_t& HighScore() = 0;
    virtual std::string VariantName() const = 0;

    void SetGeometry(StackGeometry::Direction direction) { geometry = StackGeometry(direction); }
    const BrickPuzzleSetup& Setup() const { return *setup; }
    // A new piece from a template, a child of this manager, in the list.
    FallingPiece* CreatePiece(const FallingPiece& pieceTemplate, Vector2 position);
    void InsertBeforePreview(Object& group);
    void CheckFullRow();
    void CheckSpawnNextTetrisMino();
    void DeleteCell(Object* cell);

    Routine StartGameProcess();
    Routine CheckFullRowProcess();
    Routine RowFlashProcess();
    Routine CheckSpawnNextTetrisMinoProcess();
    Routine RelivePlayerProcess();
    Routine FinishGameProcess(float delay);

    Board<Object> grid { StackGeometry::gridWidth, StackGeometry::gridHeight };
    std::vector<ObjectHandle<Object>> listTetrisMinoClone;
    std::vector<ObjectHandle<Object>> listMinoFullRow;
    ObjectHandle<FallingPiece> nextTetrisMino;
    ObjectHandle<FallingPiece> previewTetrisMino;

private:
    void ShowStatusLine();
    void SpawnFirstPieces();
    void SpawnFromPreview();
    void MoveRow(int y, int rows);
    void BlinkRow(int y, bool shown);
    void OfferContinueOrEnd();
    int RowPoints(int rows) const;
    std::vector<std::pair<std::string, std::string>> PieceState(const char* key, const FallingPiece* piece) const;

    std::shared_ptr<const BrickPuzzleSetup> setup;
    StackGeometry geometry;
    bool isGameOver { false };
    // RelivePlayerProcess is under way (its cover is up).
    bool isContinuing { false };
};

} // namespace pixelora
