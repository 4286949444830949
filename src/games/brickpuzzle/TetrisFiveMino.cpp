#include "games/brickpuzzle/TetrisFiveMino.h"

namespace pixelora {

void TetrisFiveMino::OnBecameFalling() { firstState = listState.front(); }

void TetrisFiveMino::ChangeState()
{
    const Layout& layout = indexState == 0 && !firstState.empty() ? firstState : listState[static_cast<std::size_t>(indexState)];
    for (std::size_t index = 0; index < ChildCount() && index < layout.size(); ++index)
        Child(index)->SetLocalPosition(layout[index]);
}

bool TetrisFiveMino::TurnForward()
{
    // Every piece changes state on a press; one with a single layout stays as it is.
    indexState = (indexState + 1) % static_cast<int>(listState.size());
    ChangeState();
    return true;
}

void TetrisFiveMino::TurnBack()
{
    indexState = indexState == 0 ? static_cast<int>(listState.size()) - 1 : indexState - 1;
    ChangeState();
}

} // namespace pixelora
