#pragma once

#include "core/FunctionLibrary.h"
#include "core/Object.h"
#include "core/ObjectHandle.h"
#include "core/Vector2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixelora {

// The cell grid of one game, indexed [column, row] from the bottom left. Cells hold handles,
// so a cell whose occupant has been destroyed reads as empty.
template<typename Cell = Object>
class Board {
public:
    Board(int width, int height)
        : m_width(width)
        , m_height(height)
        , m_cells(static_cast<std::size_t>(width * height))
        , m_occupants(m_cells.size(), nullptr)
    {
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

    Cell* Get(int x, int y) const { return Contains(x, y) ? m_cells[Index(x, y)].Get() : nullptr; }
    void Set(int x, int y, Cell* occupant)
    {
        if (!Contains(x, y))
            return;
        m_cells[Index(x, y)] = occupant != nullptr ? occupant->template Handle<Cell>() : ObjectHandle<Cell>();
        m_occupants[Index(x, y)] = occupant;
    }
    void ClearCell(int x, int y) { Set(x, y, nullptr); }
    void ClearAll()
    {
        for (auto& cell : m_cells)
            cell.Reset();
        std::fill(m_occupants.begin(), m_occupants.end(), nullptr);
    }

    enum class Rounding { Round, None };
    // The occupant of the cell at a position, or nothing off the board.
    Cell* Lookup(Vector2 position, Rounding rounding = Rounding::Round) const
    {
        if (rounding == Rounding::Round)
            position = FunctionLibrary::Round(position);
        if (position.x < 0.0f || position.x >= static_cast<float>(m_width) || position.y < 0.0f
            || position.y >= static_cast<float>(m_height))
            return nullptr;
        return Get(static_cast<int>(position.x), static_cast<int>(position.y));
    }

    enum class Store { Dots, Group };
    // Clears every cell holding the group or one of its dots, then enters each dot of the group at
    // its rounded position (or the group itself, for games that store groups).
    void UpdateGrid(Object& group, Store store = Store::Dots)
    {
        // A group is a handful of objects: every cell's occupant is looked up among them rather
        // than by a walk up from the occupant, which every other occupant would take to the root.
        std::array<const Object*, smallGroup> members;
        std::size_t memberCount = 0;
        bool small = true;
        // One bit per member, picked by its address: most other occupants miss every bit.
        std::uint64_t memberBits = 0;
        group.ForEachInTree([&](Object& member) {
            if (memberCount < smallGroup) {
                members[memberCount++] = &member;
                memberBits |= AddressBit(&member);
            } else {
                small = false;
            }
        });
        const auto first = members.begin();
        const auto last = members.begin() + static_cast<std::ptrdiff_t>(memberCount);
        for (std::size_t index = 0; index < m_cells.size(); ++index) {
            // The occupant as it was entered, read without following its handle. A live one is
            // found exactly; one destroyed since reads as empty, so clearing its cell (should a
            // member have come to take its memory) changes nothing.
            const Object* entered = m_occupants[index];
            if (entered == nullptr)
                continue;
            bool member = false;
            if (small) {
                member = (memberBits & AddressBit(entered)) != 0 && std::find(first, last, entered) != last;
            } else {
                const Object* occupant = m_cells[index].Get();
                member = occupant != nullptr && (occupant == &group || IsInside(*occupant, group));
            }
            if (member) {
                m_cells[index].Reset();
                m_occupants[index] = nullptr;
            }
        }
        group.ForEachInTreeWithWorldPosition([&](Object& member, Vector2 worldPosition) {
            if (!member.IsDot() || !member.IsAlive())
                return;
            const Vector2 cell = FunctionLibrary::Round(worldPosition);
            const int x = static_cast<int>(cell.x);
            const int y = static_cast<int>(cell.y);
            if (Contains(x, y))
                Set(x, y, store == Store::Group ? static_cast<Cell*>(&group) : static_cast<Cell*>(&member));
        });
    }

private:
    static constexpr std::size_t smallGroup { 32 };

    static std::uint64_t AddressBit(const Object* object)
    {
        // Objects are at least 16 bytes apart.
        return std::uint64_t { 1 } << ((reinterpret_cast<std::uintptr_t>(object) >> 4) & 63);
    }

    static bool IsInside(const Object& member, const Object& group)
    {
        for (const Object* parent = member.Parent(); parent != nullptr; parent = parent->Parent()) {
            if (parent == &group)
                return true;
        }
        return false;
    }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * m_width + x); }

    int m_width;
    int m_height;
    std::vector<ObjectHandle<Cell>> m_cells;
    // What each cell was given, beside its handle: the clearing pass of UpdateGrid reads these
    // in a row instead of following every handle.
    std::vector<const Object*> m_occupants;
};

} // namespace pixelora
