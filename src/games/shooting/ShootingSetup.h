#pragma once

#include "core/Object.h"
#include "core/Vector2.h"

#include <memory>
#include <string_view>
#include <vector>

namespace pixelora {

class SetupData;

// The set-up data of one shooting game: the gun, the dot of the mass, the enemy bullet, the gun's
// explosion and the game's points. Both games read the same file, each its own points.
class ShootingSetup {
public:
    static constexpr std::string_view file { "shooting/shooting.json" };
    // The explosion stands on row 2 at the lost gun's column kept within these columns; its
    // picture is checked to stay on the screen anywhere within them.
    static constexpr float explosionFirstColumn { 1.0f };
    static constexpr float explosionLastColumn { 7.0f };
    static constexpr float explosionRow { 2.0f };
    static constexpr int mostPointsPerScore { 100000 };

    // Reads and checks the file; `game` names the section with the game's own values
    // ("shootingPlayers", "supplementShooting"). Throws DataError.
    static std::shared_ptr<const ShootingSetup> Read(const SetupData& data, std::string_view game);

    // The gun with its dots around its position, in rows 0 and 1; its shots start one row above
    // the position and take their first step at once.
    std::unique_ptr<Object> gunTemplate;
    std::unique_ptr<Object> dotTemplate;
    std::unique_ptr<Object> enemyBulletTemplate;
    // Its dots stand around its origin, which goes to the explosion's cell.
    std::unique_ptr<Object> explosionTemplate;
    int scoreOneLine { 0 };
};

} // namespace pixelora
