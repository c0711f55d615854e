/*
 * Checks addresses, downloads, HTTP requests and WebSockets, with a local server as the peer. Work
 * is started first and reported later, when Pollable::settleAll or the stepped clock drives it, so
 * a test starts something, often checks that nothing has been reported yet, and then settles and
 * reads the outcome. Downloads report through the callbacks of the fixture into outcomes, sockets
 * through a recorder into its events. Time limits follow the stepped clock.
 */
#include "Engine/Net/Downloader.h"
#include "Engine/Net/Url.h"
#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/HttpEndpoint.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Engine/SocketRecorder.h"
#include "Tests/Support/Engine/SteppedClock.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using namespace std::string_literals;
using support::SocketRecorder;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

TEST(Url, SplitsAnAddress)
{
    // Joins the parts into one line; a port of 0 means that the address named none.
    const auto describe = [](std::string_view text) {
        const auto url = Url::parse(text);
        return url ? fmt::format("{} {} {} {} {}", url->scheme, url->host, url->port.value_or(0), url->target,
                                 url->isLoopback() ? "here" : "away")
                   : "refused";
    };
    // Scheme and host come out in lower case, and the fragment is dropped.
    EXPECT_EQ(describe("WS://Game.Example:443/ws?a=b:c#top"), "ws game.example 443 /ws?a=b:c away");
    // A query without a path gets a / in front of it.
    EXPECT_EQ(describe("http://127.0.0.1?q"), "http 127.0.0.1 0 /?q here");
    // A name that merely starts with 127 is not this machine.
    EXPECT_EQ(describe("http://127.example/"), "http 127.example 0 / away");
    EXPECT_EQ(describe("ws://[::1]:80"), "ws ::1 80 / here");
    // Among these are a port above 65535, one with a letter in it, a user name and line breaks.
    for (const char* text :
         {"", "host/ws", "ws://", "ws://a:", "ws://a:65536", "ws://a:8x", "ws://u@a", "ws://a/\r\n"}) {
        EXPECT_EQ(describe(text), "refused") << text;
    }
    // The encoding goes byte by byte, so the two UTF-8 bytes of é become %C3%A9.
    EXPECT_EQ(percentEncode("a-Z_0.~ &=/é"), "a-Z_0.~%20%26%3D%2F%C3%A9");
}

struct NetTest : testing::Test {
    NetTest()
    {
        downloader->onSuccess = [this](const DownloadTask& task) { outcomes.push_back(task.identifier + " done"); };
        downloader->onFailure = [this](const DownloadTask& task, std::string_view) {
            outcomes.push_back(task.identifier + " failed");
        };
    }
    // The body of a destructor runs before the members are destroyed, so the log can still be read
    // here.
    ~NetTest() override { EXPECT_THAT(log.problems, Each(Not(HasSubstr("did not arrive")))); }

    // The endpoint is a temporary that is gone when the expression ends, which leaves a port where
    // nobody listens.
    static std::string closedPort() { return fmt::format("127.0.0.1:{}", support::HttpEndpoint().port()); }

    support::SteppedClock time;
    support::LogCapture log;
    support::TempFolder folder;
    support::HttpEndpoint web;
    std::string target = folder.write("picture.jpg", "old");
    std::unique_ptr<Downloader> downloader = std::make_unique<Downloader>();
    std::vector<std::string> outcomes;
};

TEST_F(NetTest, ADownloadArrivesBeforeTimeMovesButNeverInsideTheStartingCall)
{
    // The null byte at the end shows that the body is stored by its length and not as a C string.
    const std::string picture = std::string(3'000'000, 'p') + '\0';
    web.answers["/moved"] = {.status = 302, .headers = "Location: /picture\r\n"};
    web.answers["/picture"] = {.body = picture};

    downloader->start({web.url("/moved"), target, "picture"});
    EXPECT_THAT(outcomes, IsEmpty());
    // Carries the transfer through the redirect to its end while the stepped clock stands still.
    Pollable::settleAll();

    EXPECT_THAT(outcomes, ElementsAre("picture done"));
    // Compared inside EXPECT_TRUE, so that a mismatch does not print megabytes.
    EXPECT_TRUE(files().read(target) == picture);
}

TEST_F(NetTest, AFailedDownloadLeavesTheOldFile)
{
    // The file exists and can be read, so the download must fail because of the scheme, both when
    // asked for directly and when a redirect leads there.
    const std::string secret = "file://localhost" + folder.write("secret", "secret");
    web.answers["/sneaky"] = {.status = 302, .headers = "Location: " + secret + "\r\n"};
    web.answers["/loop"] = {.status = 302, .headers = "Location: /loop\r\n"};

    for (const std::string& url :
         {web.url("/missing"), web.url("/sneaky"), web.url("/loop"), secret, "http://" + closedPort(), "nonsense"s}) {
        outcomes.clear();
        // The address serves as the identifier too, so the outcome names the case. Even
        // "nonsense", which could be refused at once, is reported only after start has returned.
        downloader->start({url, target, url});
        EXPECT_THAT(outcomes, IsEmpty());
        Pollable::settleAll();
        EXPECT_THAT(outcomes, ElementsAre(url + " failed"));
        EXPECT_EQ(files().read(target), "old");
    }
}

TEST_F(NetTest, ADownloadThatCannotBeStoredFails)
{
    web.answers["/"] = {.body = "new"};
    // The target is a file, so nothing can be stored at a path below it.
    downloader->start({web.url(), target + "/below-a-file", "picture"});
    Pollable::settleAll();
    EXPECT_THAT(outcomes, ElementsAre("picture failed"));
}

TEST_F(NetTest, ACallbackMayDestroyTheDownloader)
{
    downloader->onFailure = [this](const DownloadTask& task, std::string_view) {
        // The callback goes on using its captured this and the task after the reset, so both the
        // callback and the task must stay alive until it returns. The other two downloads end with
        // the downloader and are not reported.
        downloader.reset();
        outcomes.push_back(task.identifier);
    };
    downloader->start({"nonsense", target, "first"});
    downloader->start({"nonsense", target, "second"});
    downloader->start({web.url(), target, "third"});
    Pollable::settleAll();
    EXPECT_THAT(outcomes, ElementsAre("first"));
}

TEST_F(NetTest, APostCarriesItsBodyAndAResponseIsBounded)
{
    web.answers["/stats/s"] = {.status = 503, .body = "later"};
    HttpClient client;
    HttpResponse whole;
    HttpResponse bounded;
    // A body makes the request a POST; the one below has none and is a GET. Settling in between
    // fixes their order in web.requests.
    client.send({.url = web.url("/stats/s"), .body = "p=a,b|c\0d"s}, [&](const HttpResponse& got) { whole = got; });
    Pollable::settleAll();
    // The five bytes of "later" exceed the limit of 4, so the response is dropped whole: status 0
    // and no body.
    client.send({.url = web.url("/stats/s"), .sizeLimit = 4}, [&](const HttpResponse& got) { bounded = got; });
    Pollable::settleAll();

    EXPECT_THAT(
        web.requests,
        ElementsAre(testing::FieldsAre("POST", "/stats/s", "p=a,b|c\0d"s), testing::FieldsAre("GET", "/stats/s", "")));
    // An error status still delivers its body, together with an error text.
    EXPECT_THAT(whole, testing::FieldsAre(503, "later", HasSubstr("503")));
    EXPECT_THAT(bounded, testing::FieldsAre(0, "", HasSubstr("too large")));
}

TEST_F(NetTest, ASilentPeerHoldsUpNoFrameAndTimesOutOnTheGamesClock)
{
    web.setSilent(true);
    downloader->start({web.url(), target, "picture"});
    const SocketRecorder line(fmt::format("ws://127.0.0.1:{}/ws", web.port()));

    // The steps add up to 19, 29 and 30: the socket gives up between the first two and the
    // download at the third, both counted from the same start.
    time.pass(19);
    EXPECT_THAT(line.events, IsEmpty());
    time.pass(10);
    EXPECT_THAT(line.events, ElementsAre("timed out", "close"));
    EXPECT_THAT(outcomes, IsEmpty());
    time.pass(1);
    EXPECT_THAT(outcomes, ElementsAre("picture failed"));
}

TEST_F(NetTest, AWebSocketThatCannotConnectReportsAnErrorAndThenTheClose)
{
    // The flag tells whether the address is accepted at once. The last one is refused for its
    // scheme, yet its failure is reported later like the others.
    const std::pair<std::string, bool> cases[] = {{fmt::format("ws://localhost:{}/not-a-socket", web.port()), true},
                                                  {"ws://" + closedPort(), true},
                                                  {web.url(), false}};
    for (const auto& [url, isWellFormed] : cases) {
        const SocketRecorder line(url);
        EXPECT_EQ(line.accepted, isWellFormed) << url;
        EXPECT_THAT(line.events, IsEmpty()) << url;
        Pollable::settleAll();
        EXPECT_THAT(line.events, ElementsAre("failed", "close")) << url;
    }
    // Just the first case got as far as a request to the server.
    EXPECT_EQ(web.requests.size(), 1);
}

} // namespace
} // namespace engine
