/*
 * Exercises the curl-based HTTP client against a local server that can misbehave, against files
 * and against addresses that cannot work. The first tests fetch directly and look at the answer
 * and the time taken. The last one puts the client under a running console and measures that
 * neither the frames nor quitting wait for the network. The time limits are generous multiples of
 * the expected times, so they catch blocking rather than measure speed.
 */
#include "CurlHttpClient.h"
#include "LocalHttpServer.h"
#include "ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pixelora::servicestest {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

HttpLimits ShortLimits()
{
    HttpLimits limits;
    limits.connectTimeout = milliseconds(1000);
    limits.totalTimeout = milliseconds(1500);
    return limits;
}

// Waits up to 10 s, well beyond the 1.5 s total limit, so a request that ignores its own timeout
// is reported as a failed wait. The client lives only as long as this call, and the answer is
// taken out before it goes.
HttpAnswer Fetch(const std::string& address, const HttpLimits& limits = ShortLimits())
{
    CurlHttpClient client;
    auto request = client.Get(address, limits);
    EXPECT_TRUE(request->WaitFor(milliseconds(10000))) << address;
    return request->TakeAnswer();
}

TEST(CurlHttpClientTest, ABodyFromAServerOrAFileArrives)
{
    LocalHttpServer server(LocalHttpServer::Behaviour::Answer, R"({"v": "3"})");
    const HttpAnswer fromServer = Fetch(server.Address());
    EXPECT_TRUE(fromServer.succeeded) << fromServer.error;
    EXPECT_EQ(fromServer.body, R"({"v": "3"})");

    const auto file = TestDirectory("record.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the client opens the file.
    std::ofstream(file) << R"({"g": ""})";
    const HttpAnswer fromFile = Fetch("file://" + file.string());
    EXPECT_TRUE(fromFile.succeeded) << fromFile.error;
    EXPECT_EQ(fromFile.body, R"({"g": ""})");
    std::filesystem::remove(file);
}

TEST(CurlHttpClientTest, AFailingServerOrAddressFailsTheRequestWithinItsTimeout)
{
    struct Case {
        LocalHttpServer::Behaviour behaviour;
        const char* error;
    };
    for (const Case& test : { Case { LocalHttpServer::Behaviour::NotFound, "status 404" },
             Case { LocalHttpServer::Behaviour::Huge, "longer than 64 KiB" },
             Case { LocalHttpServer::Behaviour::Silent, "" }, Case { LocalHttpServer::Behaviour::Trickle, "" } }) {
        LocalHttpServer server(test.behaviour);
        const auto start = Clock::now();
        const HttpAnswer answer = Fetch(server.Address());
        EXPECT_FALSE(answer.succeeded) << static_cast<int>(test.behaviour);
        EXPECT_NE(answer.error.find(test.error), std::string::npos) << answer.error;
        EXPECT_LT(Clock::now() - start, milliseconds(5000)) << answer.error;
    }
    // These need no server: a file that does not exist and two schemes other than the HTTP and
    // file addresses used above. Each must give a failed answer with an error text, not a crash or
    // an empty result.
    for (const char* address : { "file:///nonexistent/pixelora.json", "ftp://127.0.0.1/x", "gopher://127.0.0.1/" }) {
        const HttpAnswer answer = Fetch(address);
        EXPECT_FALSE(answer.succeeded) << address;
        EXPECT_FALSE(answer.error.empty()) << address;
    }
}

TEST(CurlHttpClientTest, DestroyingARequestInFlightReturnsAtOnce)
{
    LocalHttpServer server(LocalHttpServer::Behaviour::Silent);
    CurlHttpClient client;
    HttpLimits limits;
    auto request = client.Get(server.Address(), limits);
    // The wait must run out, which proves that the request is still in flight when it is destroyed
    // below.
    EXPECT_FALSE(request->WaitFor(milliseconds(200)));
    const auto start = Clock::now();
    request.reset();
    EXPECT_LT(Clock::now() - start, milliseconds(500));
}

// The window's case: the frames go on while the record is slow, nothing changes, and quitting
// does not wait for the server.
TEST(CurlHttpClientTest, TheFramesNeverWaitForASlowRecordAndQuitReturnsAtOnce)
{
    for (const auto behaviour : { LocalHttpServer::Behaviour::Trickle, LocalHttpServer::Behaviour::Silent,
             LocalHttpServer::Behaviour::NotFound, LocalHttpServer::Behaviour::Huge }) {
        // Declaration order matters: the console is destroyed before the client it points to, and
        // the client before the server.
        LocalHttpServer server(behaviour);
        CurlHttpClient client;
        ServicesConsole run("slow", &client);
        run.Start({ { "remoteVersionAddress", server.Address() }, { "versionCodeOnDevice", "10" } });
        // The clock starts after Start, so only the 120 frames are measured. Trickle and Silent
        // are still unfinished then, while NotFound and Huge can fail during those frames; in
        // either case no notice may open and the version code must stay 0.
        const auto start = Clock::now();
        run.Frames(120);
        EXPECT_LT(Clock::now() - start, milliseconds(1000)) << "the frames waited for the record";
        EXPECT_FALSE(run.Shown("notificationMenu"));
        EXPECT_EQ(SaveManager::versionCode, 0);
        const auto quit = Clock::now();
        run.console->AppQuit();
        // Destroying the console is timed along with AppQuit, since a request still open could
        // hold up either step.
        run.console.reset();
        EXPECT_LT(Clock::now() - quit, milliseconds(500)) << "quit waited for the record";
    }
}

} // namespace
} // namespace pixelora::servicestest
