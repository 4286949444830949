#pragma once

#include "core/GameOperation.h"
#include "core/Object.h"
#include "core/OperationTable.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pixelora {

// What every game manager offers the console (the contract of a game manager).
class GameManagerBase : public Object {
public:
    using Object::Object;

    // Begins or restarts play with the current level and speed.
    virtual void StartGame() = 0;
    // Leaves the game; the brick puzzle managers wait `delay` seconds first, the others ignore it.
    virtual void FinishGame(float delay) = 0;
    // The brick puzzle's end of the continue offer; the other games do nothing.
    virtual void GameOver() { }
    virtual void RelivePlayer() { }

    // The button operations this manager offers (the routing table names them).
    virtual const OperationTable& Operations() const = 0;
    // Calls a button operation; false when the manager has no such operation.
    virtual bool CallOperation(GameOperation operation) { return Operations().Invoke(*this, operation); }
    bool HasOperation(GameOperation operation) const { return Operations().Has(operation); }

    // Extra `key=value` lines for the sim's `dump state` (the sim prefixes the class name).
    virtual std::vector<std::pair<std::string, std::string>> DumpState() const { return {}; }
    virtual std::string_view ClassName() const = 0;
};

} // namespace pixelora
