#pragma once

#include "core/Vector2.h"

#include <vector>

namespace pixelora {

// Which way the stack of a brick puzzle grows. Pieces normally come in above row 19 and fall
// down; upside down (brick puzzle VI) they come in below row 0 and fall up. Every rule that
// mirrors asks this class, so the mirror lives in one place.
class StackGeometry {
public:
    static constexpr int gridWidth { 11 };
    static constexpr int gridHeight { 20 };

    enum class Direction { FallsDown, FallsUp };

    explicit StackGeometry(Direction direction = Direction::FallsDown)
        : m_direction(direction)
    {
    }

    bool FallsUp() const { return m_direction == Direction::FallsUp; }
    // Rows a fall step moves a piece: -1 down, +1 up.
    int FallStep() const { return FallsUp() ? 1 : -1; }
    Vector2 SpawnPoint() const { return FallsUp() ? Vector2 { 5.0f, -1.0f } : Vector2 { 5.0f, 20.0f }; }

    // The side the pieces come from is open: rows beyond it count as inside.
    bool IsRowInside(int row) const { return FallsUp() ? row <= gridHeight - 1 : row >= 0; }
    // A landed cell beyond the entry edge tops the stack out.
    bool IsBeyondEntryEdge(int row) const { return FallsUp() ? row < 0 : row > gridHeight - 1; }
    // Rows a fresh piece is moved (towards the outside) so that its nearest cell waits just
    // beyond the entry edge.
    int EntryOffset(const std::vector<Vector2>& cells) const;

    // Garbage row i of the start (0 is the floor).
    int GarbageRow(int index) const { return FallsUp() ? gridHeight - 1 - index : index; }
    // A cell in this row makes the figure on the casing warn.
    int WarningRow() const { return FallsUp() ? 5 : 15; }

    // The row check starts at the floor and works towards the entry edge.
    int FloorRow() const { return FallsUp() ? gridHeight - 1 : 0; }
    static bool IsRowOnBoard(int row) { return row >= 0 && row < gridHeight; }
    // The half of the board a continue clears, in the order its rows blink.
    std::vector<int> ContinueRowsInBlinkOrder() const;
    bool IsClearedByContinue(int row) const { return FallsUp() ? row <= 9 : row >= 10; }

private:
    Direction m_direction;
};

} // namespace pixelora
