#pragma once

#include "core/GameOperation.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

namespace pixelora {

class GameManagerBase;

// The button operations one manager class offers, by GameOperation. Built once per class from
// member functions, so copies of a manager share it and nothing in it points at an instance.
class OperationTable {
public:
    using Call = std::function<void(GameManagerBase&)>;

    template<typename Manager>
    static OperationTable Of(std::initializer_list<std::pair<GameOperation, void (Manager::*)()>> entries)
    {
        OperationTable table;
        for (const auto& entry : entries) {
            // A plain copy: a structured binding cannot be captured by every compiler we build with.
            void (Manager::*member)() = entry.second;
            table.m_calls[static_cast<std::size_t>(entry.first)]
                = [member](GameManagerBase& manager) { (static_cast<Manager&>(manager).*member)(); };
        }
        return table;
    }

    bool Has(GameOperation operation) const { return static_cast<bool>(m_calls[static_cast<std::size_t>(operation)]); }
    // False when the table has no such operation.
    bool Invoke(GameManagerBase& manager, GameOperation operation) const
    {
        const Call& call = m_calls[static_cast<std::size_t>(operation)];
        if (!call)
            return false;
        call(manager);
        return true;
    }

private:
    std::array<Call, gameOperationCount> m_calls;
};

} // namespace pixelora
