#include "TankTestSupport.h"

#include <array>
#include <random>

namespace pixelora {
namespace {

// What must hold on every frame of any play: each live tank's dots stand on their cells and
// nothing else does, each wave tank's slot holds its centre, and no two wave tanks come closer
// than the spacing rule allows.
void ExpectBoardConsistent(const TankManager& manager, int frame)
{
    std::vector<const Object*> tanks;
    std::vector<const TankController*> waveTanks;
    if (const TankPlayerController* player = manager.TankPlayer()) {
        tanks.push_back(player);
        waveTanks.push_back(player);
    }
    for (const TankType slot : { TankType::Enemy1, TankType::Enemy2, TankType::Enemy3, TankType::Enemy4 }) {
        if (const TankEnemyController* enemy = manager.TankEnemy(slot)) {
            tanks.push_back(enemy);
            waveTanks.push_back(enemy);
        }
    }
    if (const Object* boss = manager.TankEnemyBoss())
        tanks.push_back(boss);
    if (const Object* horizontal = manager.TankPlayerHorizontal())
        tanks.push_back(horizontal);

    int dots = 0;
    for (const Object* tank : tanks) {
        for (const auto& dot : tank->Children()) {
            const Object* there = manager.Lookup(dot->WorldPosition());
            ASSERT_EQ(there, dot.get()) << "frame " << frame << ": a dot of " << tank->Name() << " has "
                                        << (there != nullptr ? there->Parent()->Name() : "nothing") << " on its cell";
            ++dots;
        }
    }
    int occupied = 0;
    for (int y = 0; y < TankManager::gridHeight; ++y) {
        for (int x = 0; x < TankManager::gridWidth; ++x)
            occupied += manager.Lookup({ static_cast<float>(x), static_cast<float>(y) }) != nullptr ? 1 : 0;
    }
    ASSERT_EQ(occupied, dots) << "frame " << frame;

    for (const TankController* tank : waveTanks) {
        ASSERT_EQ(manager.arrayTankPos[SlotOf(tank->tankType)], tank->Centre()) << "frame " << frame;
        for (const TankController* other : waveTanks) {
            if (other == tank)
                continue;
            const Vector2 gap = tank->Centre() - other->Centre();
            const int dx = std::abs(static_cast<int>(gap.x));
            const int dy = std::abs(static_cast<int>(gap.y));
            ASSERT_FALSE(dx <= 2 && dy <= 2 && !(dx == 2 && dy == 2)) << "frame " << frame;
        }
    }
    if (const TankEnemyBossController* boss = manager.TankEnemyBoss()) {
        ASSERT_GE(boss->Centre().x, 1.0f);
        ASSERT_LE(boss->Centre().x, 8.0f);
    }
}

// Presses and releases the buttons at random, straight to the manager's button operations.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed)
        : m_random(seed)
    {
    }
    void BeforeFrame(TankManager& manager)
    {
        if (std::uniform_int_distribution<int>(0, 9)(m_random) != 0)
            return;
        const int button = std::uniform_int_distribution<int>(0, 4)(m_random);
        m_held[static_cast<std::size_t>(button)] = !m_held[static_cast<std::size_t>(button)];
        const bool press = m_held[static_cast<std::size_t>(button)];
        switch (button) {
        case 0: press ? manager.StartMoveRight() : manager.EndMove(); break;
        case 1: press ? manager.StartMoveLeft() : manager.EndMove(); break;
        case 2: press ? manager.StartMoveUp() : manager.EndMove(); break;
        case 3: press ? manager.StartMoveDown() : manager.EndMove(); break;
        default: press ? manager.StartFire() : manager.EndFire(); break;
        }
    }

private:
    std::mt19937 m_random;
    std::array<bool, 5> m_held {};
};

// Waves at a hunting level and boss fights, each played by random presses: the board, the slots
// and the spacing stay right on every frame (and the sanitizer build sees every removal).
TEST_F(TankConsoleTest, RandomPlayKeepsTheBoardTheSlotsAndTheSpacingRight)
{
    RandomPlayer player(17);
    for (int round = 0; round < 6; ++round) {
        // A boss fight comes only once every enemy of the wave is destroyed: no spawn is pending.
        const bool bossFight = round % 2 == 1;
        TankManager* manager = bossFight ? StartQuiet(6, 1 + round) : Start(6, 1 + round);
        if (bossFight) {
            manager->FightWithBoss();
            manager->enemyHP = 1; // so that random shots may well win it
        }
        for (int frame = 0; frame < 6000 && Manager() == manager; ++frame) {
            player.BeforeFrame(*manager);
            console->RunFrame();
            if (Manager() != manager)
                break;
            ExpectBoardConsistent(*manager, frame);
            if (HasFatalFailure())
                return;
        }
        if (Manager() != nullptr)
            Manager()->FinishGame(0.0f);
        Frames(1);
    }
}

} // namespace
} // namespace pixelora
