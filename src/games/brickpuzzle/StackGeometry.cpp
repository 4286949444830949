/*
 * Works out how far a new piece is moved out and which rows a continue blinks, for either fall
 * direction.
 */
#include "games/brickpuzzle/StackGeometry.h"

#include "core/FunctionLibrary.h"

#include <algorithm>

namespace pixelora {

// The cell deepest inside the board sets the shift: falling down, cells at rows 18 and 19 give 2,
// so the lower one waits at row 20.
int StackGeometry::EntryOffset(const std::vector<Vector2>& cells) const
{
    int shift = 0;
    for (const Vector2 cell : cells) {
        const int row = static_cast<int>(FunctionLibrary::Round(cell.y));
        if (FallsUp() && row >= 0)
            shift = std::max(shift, row + 1);
        else if (!FallsUp() && row < gridHeight)
            shift = std::max(shift, gridHeight - row);
    }
    return FallsUp() ? -shift : shift;
}

std::vector<int> StackGeometry::ContinueRowsInBlinkOrder() const
{
    std::vector<int> rows;
    for (int index = 0; index < gridHeight / 2; ++index)
        rows.push_back(FallsUp() ? index : gridHeight - 1 - index);
    return rows;
}

} // namespace pixelora
