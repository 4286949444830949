#pragma once

#include "core/Object.h"
#include "data/DotArt.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

class BallController;
class DataReader;
class RacketPlayer;
class SetupData;

// The set-up data of one ball game: the racket, the ball, the ball-loss effect and one layout per
// level. Both games read the same pieces; each reads its own layouts. Shared by every manager made
// from it.
class BallSetup {
public:
    static constexpr std::string_view piecesFile { "ball/ballPieces.json" };
    static constexpr int boardWidth { 10 };
    static constexpr int boardHeight { 20 };
    static constexpr int layoutCount { 10 };
    // Rows 0 and 1 belong to the racket and the ball resting on it: no layout dot may stand there.
    static constexpr int firstLayoutRow { 2 };
    // The racket's origin at the start of every life, and the ball's cell above it.
    static constexpr float racketStartColumn { 5.0f };
    static constexpr int racketDotCount { 4 };
    // The ball-loss effect stands on the lost ball's column limited to these, on this row; its
    // picture is checked to stay on the screen anywhere within them.
    static constexpr float effectFirstColumn { 1.0f };
    static constexpr float effectLastColumn { 7.0f };
    static constexpr float effectRow { 2.0f };

    // Reads and checks the pieces file; the templates give the game's own classes of racket and ball.
    void ReadPieces(const SetupData& data, std::unique_ptr<RacketPlayer> racket, std::unique_ptr<BallController> ball);
    // The layouts file's document (a DataError names the file when it is missing).
    static DataReader LayoutsFile(const SetupData& data, std::string_view file);
    // The list of layouts in it, ten of them, each numbered with its level; throws DataError.
    static std::vector<DataReader> LayoutList(const DataReader& file);
    // A layout's dots: a 10 x 20 picture with rows 0 and 1 free.
    static DotArt ReadLayoutArt(const DataReader& layout, std::string_view key);

    std::unique_ptr<RacketPlayer> racketTemplate;
    std::unique_ptr<BallController> ballTemplate;
    // Its dots stand around its origin, which goes where the ball was lost.
    std::unique_ptr<Object> lossEffectTemplate;
    // One per level (entry level - 1), as pictures and as templates.
    std::vector<DotArt> layoutArt;
    std::vector<std::unique_ptr<Object>> layouts;

private:
    void ReadRacket(const DataReader& pieces, std::unique_ptr<RacketPlayer> racket);
    void ReadBall(const DataReader& pieces, std::unique_ptr<BallController> ball);
    void ReadLossEffect(const DataReader& pieces);
};

} // namespace pixelora
