/*
 * Plays whole scripted games through RunSim and judges them by the text they print: the version
 * record taken up in frame 60, the share and link lines in the log, and a server that stays
 * silent. Settings go in as "--set" pairs, and the script's "dump" commands put the state into the
 * output. A test first asserts the exit status, since the output of a failed run proves nothing.
 */
#include "../support/SimRun.h"
#include "LocalHttpServer.h"
#include "ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pixelora::servicestest {
namespace {

using testing::RunSim;
using testing::SimResult;

struct RecordFile {
    std::filesystem::path path { TestDirectory("sim-record.json") };
    // The unnamed stream closes at the end of the statement, so the whole record is on disk before
    // the simulator can be started.
    explicit RecordFile(const std::string& record) { std::ofstream(path) << record; }
    ~RecordFile() { std::filesystem::remove(path); }
    std::string Address() const { return "file://" + path.string(); }
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(RemoteRecordSimTest, TheRecordIsHandedOverInFrameSixtyTheSameWayInEveryRun)
{
    const RecordFile record(R"({"v": "12", "g": "https://gifts.test/pixelora"})");
    const std::vector<std::string> arguments { "--set", "remoteVersionAddress=" + record.Address(), "--set",
        "versionCodeOnDevice=10" };
    const std::string script = "frames 59\ndump ui\nframes 1\ndump ui\ndump save\n"
                               "click notificationMenuBack\nframes 1\ntap exit\nclick giftBtn\nframes 1\ndump log\n";
    const SimResult first = RunSim(script, arguments);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(RunSim(script, arguments).out, first.out);
    const std::vector<std::string> lines = Lines(first.out);
    const auto atFrame60 = std::find(lines.begin(), lines.end(), "notificationMenu shown");
    ASSERT_NE(atFrame60, lines.end());
    // The first dump must be the hidden one. Had the menu come up by frame 59, the search would
    // have stopped inside that dump and the count would be 0.
    EXPECT_EQ(std::count(lines.begin(), atFrame60, "notificationMenu hidden"), 1) << "not hidden up to frame 59";
    // The saved code rises only to the device's 10, not to the record's 12.
    EXPECT_EQ(CountLines(lines, "versionCode=10"), 1);
    EXPECT_EQ(CountLines(lines, "link https://gifts.test/pixelora"), 1);
}

TEST(RemoteRecordSimTest, TheShareAndEveryLinkAreLogged)
{
    const SimResult result = RunSim("frames 1\ntap settings\nclick ShareLink\nframes 1\nclick settingMenuBack\n"
                                    "tap exit\nclick MoreGames\nframes 1\ndump log\ndump sounds\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // The doubled backslashes match a backslash and an n in the log, so the share text stays on
    // one line.
    EXPECT_EQ(CountLines(lines,
                  "share Let's play with me this Pixelora: \\n\\nhttps://play.google.com/store/apps/details?id=com.pixelora"),
        1)
        << result.out;
    EXPECT_EQ(CountLines(lines, "link https://play.google.com/store/apps/dev?id=pixelora"), 1) << result.out;
    EXPECT_TRUE(HasLineContaining(lines, "ClickButton")) << "the share button clicks";
}

TEST(RemoteRecordSimTest, ASilentServerHoldsFrameSixtyNoLongerThanTheTimeout)
{
    LocalHttpServer server(LocalHttpServer::Behaviour::Silent);
    const auto start = std::chrono::steady_clock::now();
    const SimResult result = RunSim("frames 120\ndump log\ndump save\n",
        { "--set", "remoteVersionAddress=" + server.Address(), "--set", "remoteVersionTimeout=1" });
    ASSERT_EQ(result.status, 0) << result.err;
    // One second of timeout plus the run's own time has to fit in four seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4000));
    EXPECT_NE(result.out.find("Remote version record: "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("versionCode=0"), std::string::npos);
}

} // namespace
} // namespace pixelora::servicestest
