/*
 * Builds a whole console in a temporary directory and plugs fakes and recorders into
 * Platform::Current(), the shared place the game takes its platform services from. A test
 * constructs ServicesConsole with the fakes it needs, calls Start, steers the game by Click, Tap
 * and Frames, and reads menus, texts and what the fakes recorded. The fakes passed in are not
 * owned, so they must outlive the console. As Platform::Current() is shared, only one
 * ServicesConsole can live at a time.
 */
#pragma once

#include "../support/ConsoleSteps.h"
#include "console/Console.h"
#include "core/World.h"
#include "platform/GameService.h"
#include "platform/HeadlessVibrator.h"
#include "platform/HttpClient.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/ShareSheet.h"
#include "save/SaveManager.h"
#include "screen/UITree.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pixelora::servicestest {

// Only builds the path. The process id keeps test processes running side by side apart; within one
// process the same purpose gives the same directory.
inline std::filesystem::path TestDirectory(const std::string& purpose)
{
    return std::filesystem::temp_directory_path() / ("pixelora-services-" + purpose + "-" + std::to_string(getpid()));
}

// A remote record that is there the moment it is asked for, or when the test says.
class FakeHttpClient final : public HttpClient {
public:
    // Owned by the client and the request together, so Answer() reaches a request the game already
    // holds, and either side may go first.
    struct Shared {
        bool done { false };
        HttpAnswer answer;
    };

    class Request final : public HttpRequest {
    public:
        explicit Request(std::shared_ptr<Shared> shared)
            : m_shared(std::move(shared))
        {
        }
        bool IsDone() const override { return m_shared->done; }
        // Returns at once instead of waiting: a record held back looks like a time that ran out
        // and costs the test no time.
        bool WaitFor(std::chrono::milliseconds) override { return m_shared->done; }
        HttpAnswer TakeAnswer() override { return std::move(m_shared->answer); }

    private:
        std::shared_ptr<Shared> m_shared;
    };

    std::unique_ptr<HttpRequest> Get(const std::string& address, const HttpLimits& limits) override
    {
        addresses.push_back(address);
        lastLimits = limits;
        m_shared = std::make_shared<Shared>();
        // Copied when asked, so a later change of `next` reaches only later requests.
        m_shared->answer = next;
        m_shared->done = answerAtOnce;
        return std::make_unique<Request>(m_shared);
    }
    // Lets the request asked last finish.
    void Answer() { m_shared->done = true; }

    static HttpAnswer Body(std::string body) { return { true, std::move(body), {} }; }

    HttpAnswer next { Body("{}") };
    bool answerAtOnce { true };
    std::vector<std::string> addresses;
    HttpLimits lastLimits;

private:
    std::shared_ptr<Shared> m_shared;
};

// A game service whose answers the test gives, when and how it likes.
class FakeGameService final : public GameService {
public:
    void Activate() override { ++activations; }
    void Authenticate(Answer answer) override { pendingSignIns.push_back(std::move(answer)); }
    bool IsAuthenticated() const override { return authenticated; }
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Answer answer) override
    {
        reports.emplace_back(leaderboardId, score);
        answer(reportsSucceed);
    }
    void ShowAllLeaderboards() override { screens.emplace_back("all"); }
    void ShowLeaderboard(const std::string& leaderboardId) override { screens.push_back(leaderboardId); }
    void SignOut() override { authenticated = false; }

    // Answers the oldest sign-in still waiting.
    void AnswerSignIn(bool success, bool nowAuthenticated)
    {
        // Set before the callback runs, which may ask IsAuthenticated.
        authenticated = nowAuthenticated;
        // Taken out of the list before it is called, so an answer that signs in again can add to
        // the list. At least one sign-in must be waiting.
        Answer answer = std::move(pendingSignIns.front());
        pendingSignIns.erase(pendingSignIns.begin());
        answer(success);
    }

    int activations { 0 };
    bool authenticated { false };
    bool reportsSucceed { true };
    std::vector<Answer> pendingSignIns;
    std::vector<std::pair<std::string, std::int64_t>> reports;
    std::vector<std::string> screens;
};

// The whole console in a data directory of its own; Restart() is the next start of the game.
struct ServicesConsole {
    std::filesystem::path directory;
    HeadlessVibrator vibrator;
    RecordingLinkOpener links;
    RecordingShareSheet share;
    std::unique_ptr<Console> console;

    explicit ServicesConsole(const std::string& purpose, HttpClient* http = nullptr, GameService* service = nullptr)
        : directory(TestDirectory(purpose))
    {
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        Platform::Current() = Platform {};
        Platform::Current().vibrator = &vibrator;
        Platform::Current().links = &links;
        Platform::Current().share = &share;
        Platform::Current().http = http;
        Platform::Current().gameService = service;
    }
    ~ServicesConsole()
    {
        // The console goes while its platform services and directory still exist; then the
        // Platform lets go of the pointers to this object's members.
        console.reset();
        Platform::Current() = Platform {};
        std::filesystem::remove_all(directory);
    }

    void Start(std::vector<std::pair<std::string, std::string>> settings = {})
    {
        // Assigning alone would build the new console while the old one still lives; this way
        // there are never two at once.
        console.reset();
        ConsoleOptions options;
        options.dataDirectory = directory;
        options.settings = std::move(settings);
        console = std::make_unique<Console>(options);
    }
    // Quits (which saves) and starts again with the same data directory.
    void Restart(std::vector<std::pair<std::string, std::string>> settings = {})
    {
        console->AppQuit();
        Start(std::move(settings));
    }
    void Frames(int count) { testing::RunFrames(*console, count); }
    void Click(const std::string& name) { testing::ClickAndRun(*console, name); }
    void Tap(const std::string& button) { testing::TapAndRun(*console, button); }
    bool Shown(const std::string& name) const { return console->Ui().Get(name).IsShown(); }
    // The element's own state: after a restart the sign-out button counts as shown although the
    // settings are not open.
    bool ShownSelf(const std::string& name) const { return console->Ui().Get(name).ShownSelf(); }
    std::string Text(const std::string& name) const { return console->Ui().Get(name).Text(); }
};

inline long CountLines(const std::vector<std::string>& lines, const std::string& line)
{
    return std::count(lines.begin(), lines.end(), line);
}

inline bool HasLineContaining(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(), [&part](const std::string& line) { return line.find(part) != std::string::npos; });
}

} // namespace pixelora::servicestest
