/*
 * Turns the racing pictures in the data file into one read-only setup that the games can share.
 * Read takes the pictures in turn and gives up at the first check that fails. The enemy, the
 * effect and the marker become ready objects to copy, while the player's picture stays plain art
 * until AddPlayerCarDots puts it on a game's own car object.
 */
#include "games/racing/RacingSetup.h"

#include "data/DataError.h"
#include "data/DataReader.h"
#include "data/SetupData.h"
#include "games/racing/RoadPieceReader.h"

#include <algorithm>

namespace pixelora {

namespace {

std::unique_ptr<Object> Group(std::string name, const DotArt& art, Vector2 origin)
{
    auto group = std::make_unique<Object>(std::move(name));
    RoadPieceReader::AddDots(*group, art, origin);
    return group;
}

} // namespace

std::shared_ptr<const RacingSetup> RacingSetup::Read(const SetupData& data)
{
    const DataReader reader = RoadPieceReader::Open(data, file);
    auto setup = std::make_shared<RacingSetup>();

    setup->playerCar = RoadPieceReader::ReadArt(reader, "playerCar", carWidth, carHeight);
    // The approach and lane-change tests look only at the lane's column, from the car's top row
    // down: without a dot there an enemy would drive through the car.
    const Vector2 top { carOrigin.x, static_cast<float>(carHeight - 1) };
    // The cell looked for is (1, 3): rows count upward, so in a picture of 4 rows the top one is
    // row 3, one above the origin's row 2.
    if (std::find(setup->playerCar.cells.begin(), setup->playerCar.cells.end(), top) == setup->playerCar.cells.end())
        reader.Fail("playerCar", "the middle column of the top row must be lit");

    const DotArt enemy = RoadPieceReader::ReadArt(reader, "enemyCar", carWidth, carHeight);
    if (enemy.cells.empty())
        reader.Fail("enemyCar", "a car needs at least one lit cell");
    setup->enemyCarTemplate = Group("RacerEnemy", enemy, carOrigin);

    const DotArt effect = RoadPieceReader::ReadArt(reader, "crashEffect", carWidth, carHeight);
    setup->crashEffectTemplate = Group("DestroyRacerEffect", effect, carOrigin);

    // The marker's size is checked here by hand because its height may vary from 1 to 4 rows,
    // while the car pictures have one fixed size.
    const DotArt marker = DotArt::Read(reader, "marker");
    if (marker.width != 1 || marker.height > markerMostRows || marker.cells.empty())
        reader.Fail("marker", "must be one column of 1 to " + std::to_string(markerMostRows) + " rows with a lit cell");
    setup->markerTemplate = Group("Seperator", marker, {});
    return setup;
}

void RacingSetup::AddPlayerCarDots(Object& car) const { RoadPieceReader::AddDots(car, playerCar, carOrigin); }

} // namespace pixelora
