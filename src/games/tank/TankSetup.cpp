/*
 * Builds the templates and tuning values of tank battle from one data document and refuses values
 * the game's rules cannot work with. A tank picture is read as cells, shifted so that its centre
 * is the origin, checked against the rules of its tank and made into an object with one child dot
 * per cell. Explosions are placed by an anchor from the data instead. The first failed check ends
 * the reading with an exception, so a half-built set-up is never handed out.
 */
#include "games/tank/TankSetup.h"

#include "core/Dot.h"
#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/DotArt.h"
#include "data/SetupData.h"
#include "games/tank/BulletTankEnemyController.h"
#include "games/tank/BulletTankPlayerController.h"
#include "games/tank/TankEnemyBossController.h"
#include "games/tank/TankEnemyController.h"
#include "games/tank/TankPlayerController.h"
#include "games/tank/TankPlayerHorizontalController.h"

#include <algorithm>
#include <vector>

namespace pixelora {

namespace {

// Must match the grid size in TankManager, or the explosion check measures against the wrong
// screen.
constexpr int boardWidth { 10 };
constexpr int boardHeight { 20 };
constexpr int largestScore { 100000 };
// The error text for minBulletSpawnTimer spells out both bounds, so a change here needs one there.
constexpr float shortestShotWait { 0.1f };
constexpr float longestShotWait { 60.0f };

// Offsets from the centre of a picture drawn centred on it.
std::vector<Vector2> CentredOffsets(const DotArt& art)
{
    // Whole-number halves give the middle cell only for odd sizes: 3 columns give 1 and 7 rows
    // give 3, so the boss's rows run from -3 to 3.
    const Vector2 centre { static_cast<float>(art.width / 2), static_cast<float>(art.height / 2) };
    std::vector<Vector2> offsets;
    for (const Vector2 cell : art.cells)
        offsets.push_back(cell - centre);
    return offsets;
}

bool Has(const std::vector<Vector2>& offsets, Vector2 offset)
{
    return std::find(offsets.begin(), offsets.end(), offset) != offsets.end();
}

std::vector<Vector2> Turned(const std::vector<Vector2>& offsets, int quarterTurns)
{
    std::vector<Vector2> turned;
    for (Vector2 offset : offsets) {
        // One pass is a quarter turn to the left: the barrel at (0, 1) goes to (-1, 0), and a
        // second pass takes it to (0, -1).
        for (int turn = 0; turn < quarterTurns; ++turn)
            offset = { -offset.y, offset.x };
        turned.push_back(offset);
    }
    return turned;
}

// The order of the dots does not matter. The size test keeps a shape from matching a larger one
// that contains it.
bool SameShape(const std::vector<Vector2>& one, const std::vector<Vector2>& other)
{
    return one.size() == other.size()
        && std::all_of(one.begin(), one.end(), [&](Vector2 offset) { return Has(other, offset); });
}

DotArt ReadPicture(const DataReader& picture, int width, int height, std::string_view what)
{
    DotArt art = DotArt::Read(picture, "rows");
    // The size must be exact, dark margins included, because the centre is worked out from width
    // and height and not from the lit dots.
    if (art.width != width || art.height != height)
        picture.Fail("rows", "must be " + std::to_string(width) + " columns by " + std::to_string(height)
                + " rows, centred on the " + std::string(what) + "'s centre");
    if (art.cells.empty())
        picture.Fail("rows", "needs at least one dot");
    return art;
}

template<typename Tank>
std::unique_ptr<Tank> MakeTank(const std::vector<Vector2>& offsets)
{
    auto tank = std::make_unique<Tank>();
    for (const Vector2 offset : offsets) {
        auto dot = std::make_unique<Dot>();
        // The position is relative to the tank, so the offset from the centre can be used as it
        // is.
        dot->SetLocalPosition(offset);
        tank->AddChild(std::move(dot));
    }
    return tank;
}

// The player and enemy tanks move and turn on the rules of their 3 x 3 square: the turn test
// counts the tank's own dots, so a lit front corner would refuse every turn; a shot leaves from
// the barrel; the shape must reach every side of the square so that its centre stays one cell
// in from the edges, where the spawn points and the explosions expect it.
std::vector<Vector2> ReadWaveTank(const DataReader& reader, std::string_view key)
{
    const DataReader picture = reader.Child(key);
    const std::vector<Vector2> offsets = CentredOffsets(ReadPicture(picture, 3, 3, "tank"));
    if (Has(offsets, { -1.0f, 1.0f }) || Has(offsets, { 1.0f, 1.0f }))
        picture.Fail("rows", "both front corners (the top row's ends) must be dark, or the tank could never turn");
    if (!Has(offsets, { 0.0f, 1.0f }))
        picture.Fail("rows", "needs its barrel in the middle of the top row");
    // The top side is left out because the barrel at (0, 1) already reaches it.
    const auto reaches = [&](auto test) { return std::any_of(offsets.begin(), offsets.end(), test); };
    if (!reaches([](Vector2 offset) { return offset.x < 0.0f; }) || !reaches([](Vector2 offset) { return offset.x > 0.0f; })
        || !reaches([](Vector2 offset) { return offset.y < 0.0f; }))
        picture.Fail("rows", "must reach all four sides of its 3 x 3 square");
    // A full cross passes the checks above but looks the same after a quarter turn, so it is
    // refused here. Three quarter turns need no test, since they match only when one does.
    if (SameShape(offsets, Turned(offsets, 1)) || SameShape(offsets, Turned(offsets, 2)))
        picture.Fail("rows", "must look different in each facing");
    return offsets;
}

// Asks only for the size and one dot: this tank does not turn, and its shot starts above the
// centre whatever the picture shows.
std::vector<Vector2> ReadHorizontalTank(const DataReader& reader)
{
    return CentredOffsets(ReadPicture(reader.Child("horizontalTank"), 3, 3, "tank"));
}

std::vector<Vector2> ReadBoss(const DataReader& reader)
{
    const DataReader picture = reader.Child("boss");
    const std::vector<Vector2> offsets = CentredOffsets(ReadPicture(picture, 3, 7, "boss"));
    // The bottom row is offset -3, which for a boss starting at row 16 is row 13, the manager's
    // bossHitRow.
    if (!Has(offsets, TankEnemyBossController::muzzle))
        picture.Fail("rows", "needs a dot in the middle of the bottom row, where its shots start and where it can be hurt");
    return offsets;
}

std::unique_ptr<Object> ReadExplosion(const DataReader& reader, std::string_view key, int firstColumn, int lastColumn,
    int firstRow, int lastRow)
{
    const DataReader picture = reader.Child(key);
    const DotArt art = DotArt::Read(picture, "rows");
    const Vector2 anchor { static_cast<float>(picture.Int("anchorColumn")), static_cast<float>(picture.Int("anchorRow")) };
    for (const Vector2 cell : art.cells) {
        const Vector2 offset = cell - anchor;
        // Testing the two ends of each range covers the places between. With columns 1 to 7 and
        // rows 2 to 18, a dot may lie at most 1 left, 2 right, 2 below and 1 above the anchor.
        if (offset.x + firstColumn < 0 || offset.x + lastColumn >= boardWidth || offset.y + firstRow < 0
            || offset.y + lastRow >= boardHeight)
            picture.Fail("rows", "the picture leaves the screen around its anchor");
    }
    // Moving the picture by minus the anchor puts the anchor cell on the origin: with anchor (2,
    // 2), cell (3, 2) ends up at (1, 0).
    return art.MakeGroup(std::string(key), anchor * -1.0f);
}

} // namespace

// Defined here, where the template classes are complete; the header only declares them, and a
// unique_ptr cannot delete an incomplete type.
TankSetup::TankSetup() = default;
TankSetup::~TankSetup() = default;

std::shared_ptr<const TankSetup> TankSetup::Read(const SetupData& data)
{
    if (!data.Has(file))
        throw DataError(std::string(file) + ": missing");
    return ReadDocument(DataReader(std::string(file), data.Document(file)));
}

std::shared_ptr<const TankSetup> TankSetup::ReadDocument(const DataReader& reader)
{
    auto setup = std::make_shared<TankSetup>();
    setup->playerTemplate = MakeTank<TankPlayerController>(ReadWaveTank(reader, "playerTank"));
    setup->enemyTemplate = MakeTank<TankEnemyController>(ReadWaveTank(reader, "enemyTank"));
    setup->horizontalTemplate = MakeTank<TankPlayerHorizontalController>(ReadHorizontalTank(reader));
    setup->bossTemplate = MakeTank<TankEnemyBossController>(ReadBoss(reader));
    setup->playerBulletTemplate = std::make_unique<BulletTankPlayerController>();
    setup->enemyBulletTemplate = std::make_unique<BulletTankEnemyController>();
    setup->tankExplosionTemplate = ReadExplosion(reader, "tankExplosion", tankEffectFirstColumn, tankEffectLastColumn,
        tankEffectFirstRow, tankEffectLastRow);
    // The boss's explosion has a single possible row, so it is passed as both first and last.
    setup->bossExplosionTemplate = ReadExplosion(
        reader, "bossExplosion", bossEffectFirstColumn, bossEffectLastColumn, bossEffectRow, bossEffectRow);

    setup->scoreDestroy1Tank = reader.Int("scoreDestroy1Tank", setup->scoreDestroy1Tank);
    if (setup->scoreDestroy1Tank < 1 || setup->scoreDestroy1Tank > largestScore)
        reader.Fail("scoreDestroy1Tank", "must be 1 to " + std::to_string(largestScore));
    setup->minBulletSpawnTimer = reader.Float("minBulletSpawnTimer", setup->minBulletSpawnTimer);
    setup->maxBulletSpawnTimer = reader.Float("maxBulletSpawnTimer", setup->maxBulletSpawnTimer);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(setup->minBulletSpawnTimer >= shortestShotWait && setup->minBulletSpawnTimer <= longestShotWait))
        reader.Fail("minBulletSpawnTimer", "must be 0.1 to 60 seconds");
    // The lower bound is the minimum just read, so the two can never be reversed: 2 and 1 are
    // refused, while 2 and 2 give a fixed wait.
    if (!(setup->maxBulletSpawnTimer >= setup->minBulletSpawnTimer && setup->maxBulletSpawnTimer <= longestShotWait))
        reader.Fail("maxBulletSpawnTimer", "must be from minBulletSpawnTimer to 60 seconds");
    return setup;
}

} // namespace pixelora
