/*
 * Carries a racing game through its lives. BeginLife sets isPlaying and the step times, and the
 * games' loops run while that flag holds. Passed cars go through CountPass, which scores them and
 * raises speed or level at the goal. Lane changes and enemy steps look for hits in the grid, and a
 * hit leads to RacerPlayerIsDestroy, which clears the flag and hands over to the lost life. The
 * grid holds dots of live objects, so it is cleared before they are destroyed.
 */
#include "games/racing/RacingManagerBase.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/World.h"
#include "games/common/GameFinish.h"
#include "games/common/GameScore.h"
#include "games/common/LevelSpeedRise.h"
#include "games/common/LostLife.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "games/common/StateText.h"

#include <cstdio>

namespace pixelora {

namespace {

constexpr float destroyWait { 1.2f };
constexpr float destroyEffectTime { 1.2f };
constexpr float markerLowestRow { -4.0f };
constexpr float markerRepeatRows { 25.0f };

} // namespace

// The rules are kept by reference and must outlive the manager; the setup is shared.
RacingManagerBase::RacingManagerBase(const RacingRules& gameRules, std::shared_ptr<const RacingSetup> gameSetup)
    : GameManagerBase(std::string(gameRules.managerClass))
    , rules(gameRules)
    , setup(std::move(gameSetup))
    , grid(gameRules.gridWidth, gridHeight)
{
}

// Runs before a game starts its step routines. Score and crossedEnemies are left alone, so both
// carry over from one life to the next.
void RacingManagerBase::BeginLife()
{
    GUIManager& gui = GUIManager::Instance();
    gui.BoyAction();
    AudioManager::Instance().GameStart();
    playHighSpeedAudio = true;
    isPlaying = true;
    // A fast button held through the crash is not heard by the new life: it starts at the
    // normal pace, and a raise in it takes the new normal pace.
    moveFast = false;
    ShowGoal();
    gui.ChangeStatePlayerHealth(true);
    gui.UpdatePlayerHealth(racerPlayerHealth);
    CopyNormalTimers();
}

void RacingManagerBase::ShowGoal()
{
    GUIManager& gui = GUIManager::Instance();
    // Only the top speed together with the top level counts as endless; with one of them below the
    // top, the goal is still shown.
    if (SaveManager::speed == LevelSpeedRise::topSpeed && SaveManager::level == LevelSpeedRise::topLevel)
        gui.UpdateStatusGame("E n d l e s s", "");
    else
        gui.UpdateStatusGame("g o a l", std::to_string(crossedEnemies) + "/" + std::to_string(goal));
}

void RacingManagerBase::SpawnRacerPlayer(std::unique_ptr<RacerControllerBase> car, Vector2 origin)
{
    // The dots must be on the car before UpdateGrid records it. The world takes over ownership,
    // and the manager keeps just a handle.
    setup->AddPlayerCarDots(*car);
    car->SetLocalPosition(origin);
    RacerControllerBase* placed = static_cast<RacerControllerBase*>(World::Current().Add(std::move(car), this));
    racerPlayer = placed->Handle<RacerControllerBase>();
    UpdateGrid(*placed);
}

void RacingManagerBase::CopyNormalTimers()
{
    seperatorsMoveTimer = SaveManager::seperatorsMoveTimer;
    racerEnemyMoveTimer = SaveManager::racerEnemyMoveTimer;
}

void RacingManagerBase::CopyFastTimers()
{
    seperatorsMoveTimer = SaveManager::seperatorsMoveFastTimer;
    racerEnemyMoveTimer = SaveManager::racerEnemyMoveFastTimer;
}

void RacingManagerBase::SetRacerStatus(RacerStatus status)
{
    if (RacerControllerBase* car = racerPlayer.Get())
        car->racerStatus = status;
}

void RacingManagerBase::StartMoveEnemiesFast()
{
    moveFast = true;
    CopyFastTimers();
    // After a crash the flag is off until the next BeginLife, so pressing the button then changes
    // the step times without starting the sound.
    if (playHighSpeedAudio)
        AudioManager::Instance().PlayHighSpeed();
}

void RacingManagerBase::EndMoveEnemiesFast()
{
    moveFast = false;
    // Copies the saved times as they are now, including a raise that came during the fast drive.
    CopyNormalTimers();
    AudioManager::Instance().StopHighSpeed();
}

bool RacingManagerBase::IsPlayerDot(const Object* dot) const
{
    const Object* car = racerPlayer.Get();
    // Once the handle is reset after a crash, no dot counts as the player's.
    return dot != nullptr && car != nullptr && (dot == car || dot->Parent() == car);
}

bool RacingManagerBase::TouchesOtherDot(const Object& car) const
{
    for (const std::unique_ptr<Object>& dot : car.Children()) {
        const Vector2 cell = FunctionLibrary::Round(dot->WorldPosition());
        const Object* occupant = grid.Get(static_cast<int>(cell.x), static_cast<int>(cell.y));
        // The grid still holds the car at its old place while a move is tried, so its own dots are
        // skipped; otherwise a car two columns wide would block its own step.
        if (occupant != nullptr && occupant->Parent() != &car)
            return true;
    }
    return false;
}

void RacingManagerBase::ChangeLane(RacerControllerBase& car, int columns)
{
    // The car moves first because CheckValidPos reads its position. With bounds 3 and 6, a jump of
    // 3 from column 3 reaches 6 and stands; another reaches 9 and is undone. On a crash the car
    // stays in the new lane, so the effect appears there.
    car.Translate({ static_cast<float>(columns), 0.0f });
    if (!car.CheckValidPos()) {
        car.Translate({ static_cast<float>(-columns), 0.0f });
        return;
    }
    const int lane = car.Column();
    for (int row = 0; row < gridHeight; ++row) {
        const Object* dot = grid.Get(lane, row);
        if (dot != nullptr && !IsPlayerDot(dot)) {
            // The crash removes the car: the lane change ends here, nothing records it again.
            RacerPlayerIsDestroy();
            return;
        }
    }
    UpdateGrid(car);
}

void RacingManagerBase::UpdateScore()
{
    GameScore::Add(currentScore, rules.PointsFor(SaveManager::speed, SaveManager::level), *rules.highScore);
}

void RacingManagerBase::CountPass()
{
    // Points come before a possible raise, so they follow the speed and level at which the car was
    // passed. The 50th pass then resets the count and the line shows 0/50.
    UpdateScore();
    crossedEnemies += 1;
    if (crossedEnemies >= goal) {
        crossedEnemies = 0;
        LevelUpSpeedUp();
    }
    ShowGoal();
}

void RacingManagerBase::LevelUpSpeedUp()
{
    const Raised raised = LevelSpeedRise::RaiseByTurns(levelIsUp, LevelSpeedRise::AtTop::Stay, RiseCelebration::BoyActionAndJingle);
    if (raised == Raised::Level)
        OnLevelRaised();
    // During a fast drive the new normal times wait until the button is released; copying them
    // here would slow the car while it is held.
    if (!moveFast)
        CopyNormalTimers();
}

void RacingManagerBase::RacerPlayerIsDestroy()
{
    // Only a car that is driving can crash, and only once.
    if (!isPlaying)
        return;
    // Cleared before anything else, so another hit in the same enemy step returns at the test
    // above and costs no second life.
    isPlaying = false;
    StopStepRoutines();
    AudioManager& audio = AudioManager::Instance();
    audio.StopHighSpeed();
    playHighSpeedAudio = false;
    audio.PlayExpolosionPLayer();
    if (RacerControllerBase* car = racerPlayer.Get()) {
        // The effect needs the car's position, so it is placed before the car is destroyed.
        ShowDestroyRacerEffect(car->LocalPosition());
        World::Current().Destroy(car);
    }
    racerPlayer.Reset();
    StartRoutine(LostLife::Process(this,
        { .wait = destroyWait, .playerHealth = &racerPlayerHealth, .resetAllObj = [this] { ResetAllObj(); } }));
}

void RacingManagerBase::ShowDestroyRacerEffect(Vector2 cell)
{
    Object* effect = World::Current().Instantiate(*setup->crashEffectTemplate, FunctionLibrary::Round(cell), this);
    // Captures a handle instead of a pointer, because the effect may be gone before the delay
    // ends.
    StartRoutine(FunctionLibrary::CallWithDelay(
        [effectHandle = effect->Handle()] { World::Current().Destroy(effectHandle.Get()); }, destroyEffectTime));
}

void RacingManagerBase::StepMarkers(const std::vector<ObjectHandle<Object>>& markers)
{
    for (const ObjectHandle<Object>& handle : markers) {
        Object* marker = handle.Get();
        if (marker == nullptr)
            continue;
        marker->Translate({ 0.0f, -1.0f });
        // A marker reaching row -4 goes to 21. With markers five rows apart, the highest of the
        // other four is then at row 16, so the spacing holds.
        if (FunctionLibrary::Round(marker->LocalPosition()).y <= markerLowestRow)
            marker->Translate({ 0.0f, markerRepeatRows });
    }
}

// Takes the handles by value: the routine outlives the call that started it, and its copy stays
// valid when the manager's lists are cleared.
Routine RacingManagerBase::MoveSeperators(std::vector<ObjectHandle<Object>> markers)
{
    while (isPlaying) {
        co_await WaitSeconds(seperatorsMoveTimer);
        StepMarkers(markers);
    }
}

void RacingManagerBase::DestroyAll(std::vector<ObjectHandle<Object>>& objects)
{
    for (const ObjectHandle<Object>& object : objects)
        World::Current().Destroy(object.Get());
    objects.clear();
}

void RacingManagerBase::ResetAllObj()
{
    // Cleared first, so that the grid keeps no pointer to a dot destroyed below or by a derived
    // class afterwards.
    grid.ClearAll();
    World::Current().Destroy(racerPlayer.Get());
    racerPlayer.Reset();
}

// The delay is ignored. Clearing isPlaying ends the step loops at their next test, and the pass
// count starts from zero in the next game, which BeginLife would not do.
void RacingManagerBase::FinishGame(float)
{
    crossedEnemies = 0;
    isPlaying = false;
    OnFinish();
    GameFinish::Run(*this,
        { .currentScore = &currentScore,
            .playerHealth = &racerPlayerHealth,
            .startHealth = startHealth,
            .resetAllObj = [this] { ResetAllObj(); } });
}

const OperationTable& RacingManagerBase::Operations() const
{
    using Op = GameOperation;
    // Built on the first call and shared by all racing managers; it holds member pointers, not
    // objects.
    static const OperationTable table = OperationTable::Of<RacingManagerBase>({
        { Op::StartMoveRight, &RacingManagerBase::StartMoveRight },
        { Op::StartMoveLeft, &RacingManagerBase::StartMoveLeft },
        { Op::EndMove, &RacingManagerBase::EndMove },
        { Op::StartMoveEnemiesFast, &RacingManagerBase::StartMoveEnemiesFast },
        { Op::EndMoveEnemiesFast, &RacingManagerBase::EndMoveEnemiesFast },
    });
    return table;
}

std::string RacingManagerBase::TimerText(float seconds)
{
    char text[32];
    // Always three decimals, so 0.28 is written as 0.280.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(seconds));
    return text;
}

std::vector<std::pair<std::string, std::string>> RacingManagerBase::TimerState() const
{
    return { { "seperatorsMoveTimer", TimerText(seperatorsMoveTimer) }, { "racerEnemyMoveTimer", TimerText(racerEnemyMoveTimer) } };
}

std::vector<std::pair<std::string, std::string>> RacingManagerBase::DumpState() const
{
    // Between a crash and the next life there is no car: its place then reads none and its status
    // Idle.
    const RacerControllerBase* car = racerPlayer.Get();
    std::vector<std::pair<std::string, std::string>> lines {
        { "currentScore", std::to_string(currentScore) },
        { "crossedEnemies", std::to_string(crossedEnemies) },
        { "racerPlayerHealth", std::to_string(racerPlayerHealth) },
        { "racerPlayer", car != nullptr ? StateText::Cell(car->LocalPosition()) : "none" },
        { "racerStatus", std::string(ToString(car != nullptr ? car->racerStatus : RacerStatus::Idle)) },
        { "isPlaying", isPlaying ? "1" : "0" },
        { "levelIsUp", levelIsUp ? "1" : "0" },
        { "moveFast", moveFast ? "1" : "0" },
    };
    for (auto& line : TimerState())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace pixelora
