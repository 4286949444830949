#pragma once

#include "core/Singleton.h"
#include "games/brickpuzzle/BrickPuzzleManager.h"

namespace pixelora {

// Brick puzzle V (game number 13): the common board with TetrisFiveMino pieces that step through
// their layouts. What differs from brick puzzle I: its own piece set, a piece never equal to either
// of the two before it, and the preview one row higher. No variant steps.
class TetrisFiveManager : public BrickPuzzleManager, public Singleton<TetrisFiveManager> {
public:
    explicit TetrisFiveManager(std::shared_ptr<const BrickPuzzleSetup> setup = nullptr)
        : BrickPuzzleManager("TetrisFiveManager", std::move(setup))
    {
    }

    std::string_view ClassName() const override { return "TetrisFiveManager"; }

protected:
    PieceList FirstPieceList() const override;
    PieceList PreviewPieceList() const override { return FirstPieceList(); }
    bool AcceptMinoIndex(int choice) override
    {
        return choice != minoIndexArray[0] && choice != minoIndexArray[1];
    }
    Vector2 PreviewSlot() const override { return { 14.0f, 11.0f }; }
    std::int32_t& HighScore() override;
    std::string VariantName() const override { return "V"; }
};

} // namespace pixelora
