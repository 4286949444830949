/*
 * Moves the ball one diagonal cell at a time in a routine and works out where it turns.
 * MoveProcess steps first and judges afterwards: a cell in the layout area leads to a wait and the
 * collision rules, while for other cells EdgeStepOf picks a bounce, a score at the top, a racket
 * test or a stop. The collision rules set the direction, which the next step then uses. The
 * manager is found through the parent and can remove the ball during a collision, so IsAlive is
 * checked after each pass.
 */
#include "games/ball/BallController.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "games/ball/BallGameManager.h"
#include "games/ball/BallSetup.h"

namespace pixelora {

namespace {

constexpr int topOutsideRow { BallSetup::boardHeight };
constexpr int rightOutsideColumn { BallSetup::boardWidth };
constexpr int racketRow { 1 };

// What a step that left the play area leads to.
enum class EdgeKind {
    Bounce,
    LeaveAtTop, // ping pong's kick
    RacketTest,
    Stop,
};

struct EdgeStep {
    EdgeKind kind { EdgeKind::Stop };
    BallDirection next { BallDirection::Idle };
};

// The step table, for the ball's column and row after the step (truncated).
EdgeStep EdgeStepOf(BallDirection direction, int column, int row, bool scoresAtTop)
{
    using D = BallDirection;
    const EdgeStep topEdge = scoresAtTop ? EdgeStep { EdgeKind::LeaveAtTop } : EdgeStep {};
    switch (direction) {
    case D::TopRight:
        // The corner is tested before the plain edges, so a ball going from (9, 19) to (10, 20) is
        // turned right round even when scoresAtTop is true.
        if (row == topOutsideRow && column == rightOutsideColumn)
            return { EdgeKind::Bounce, D::BottomLeft };
        if (row == topOutsideRow)
            return scoresAtTop ? topEdge : EdgeStep { EdgeKind::Bounce, D::BottomRight };
        if (column == rightOutsideColumn)
            return { EdgeKind::Bounce, D::TopLeft };
        break;
    case D::TopLeft:
        if (row == topOutsideRow && column == -1)
            return { EdgeKind::Bounce, D::BottomRight };
        if (row == topOutsideRow)
            return scoresAtTop ? topEdge : EdgeStep { EdgeKind::Bounce, D::BottomLeft };
        if (column == -1)
            return { EdgeKind::Bounce, D::TopRight };
        break;
    case D::BottomRight:
        // Moving right from column 0 or more lands on columns 1 to 9. Column 10 is left to the
        // wall test below, even on row 1: a ball from (9, 2) to (10, 1) goes back to (9, 2) and
        // then steps to (8, 1).
        if (row == racketRow && column >= 1 && column <= rightOutsideColumn - 1)
            return { EdgeKind::RacketTest };
        if (column >= rightOutsideColumn)
            return { EdgeKind::Bounce, D::BottomLeft };
        break;
    case D::BottomLeft:
        if (row == racketRow && column >= 0 && column <= rightOutsideColumn - 2)
            return { EdgeKind::RacketTest };
        if (column < 0)
            return { EdgeKind::Bounce, D::BottomRight };
        break;
    case D::Idle: break;
    }
    return {};
}

// The cast cuts towards zero, so -1.0 gives -1 but -0.5 would give 0. The edge tests rely on the
// ball standing on whole cells.
int Truncated(float value) { return static_cast<int>(value); }

} // namespace

BallController::BallController(std::string name)
    : Dot(std::move(name))
{
}

// Null when the ball has no parent or one of another type; the methods here check for that before
// using it.
BallGameManager* BallController::Manager() const { return dynamic_cast<BallGameManager*>(Parent()); }

Vector2 BallController::Round(Vector2 cell) { return FunctionLibrary::Round(cell); }

bool BallController::CheckIsInsideGrid() const
{
    const Vector2 position = LocalPosition();
    const int column = Truncated(position.x);
    const int row = Truncated(position.y);
    // Rows 0 and 1 count as outside, which is what sends a ball just above the racket to
    // EdgeStepOf.
    return column >= 0 && column < BallSetup::boardWidth && row >= BallSetup::firstLayoutRow && row < BallSetup::boardHeight;
}

void BallController::Move()
{
    // Two step routines at once would move the ball twice per beat.
    StopMoving();
    moveRoutine = StartRoutine(MoveProcess());
}

void BallController::StopMoving()
{
    if (moveRoutine.IsRunning())
        StopRoutine(moveRoutine);
    moveRoutine = {};
}

Routine BallController::MoveProcess()
{
    for (;;) {
        BallGameManager* manager = Manager();
        if (manager == nullptr || direction == BallDirection::Idle)
            co_return;
        directionOffset = StepOf(direction);
        Translate(directionOffset);
        if (CheckIsInsideGrid()) {
            // The pace is read afresh for each wait, so a change of timeMoveBall takes effect from
            // the next wait.
            co_await WaitSeconds(manager->timeMoveBall);
            if (!RunCollisions(3))
                co_return;
            continue;
        }

        const Vector2 position = LocalPosition();
        const EdgeStep edge = EdgeStepOf(direction, Truncated(position.x), Truncated(position.y), manager->ScoresAtTop());
        if (edge.kind == EdgeKind::Stop)
            co_return;
        if (edge.kind == EdgeKind::LeaveAtTop) {
            manager->HasScore();
            co_return;
        }
        if (edge.kind == EdgeKind::Bounce) {
            AudioManager::Instance().PlayRotate();
            // The step out and the step back happen without a wait between them. directionOffset
            // keeps the arriving step, because RunCollisions may have to reverse it.
            const BallDirection arrived = direction;
            Translate(directionOffset * -1.0f);
            direction = edge.next;
            if (!RunCollisions(1))
                co_return;
            // Dots that stay can hold a ball between themselves and the edge, bouncing to and fro
            // within one frame for ever: it goes back the way it came, on its pace.
            if (manager->DotsStay() && NextStepLeavesSideways()) {
                // For example, a ball arriving TopRight at the right wall bounces to TopLeft; if a
                // dot turns it TopRight again, it would leave once more, so it is sent BottomLeft.
                direction = DirectionOf(StepOf(arrived) * -1.0f);
                co_await WaitSeconds(manager->timeMoveBall);
            }
            continue;
        }

        // On row 1 above the racket. A ball turned downwards here takes the racket test again
        // where it stands, rather than stepping onto row 0 and stopping there.
        for (;;) {
            // The outcome is settled before the wait, from where the racket stands now, and
            // applied after it.
            const BallGameManager::RacketOutcome outcome = manager->RacketTest(direction, Truncated(LocalPosition().x));
            // A moving racket can still catch the ball during this wait, which stops the routine.
            co_await WaitSeconds(manager->timeMoveBall);
            if (!outcome.hit) {
                Translate(outcome.finalMove);
                co_await WaitSeconds(manager->timeMoveBall * 0.5f);
                manager->RacketMissBall();
                co_return;
            }
            direction = outcome.newDirection;
            if (!RunCollisions(1))
                co_return;
            if (Truncated(LocalPosition().y) != racketRow || !IsDownwards(direction))
                break;
            // No step is taken here, but RunCollisions reverses directionOffset when the ball
            // stays blocked, so it has to match the new direction.
            directionOffset = StepOf(direction);
        }
    }
}

bool BallController::RunCollisions(int calls)
{
    // The first `calls` passes run regardless and later ones only while a dot is in the way: with
    // calls at 3 there are three passes and perhaps a fourth.
    for (int call = 0; call < maxCollisionCalls; ++call) {
        if (call >= calls && !FacesObstacle())
            return true;
        CheckCollisionVsObstacle();
        if (!IsAlive())
            return false;
    }
    // Still blocked after the last pass: the reverse of the last step leads back to where the ball
    // came from.
    if (FacesObstacle())
        direction = DirectionOf(directionOffset * -1.0f);
    return true;
}

bool BallController::FacesObstacle() const
{
    const BallGameManager* manager = Manager();
    if (manager == nullptr)
        return false;
    // A ball at (4, 10) heading TopRight looks at (5, 10), (4, 11) and (5, 11).
    const Vector2 cell = Round(LocalPosition());
    const Vector2 step = StepOf(direction);
    return manager->Lookup(cell + Vector2 { step.x, 0.0f }) != nullptr || manager->Lookup(cell + Vector2 { 0.0f, step.y }) != nullptr
        || manager->Lookup(cell + step) != nullptr;
}

bool BallController::NextStepLeavesSideways() const
{
    const float column = Round(LocalPosition() + StepOf(direction)).x;
    return column < 0.0f || column >= static_cast<float>(BallSetup::boardWidth);
}

void BallController::CheckCollisionVsObstacle()
{
    BallGameManager* manager = Manager();
    if (manager == nullptr)
        return;
    using D = BallDirection;
    using Test = bool (BallGameManager::*)(float, float);
    struct Rule {
        Test test;
        D next;
    };
    struct Section {
        D direction;
        Rule rules[4];
    };
    using M = BallGameManager;
    static constexpr Section sections[] {
        { D::TopRight,
            { { &M::CheckCollisionVsTopAndRight, D::BottomLeft }, { &M::CheckCollisionVsTop, D::BottomRight },
                { &M::CheckCollisionVsRight, D::TopLeft }, { &M::CheckCollisionVsTopRight, D::BottomLeft } } },
        { D::TopLeft,
            { { &M::CheckCollisionVsTopAndLeft, D::BottomRight }, { &M::CheckCollisionVsTop, D::BottomLeft },
                { &M::CheckCollisionVsLeft, D::TopRight }, { &M::CheckCollisionVsTopLeft, D::BottomRight } } },
        { D::BottomRight,
            { { &M::CheckCollisionVsBottomAndRight, D::TopLeft }, { &M::CheckCollisionVsBottom, D::TopRight },
                { &M::CheckCollisionVsRight, D::BottomLeft }, { &M::CheckCollisionVsBottomRight, D::TopLeft } } },
        { D::BottomLeft,
            { { &M::CheckCollisionVsBottomAndLeft, D::TopRight }, { &M::CheckCollisionVsBottom, D::TopLeft },
                { &M::CheckCollisionVsLeft, D::BottomRight }, { &M::CheckCollisionVsBottomLeft, D::TopRight } } },
    };
    // A turn into a later section is tested again in this same call, such as TopRight to
    // BottomRight; a turn into an earlier one, such as BottomRight to TopRight, waits for the next
    // call. This is why RunCollisions makes several passes.
    for (const Section& section : sections) {
        if (direction != section.direction)
            continue;
        // The order matters, since the first test that succeeds sets the new direction and ends
        // the section: the combined test goes before the single sides, and the diagonal comes
        // last.
        for (const Rule& rule : section.rules) {
            const Vector2 cell = LocalPosition();
            if (!(manager->*rule.test)(cell.x, cell.y))
                continue;
            // The last brick ends the level and removes the ball: nothing more of this step.
            if (!IsAlive())
                return;
            direction = rule.next;
            break;
        }
    }
}

} // namespace pixelora
