#pragma once

#include "games/racing/PoolPiece.h"

#include <memory>
#include <vector>

namespace pixelora {

// The weighted pool of one level: each base template as many times as its count for the level,
// so a uniform draw from the pool follows the weights.
class PiecePool {
public:
    void Build(const std::vector<std::unique_ptr<PoolPiece>>& baseTemplates, int level);

    const std::vector<const PoolPiece*>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }

private:
    std::vector<const PoolPiece*> m_entries;
};

} // namespace pixelora
