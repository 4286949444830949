/*
 * Sends sign-ins, score posts and leaderboard screens to one current service. Requests that get an
 * answer wrap their handler with OnFrameLoop, which queues it for Update, so the handlers run on
 * the frame loop. Showing a leaderboard while signed out remembers the board and signs in;
 * OnSignInAnswer then posts the scores and opens it. The sign-out count, the signing-in flag and
 * the remembered board decide whether an answer still counts and what follows it.
 */
#include "services/ServicesManager.h"

#include "platform/Log.h"
#include "platform/Platform.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "screen/IntroductionMenu.h"
#include "screen/UITree.h"

#include <array>

namespace pixelora {

namespace {

// Games count from 1, so the order of this list is the game numbering: game 7 reads index 6, the
// brick breaker score. A game outside 1 to leaderboardCount would index outside the array.
std::int32_t HighScoreOfGame(int game)
{
    const std::array<std::int32_t, GPGSIds::leaderboardCount> scores { SaveManager::highScoreTetris,
        SaveManager::highScoreTank, SaveManager::highScoreRacing, SaveManager::highScoreSnake,
        SaveManager::highScoreSupplementShooting, SaveManager::highScoreShootingPlayers,
        SaveManager::highScoreBrickBreaker, SaveManager::highScoreFrog, SaveManager::highScoreMatchThree,
        SaveManager::highScoreTetrisTwo, SaveManager::highScoreTetrisThree, SaveManager::highScoreTetrisFour,
        SaveManager::highScoreTetrisFive, SaveManager::highScoreTetrisSix, SaveManager::highScoreRacingTwo,
        SaveManager::highScorePingPong, SaveManager::highScoreRacingThree, SaveManager::highScoreSnakeTwo,
        SaveManager::highScoreTetrisSeven };
    return scores[static_cast<std::size_t>(game - 1)];
}

void SetShown(UIElement* element, bool shown)
{
    if (element != nullptr)
        element->SetShown(shown);
}

} // namespace

ServicesManager::ServicesManager()
    : Object("ServicesManager")
    , m_ids(GPGSIds::FromConfig())
{
    EnableUpdate();
    if (GameService* online = Platform::Current().gameService)
        m_service = online;
    // With no UI tree the buttons and m_menu stay null; SetShown and the LeaderboardMenuBack
    // operation allow for that.
    if (const UITree* tree = UITree::CurrentOrNull()) {
        SignInBtn = tree->FindButton("SignInBtn");
        SignOutBtn = tree->FindButton("SignOutBtn");
        m_menu = std::make_unique<LeaderboardMenu>(*tree, m_ids,
            [this](const std::string& leaderboardId) { return m_local.BestScore(leaderboardId); });
        m_local.SetScreenOpener([this](const std::string& leaderboardId) { m_menu->Show(leaderboardId); });
    }
}

void ServicesManager::BindOperations(UITree& tree)
{
    tree.Bind("ShowAllLeaderBoards", [this] { ShowLeaderBoard(0); });
    tree.Bind("ShowLeaderBoard", [this] { ShowLeaderBoard(1); });
    tree.Bind("SignInGooglePlayServices", [this] { SignInGooglePlayServices(); });
    tree.Bind("SignOutGooglePlayServices", [this] { SignOutGooglePlayServices(); });
    tree.Bind("LeaderboardMenuBack", [this] {
        if (m_menu != nullptr)
            m_menu->Back();
        else
            GUIManager::Instance().BackSelectGameMenu();
    });
}

void ServicesManager::SetService(GameService* service)
{
    m_service = service != nullptr ? service : &m_local;
    // Whatever the old service still answers belongs to a sign-in that is over.
    ++m_signOuts;
    m_signingIn = false;
    m_requestedBoard.reset();
}

void ServicesManager::Start()
{
    if (SaveManager::loggedPlayService == 1)
        SignInGooglePlayServices();
}

void ServicesManager::Update() { m_answers->RunAnswersBefore(World::Current().Clock().FrameCount()); }

std::uint64_t ServicesManager::FramesUntilUpdateActs() const
{
    // An answer pushed by another thread while the window sleeps is taken when it wakes next.
    return m_answers->Waiting() ? 1 : noFrameSoon;
}

GameService::Answer ServicesManager::OnFrameLoop(std::function<void(bool)> handler)
{
    // Taken when the request is made, not when it is answered: a service that answers within the
    // call in frame 100 has its handler run in frame 101.
    const std::uint64_t askedInFrame = World::Current().Clock().FrameCount();
    // Held weakly, so an answer that comes after the manager is gone finds no queue and is
    // dropped, and a handler that captured the manager does not run.
    std::weak_ptr<ServiceAnswerQueue> queue = m_answers;
    return [queue, askedInFrame, handler = std::move(handler)](bool success) {
        if (auto answers = queue.lock())
            answers->Push(askedInFrame, [handler, success] { handler(success); });
    };
}

void ServicesManager::SignInGooglePlayServices()
{
    // Set before BeginSignIn may return early, so a leaderboard's sign-in already under way is
    // announced too.
    m_announceSignIn = true;
    BeginSignIn();
}

// One sign-in at a time: a second request while one is under way waits for its answer.
void ServicesManager::BeginSignIn()
{
    if (m_signingIn)
        return;
    m_signingIn = true;
    // The answer carries this copy: asked at count 2, it is ignored once a sign-out or SetService
    // has made the count 3.
    const int signOutsWhenAsked = m_signOuts;
    m_service->Activate();
    m_service->Authenticate(
        OnFrameLoop([this, signOutsWhenAsked](bool success) { OnSignInAnswer(signOutsWhenAsked, success); }));
}

void ServicesManager::OnSignInAnswer(int signOutsWhenAsked, bool success)
{
    // Returns before touching the flags, which may by now belong to a newer sign-in.
    if (signOutsWhenAsked != m_signOuts)
        return;
    m_signingIn = false;
    const bool announce = m_announceSignIn;
    m_announceSignIn = false;
    // Taken and cleared before the outcome is known, so a failed sign-in leaves no board to pop up
    // after a later one.
    const std::optional<int> board = m_requestedBoard;
    m_requestedBoard.reset();
    // A service that says yes but has no player signed in has not signed anyone in.
    if (!success || !m_service->IsAuthenticated()) {
        Log::Write("Login failed for some reason");
        // loggedPlayService is left alone, so a player who was signed in before is tried again at
        // the next start.
        ShowSignedIn(false);
        return;
    }
    if (announce)
        Log::Write("You've successfully logged in");
    ShowSignedIn(true);
    SaveManager::loggedPlayService = 1;
    // Tests for a request, not for its value: board 0 is a valid one and means all leaderboards.
    if (board) {
        PostAllHighScoreToLeaderBoard();
        OpenLeaderBoard(*board);
    }
}

void ServicesManager::ShowSignedIn(bool signedIn)
{
    SetShown(SignOutBtn, signedIn);
    SetShown(SignInBtn, !signedIn);
}

void ServicesManager::SignOutGooglePlayServices()
{
    m_service->SignOut();
    SaveManager::loggedPlayService = 0;
    ShowSignedIn(false);
    ++m_signOuts;
    m_signingIn = false;
    m_announceSignIn = false;
    m_requestedBoard.reset();
}

void ServicesManager::PostHighScoreToLeaderBoard(std::int32_t hiScore, const std::string& leaderboardID)
{
    if (!m_service->IsAuthenticated())
        return;
    if (leaderboardID.empty()) {
        Log::Write("fail post hi score: no leaderboard identifier");
        return;
    }
    m_service->ReportScore(hiScore, leaderboardID,
        OnFrameLoop([](bool success) { Log::Write(success ? "post hi score sucess" : "fail post hi score"); }));
}

void ServicesManager::PostAllHighScoreToLeaderBoard()
{
    for (int game = 1; game <= GPGSIds::leaderboardCount; ++game)
        PostHighScoreToLeaderBoard(HighScoreOfGame(game), m_ids.LeaderboardOfGame(game));
}

void ServicesManager::ShowLeaderBoard(int leaderBoardType)
{
    if (m_service->IsAuthenticated()) {
        PostAllHighScoreToLeaderBoard();
        OpenLeaderBoard(leaderBoardType);
        return;
    }
    // Set before BeginSignIn, which does nothing while a sign-in is under way: the answer to that
    // one then opens this board.
    m_requestedBoard = leaderBoardType;
    BeginSignIn();
}

void ServicesManager::OpenLeaderBoard(int leaderBoardType)
{
    if (leaderBoardType == 0) {
        m_service->ShowAllLeaderboards();
        return;
    }
    // The type only tells 0 from the rest; the board comes from the introduction menu, and an
    // identifier that matches no game falls back to the full list.
    const IntroductionMenu* introduction = IntroductionMenu::InstanceIfAlive();
    const std::string leaderboardId = introduction != nullptr ? introduction->GetGPGSIds() : std::string();
    if (m_ids.GameOfLeaderboard(leaderboardId) == 0) {
        Log::Write("No leaderboard \"" + leaderboardId + "\" for the selected game; showing all leaderboards");
        m_service->ShowAllLeaderboards();
        return;
    }
    m_service->ShowLeaderboard(leaderboardId);
}

} // namespace pixelora
