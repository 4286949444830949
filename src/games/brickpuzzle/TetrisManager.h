#pragma once

#include "core/Singleton.h"
#include "games/brickpuzzle/BrickPuzzleManager.h"
#include "games/brickpuzzle/TetrisVariantRules.h"

#include <memory>

namespace pixelora {

class TetrisMino;

// Brick puzzle I to IV, VI and VII (game numbers 1, 10, 11, 12, 14 and 19): the common board of
// BrickPuzzleManager with the falling TetrisMino, the preview turned at random, and the variant's
// rules, chosen by the game number when the game starts.
class TetrisManager : public BrickPuzzleManager, public Singleton<TetrisManager> {
public:
    explicit TetrisManager(std::shared_ptr<const BrickPuzzleSetup> setup = nullptr);

    std::string_view ClassName() const override { return "TetrisManager"; }
    void StartGame() override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;

    // Variant steps (brick puzzle II, III, IV, VI and VII).
    void MoveGridRight();
    void ChangeGridState(bool state);
    // The stack rises one row over a new garbage row of newRowDots dots.
    void MoveGridUp(int newRowDots);
    Routine BombExplosionProcess(ObjectHandle<TetrisMino> bomb);
    void DestroyGridInBombRange(Vector2 position);
    static Vector2 GetValidBombPos(Vector2 position);

    bool dontChangeGridState { false };
    int tetrisMinoDown { 8 };

protected:
    PieceList FirstPieceList() const override;
    PieceList PreviewPieceList() const override;
    void PreparePreview(FallingPiece& preview) override;
    bool StartLandingCheck(FallingPiece& piece) override;
    void OnRowCheckBegins() override { rules->OnRowCheckBegins(*this); }
    Routine AfterRowCheckProcess() override { return rules->AfterRowCheckProcess(this); }
    void OnTopOut() override { rules->OnTopOut(*this); }
    void OnContinued() override { rules->OnContinued(*this); }
    std::int32_t& HighScore() override { return rules->HighScore(); }
    std::string VariantName() const override { return rules->Name(); }

private:
    std::unique_ptr<TetrisVariantRules> rules;
};

} // namespace pixelora
