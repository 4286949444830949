/*
 * Builds the shared templates of the shooting games from their data file and checks them against
 * the board. Pictures are read as lists of lit cells, and an anchor cell in the gun's and the
 * explosion's pictures becomes the origin that their dots are placed around. The checks here stand
 * in for checks during play: the games rely on the gun keeping to rows 0 and 1 and on the
 * explosion fitting the screen. Read ties the steps together and hands out the result as
 * read-only.
 */
#include "games/shooting/ShootingSetup.h"

#include "core/Dot.h"
#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/DotArt.h"
#include "data/SetupData.h"
#include "games/shooting/ShootingGun.h"

namespace pixelora {

namespace {

constexpr int boardWidth { 10 };
constexpr int boardHeight { 20 };

Vector2 Anchor(const DataReader& reader, const DotArt& art)
{
    // The anchor is counted from 0, so a picture 3 columns wide takes 0 to 2.
    const int column = reader.Int("anchorColumn");
    const int row = reader.Int("anchorRow");
    if (column < 0 || column >= art.width)
        reader.Fail("anchorColumn", "must be a column of the picture, 0 to " + std::to_string(art.width - 1));
    if (row < 0 || row >= art.height)
        reader.Fail("anchorRow", "must be a row of the picture, 0 to " + std::to_string(art.height - 1));
    return { static_cast<float>(column), static_cast<float>(row) };
}

// A single dot: the mass's dots and the enemy bullet are tested by their one cell.
std::unique_ptr<Object> ReadOneDot(const DataReader& reader, std::string_view key, std::string name)
{
    // The picture is read only to be checked; the object returned is a plain Dot.
    const DotArt art = DotArt::Read(reader.Child(key), "rows");
    if (art.width != 1 || art.height != 1 || art.cells.size() != 1)
        reader.Fail(key, "must be one lit dot, rows [\"#\"]");
    return std::make_unique<Dot>(std::move(name));
}

std::unique_ptr<Object> ReadGun(const DataReader& file)
{
    auto gun = std::make_unique<ShootingGun>();
    const DataReader reader = file.Child("gun");
    const DotArt art = DotArt::Read(reader, "rows");
    // The position is on the bottom row of the picture, so it stands on row 0 of the board.
    const Vector2 anchor = Anchor(reader, art);
    if (anchor.y != 0.0f)
        reader.Fail("anchorRow", "must be 0: the gun's position is on row 0");
    // Two rows are the limit because the enemy bullet is tested against the gun in rows 0 and 1
    // only; a higher dot could not be hit.
    if (art.height > 2)
        reader.Fail("rows", "the gun's dots must stay in rows 0 and 1");
    if (art.cells.empty())
        reader.Fail("rows", "the gun needs at least one dot");
    if (art.width > boardWidth)
        reader.Fail("rows", "the gun is wider than the screen");
    for (const Vector2 cell : art.cells) {
        auto dot = std::make_unique<Dot>("GunDot");
        // With the anchor at (1, 0), the cell (0, 0) becomes (-1, 0) and the anchor cell itself
        // (0, 0).
        dot->SetLocalPosition(cell - anchor);
        gun->AddChild(std::move(dot));
    }
    return gun;
}

std::unique_ptr<Object> ReadExplosion(const DataReader& file)
{
    const DataReader reader = file.Child("explosion");
    const DotArt art = DotArt::Read(reader, "rows");
    const Vector2 anchor = Anchor(reader, art);
    for (const Vector2 cell : art.cells) {
        const Vector2 offset = cell - anchor;
        // The outermost positions are enough to test. With columns 1 to 7 and row 2 on a board of
        // 10 by 20, a dot may stand from 1 left to 2 right of the anchor, and from 2 below to 17
        // above it.
        if (offset.x + ShootingSetup::explosionFirstColumn < 0 || offset.x + ShootingSetup::explosionLastColumn >= boardWidth
            || offset.y + ShootingSetup::explosionRow < 0 || offset.y + ShootingSetup::explosionRow >= boardHeight)
            reader.Fail("rows", "the picture leaves the screen around its anchor");
    }
    // Shifting the group by the negated anchor puts the anchor cell on the group's origin.
    return art.MakeGroup("GunExplosion", anchor * -1.0f);
}

} // namespace

std::shared_ptr<const ShootingSetup> ShootingSetup::Read(const SetupData& data, std::string_view game)
{
    if (!data.Has(file))
        throw DataError(std::string(file) + ": missing");
    const DataReader reader(std::string(file), data.Document(file));
    auto setup = std::make_shared<ShootingSetup>();
    setup->gunTemplate = ReadGun(reader);
    setup->dotTemplate = ReadOneDot(reader, "dot", "Mino");
    setup->enemyBulletTemplate = ReadOneDot(reader, "enemyBullet", "BulletEnemy");
    setup->explosionTemplate = ReadExplosion(reader);
    // The pictures above are common to the games; from here on the values come from the section of
    // the one named by game.
    const DataReader values = reader.Child(game);
    setup->scoreOneLine = values.Int("scoreOneLine");
    if (setup->scoreOneLine < 1 || setup->scoreOneLine > mostPointsPerScore)
        values.Fail("scoreOneLine", "must be from 1 to " + std::to_string(mostPointsPerScore));
    return setup;
}

} // namespace pixelora
