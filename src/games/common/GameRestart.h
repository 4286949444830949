#pragma once

namespace pixelora {

class GameManagerBase;

// How a game begins again: after the win picture, or after the rise-and-sink of a lost life.
// The routines are the manager's, so finishing the game cancels a pending restart.
class GameRestart {
public:
    // Shows the win picture and calls StartGame once it has been shown for its time.
    static void AfterWinPicture(GameManagerBase& manager);
    // Calls StartGame once the fill sheet (shown by the rise-and-sink) is hidden again.
    static void WhenScreenFillEnds(GameManagerBase& manager);
};

} // namespace pixelora
