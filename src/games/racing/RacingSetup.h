#pragma once

#include "core/Object.h"
#include "core/Vector2.h"
#include "data/DotArt.h"

#include <memory>
#include <string_view>

namespace pixelora {

class SetupData;

// The pictures the three racing games share: the player's car, racing's enemy car, the crash
// effect and the road-edge marker. Cars are 3 x 4 pictures around their origin.
class RacingSetup {
public:
    static constexpr std::string_view file { "racing/cars.json" };
    static constexpr int carWidth { 3 };
    static constexpr int carHeight { 4 };
    // The origin's cell within a car picture: the middle column, the second row from the top, so
    // a car covers the rows from its origin row - 2 to its origin row + 1.
    static constexpr Vector2 carOrigin { 1.0f, 2.0f };
    static constexpr int markerMostRows { 4 };

    // Reads and checks the file; throws DataError.
    static std::shared_ptr<const RacingSetup> Read(const SetupData& data);

    // Puts the player's car dots on a car object (a game's own controller).
    void AddPlayerCarDots(Object& car) const;

    DotArt playerCar;
    std::unique_ptr<Object> enemyCarTemplate;
    std::unique_ptr<Object> crashEffectTemplate;
    std::unique_ptr<Object> markerTemplate;
};

} // namespace pixelora
