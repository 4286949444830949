/*
 * Repeats a pointer to each template as often as its count for the level, clamped to 1 to
 * levelCount; baseTemplates keeps ownership and must outlive the entries.
 */
#include "games/racing/PiecePool.h"

#include <algorithm>

namespace pixelora {

void PiecePool::Build(const std::vector<std::unique_ptr<PoolPiece>>& baseTemplates, int level)
{
    m_entries.clear();
    const int poolLevel = std::clamp(level, 1, PoolPiece::levelCount);
    for (const std::unique_ptr<PoolPiece>& piece : baseTemplates) {
        for (int copy = 0; copy < piece->CountInLevel(poolLevel); ++copy)
            m_entries.push_back(piece.get());
    }
}

} // namespace pixelora
