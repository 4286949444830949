#pragma once

#include "core/PlayGameStatus.h"
#include "core/Routine.h"
#include "games/brickpuzzle/StackGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pixelora {

class TetrisManager;

// What one brick puzzle variant adds to the common rules of TetrisManager. Each variant's
// additions live in its own class, chosen once by the game number; the defaults are brick puzzle I.
class TetrisVariantRules {
public:
    virtual ~TetrisVariantRules() = default;

    static std::unique_ptr<TetrisVariantRules> For(PlayGameStatus game);

    virtual std::string Name() const = 0;
    virtual std::int32_t& HighScore() const = 0;
    virtual StackGeometry::Direction Direction() const { return StackGeometry::Direction::FallsDown; }
    // From the third piece on the pieces come from the variant VII list (bomb and single brick).
    virtual bool UsesSevenPieceList() const { return false; }

    // The row check has begun, before any row is tested.
    virtual void OnRowCheckBegins(TetrisManager&) { }
    // The row check has removed and scored its rows; the next piece waits for this routine.
    virtual Routine AfterRowCheckProcess(TetrisManager* manager);
    // A landed piece topped out, before the continue offer or the end.
    virtual void OnTopOut(TetrisManager&) { }
    // The end of a continue, before play resumes.
    virtual void OnContinued(TetrisManager&) { }
    // Extra lines for the sim's dump.
    virtual void AddDumpState(const TetrisManager&, std::vector<std::pair<std::string, std::string>>&) const { }
};

} // namespace pixelora
