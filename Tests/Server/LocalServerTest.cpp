/*
 * Runs the local server over real sockets, with three kinds of client. The fixture's recorders and
 * its HTTP client share one thread and a stepped clock with the server, so settleAll or a pass of
 * time moves the traffic. RawClient writes bytes by hand where a proper client would not
 * misbehave. The descriptor tests put the server into a child process with its own limit and steer
 * it through pipes. Coins serve as the usual proof that a message was handled: a new player has
 * 200, and a handled message adds one.
 */
#include "Server/Startup/LocalServer.h"

#include "Core/Values/JsonController.h"
#include "Engine/Graphics/Bitmap.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Storage/ZipReader.h"
#include "Server/Models/StandIns.h"
#include "Server/Network/Listener.h"
#include "Server/Storage/Configuration.h"
#include "Tests/Server/RouterFixture.h"
#include "Tests/Support/Engine/SocketRecorder.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <thread>
#include <tuple>
#include <utility>

namespace tavrun::server {
namespace {

using engine::Pollable;
using support::SocketRecorder;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;
using testing::StartsWith;
using Network = LocalServer::Network;

/// Real sockets on the stepped clock: nothing here waits, and one `settleAll` has to deliver everything.
struct LocalServerTest : testing::Test {
    // An empty answer from start() means success; otherwise it holds the reason as text.
    LocalServerTest() { EXPECT_EQ(server.start(), std::nullopt); }
    /// Traffic that was awaited in vain leaves a warning.
    ~LocalServerTest() override { EXPECT_THAT(log.problems, IsEmpty()); }

    SocketRecorder& connect()
    {
        SocketRecorder& client = clients.emplace_back(server.socketUrl());
        Pollable::settleAll();
        return client;
    }

    SocketRecorder& join(std::string_view device = "phone", std::string_view socialId = "")
    {
        // The join's answer is checked and the recorded events are cleared, so a test begins with
        // an open line and empty records.
        SocketRecorder& client = connect();
        client.socket->send(joinFrame(device, socialId, "", tokenOf(socialId)));
        Pollable::settleAll();
        EXPECT_THAT(heard(client), ElementsAre("JO"));
        client.events.clear();
        return client;
    }

    static std::vector<std::string> heard(SocketRecorder& client)
    {
        std::vector<std::string> described;
        // Taking the messages out leaves the list empty, so a second call reports only what has
        // come since.
        std::ranges::transform(std::exchange(client.messages, {}), std::back_inserter(described), describe);
        return described;
    }

    std::int64_t coins() { return server.players().identify("phone").value().coins; }

    /// What the object store answers for the path below its address.
    engine::HttpResponse fetch(const std::string& path)
    {
        engine::HttpResponse answer;
        // The callback writes into a local variable, so the answer has to arrive during settleAll,
        // before this method returns.
        storeClient.send({server.objectStoreUrl() + path}, [&](const engine::HttpResponse& got) { answer = got; });
        Pollable::settleAll();
        return answer;
    }

    const std::string oneCoin = frame("us", "MC", R"({"coins":1})");
    support::SteppedClock time;
    support::LogCapture log;
    support::TempFolder folder;
    // Declared after the clock, the log and the folder, so it is built once they exist and is gone
    // before they are.
    LocalServer server{{.dataFolder = folder.path()}};
    // A list, because tests keep references to earlier clients while new ones are added; a growing
    // vector would move them.
    std::list<SocketRecorder> clients;
    engine::HttpClient storeClient;
};

TEST_F(LocalServerTest, EverythingSentHasArrivedBeforeTimeMoves)
{
    SocketRecorder& client = join();
    for (int count = 0; count < 1000; ++count) {
        client.socket->send(oneCoin);
    }
    client.socket->send(frame("us", "ug"));
    // The first step makes the heartbeat due and the second lets its hold run out. The answer to
    // "ug" is expected before it and must already count the 1000 coins.
    for (const engine::Clock::Seconds step : {Router::kHeartbeatInterval, Router::kHeartbeatHold}) {
        time.pass(step.count());
    }
    EXPECT_THAT(heard(client), ElementsAre(HasSubstr(R"("coins":1200)"), "hb"));

    // The coin sent before the close still counts and the one after it does not: 1200 + 1 = 1201.
    client.socket->send(oneCoin);
    client.socket->close();
    client.socket->send(oneCoin);
    Pollable::settleAll();
    EXPECT_THAT(client.events, ElementsAre("close"));
    EXPECT_EQ(coins(), 1201);
}

TEST_F(LocalServerTest, AHeartbeatWaitsForTheNextFrameToTheLineOrItsHoldToRunOut)
{
    struct Case {
        std::string_view device;
        /// What the client does while the heartbeat waits.
        std::function<void(engine::WebSocket&)> meanwhile;
        std::vector<testing::Matcher<std::string>> heardAtOnce;
        std::vector<testing::Matcher<std::string>> heardAfterTheHold;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"alone", [](engine::WebSocket&) {}, {}, {"hb"}, {}},
        {"answered",
         [](engine::WebSocket& socket) { socket.send(frame("us", "ug")); },
         {"hb", StartsWith("us ")},
         {},
         {}},
        {"unanswered", [](engine::WebSocket& socket) { socket.send(frame("us", "nonsense")); }, {}, {"hb"}, {}},
        // Nothing may follow the server's answer to a close.
        {"closing", [](engine::WebSocket& socket) { socket.close(); }, {}, {}, {"close"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.device);
        SocketRecorder& client = join(test.device);
        // The heartbeat falls due here, but the server holds it back in case another frame can
        // carry it along.
        time.pass(Router::kHeartbeatInterval.count());
        test.meanwhile(*client.socket);
        // Lets the traffic through without using up the hold, so whatever is heard now came
        // because of the client's action.
        time.pass(0);
        EXPECT_THAT(heard(client), testing::ElementsAreArray(test.heardAtOnce));
        // Ends the hold. A heartbeat that already went out with an answer must not come a second
        // time, and a closed line gets none.
        time.pass(Router::kHeartbeatHold.count());
        EXPECT_THAT(heard(client), testing::ElementsAreArray(test.heardAfterTheHold));
        EXPECT_EQ(client.events, test.events);
    }
}

TEST_F(LocalServerTest, ClosingTheGameLetsTheLastMessagesArrive)
{
    SocketRecorder& client = join();
    // Hanging up on an unread heartbeat resets the connection, and the answer to "ug" finds it gone.
    for (const engine::Clock::Seconds step : {Router::kHeartbeatInterval, Router::kHeartbeatHold}) {
        // The server is polled alone, without settling the client, so the heartbeat reaches the
        // client's socket but is not read.
        engine::clock().advance(step);
        server.poll();
    }
    for (const std::string& last : {frame("us", "ug"), oneCoin, oneCoin, oneCoin}) {
        client.socket->send(last);
    }
    client.socket.reset();
    // The client is already gone, so the stop itself has to take in what was sent before.
    server.stop();

    LocalServer nextRun({.dataFolder = folder.path()});
    // A new server on the same folder reads the stored records: 200 plus the three coins. The
    // connection that broke under the "ug" answer did not cost them.
    EXPECT_EQ(nextRun.players().identify("phone").value().coins, 203);
}

TEST_F(LocalServerTest, ItComesBackOnTheSamePortAfterAStopOrACut)
{
    // A stop ends the server itself while a cut leaves it running without a network. The client
    // has to see the same events in both cases.
    const std::function<void()> outages[] = {[&] { server.stop(); }, [&] { server.setNetwork(Network::Cut); }};
    const std::uint16_t port = server.port();
    for (const auto& outage : outages) {
        SocketRecorder& client = join();
        client.socket->send(oneCoin);
        outage();
        Pollable::settleAll();
        EXPECT_THAT(client.events, ElementsAre("lost", "close"));
        // A new client fails during the outage too, with "failed" where an established one reports
        // "lost".
        EXPECT_THAT(connect().events, ElementsAre("failed", "close"));

        // The same two calls end either outage, so start() must also report success for a server
        // that was merely cut.
        server.setNetwork(Network::Whole);
        ASSERT_EQ(server.start(), std::nullopt);
        EXPECT_EQ(server.port(), port);
    }
    join();
    // One coin was sent just before each of the two outages, and neither was lost.
    EXPECT_EQ(coins(), 202);
}

TEST_F(LocalServerTest, ASilentLineHoldsUpNoFrameAndRecovers)
{
    SocketRecorder& client = join();
    server.setNetwork(Network::Silent);
    client.socket->send(frame("us", "ug"));
    SocketRecorder& latecomer = connect();
    // Long enough for a heartbeat to come due, yet short of the twenty seconds of silence after
    // which a line is cut.
    time.pass(15);
    EXPECT_THAT(heard(client), IsEmpty());
    EXPECT_THAT(latecomer.events, IsEmpty());

    server.setNetwork(Network::Whole);
    Pollable::settleAll();
    // What was held up arrives in one go, the heartbeat ahead of the answer to "ug".
    EXPECT_THAT(heard(client), ElementsAre("hb", StartsWith("us UR")));
    EXPECT_THAT(latecomer.events, ElementsAre("open"));
}

TEST_F(LocalServerTest, ARefusedLineHearsWhyBeforeItCloses)
{
    SocketRecorder& phone = join("phone", "ann");
    join("tablet", "ann");
    // The second device signs in with the same social id, which pushes out the first. The notice
    // has to be delivered before the connection closes.
    EXPECT_THAT(heard(phone), ElementsAre("cr"));
    EXPECT_THAT(phone.events, ElementsAre("close"));
}

TEST_F(LocalServerTest, AnOversizedMessageClosesOnlyItsConnection)
{
    SocketRecorder& bystander = join("tablet");
    SocketRecorder& client = join();
    // The padding alone reaches the listener's limit, so the whole frame exceeds it. The unchanged
    // balance below shows that the coin inside was not handled.
    client.socket->send(frame("us", "MC", std::string(Listener::kMessageSizeLimit, ' ') + R"({"coins":1})"));
    Pollable::settleAll();
    EXPECT_THAT(client.events, testing::Contains("close"));
    EXPECT_THAT(bystander.events, IsEmpty());
    EXPECT_EQ(coins(), 200);

    // Here the client's own limit is tested: a message of exactly that size arrives, and one byte
    // more is reported as an error and closes the line.
    server.broadcast(std::string(engine::WebSocket::kMessageSizeLimit, 'a'));
    server.broadcast(std::string(engine::WebSocket::kMessageSizeLimit + 1, 'a'));
    Pollable::settleAll();
    EXPECT_EQ(bystander.messages.size(), 1);
    EXPECT_THAT(bystander.events, ElementsAre("too large", "close"));
}

TEST_F(LocalServerTest, AClientMayBeDestroyedFromAnyOfItsCallbacks)
{
    // A socket's life here is five calls: open, two messages, the error and the close.
    for (std::size_t fatalCall = 1; fatalCall <= 5; ++fatalCall) {
        SocketRecorder client(server.socketUrl());
        const auto calls = [&] { return client.events.size() + client.messages.size(); };
        // Runs after each callback. Before the fatal call, the first one, the open, sends two
        // messages whose answers make up calls two and three.
        client.afterEach = [&] {
            if (calls() == fatalCall) {
                client.socket.reset();
            } else if (calls() == 1) {
                client.socket->send(joinFrame("phone"));
                client.socket->send(frame("us", "ug"));
            }
        };
        Pollable::settleAll();
        // Cutting and restoring the network breaks the live connection, which yields the last two
        // calls, the error and the close.
        server.setNetwork(Network::Cut);
        server.setNetwork(Network::Whole);
        Pollable::settleAll();
        // A callback that still arrived after the socket was destroyed would push the count past
        // the fatal call.
        EXPECT_EQ(calls(), fatalCall);
    }
}

TEST_F(LocalServerTest, TheObjectStoreServesTheAnnouncedSectionsAndNothingElse)
{
    const std::string section = R"({"version": 4, "news": "ahoy"})";
    folder.write("appConfig.json", section);

    // The reply is a zip archive, so it is written to a file and opened from there.
    const auto archive =
        engine::ZipReader::open(folder.write("got.zip", fetch("tavrun-prod/configs/4/appConfig.zip").body));
    ASSERT_TRUE(archive);
    ASSERT_THAT(archive->entries(), ElementsAre(testing::Field(&engine::ZipReader::Entry::name, "appConfig.json")));
    EXPECT_EQ(archive->read(archive->entries().front(), 1000), section);
    // This section was not written to the folder, and the store serves it all the same, under
    // version 1.
    EXPECT_EQ(fetch("tavrun-prod/configs/1/storeConfig.zip").status, 200);

    // The refusals cover names outside the store's layout, a version other than the announced one,
    // another bucket, a section that is not offered and an encoded path that climbs out.
    for (const char* path : {"", "ws", "players.db", "tavrun-prod/configs/5/appConfig.zip",
                             "other-prod/configs/4/appConfig.zip", "tavrun-prod/configs/1/baseConfig.zip",
                             "tavrun-prod/configs/4/..%2Fplayers.db", "tavrun-prod/images/banner.zip"}) {
        EXPECT_EQ(fetch(path).status, 404) << path;
    }
}

TEST_F(LocalServerTest, TheContestThatTheServerRunsEndsAFewDaysAfterTheDayItIsAskedAbout)
{
    const auto contestEnd = [&](int day) {
        const engine::HttpResponse answer = fetch(fmt::format("tavrun-prod/configs/{}/appConfig.zip", day));
        // A refused request counts as -1, which no real end time here can equal.
        if (answer.status != 200) {
            return std::int64_t{-1};
        }
        const auto archive = engine::ZipReader::open(folder.write("got.zip", answer.body));
        return JsonController::getValueMapFromJson(archive->read(archive->entries().front(), 1 << 20).value_or(""))
            .get("contest")["ends"]
            .asLong();
    };
    // A second configuration over the same folder tells which version would be announced, to
    // compare with what the store serves.
    const server::Configuration configuration(folder.path());
    // The stepped clock starts on the first of March 2024, the 19783rd day since 1970.
    constexpr int kFirstOfMarch = 19783;
    EXPECT_EQ(configuration.versions()["APP"], DynamicValue(kFirstOfMarch));
    // Without a file of its own the section takes the day number as its version, and the contest
    // ends three days on: 19786 × 86400 = 1709510400.
    EXPECT_EQ(contestEnd(kFirstOfMarch), std::int64_t{kFirstOfMarch + 3} * 86400);
    time.pass(86400);
    EXPECT_EQ(configuration.versions()["APP"], DynamicValue(kFirstOfMarch + 1));
    EXPECT_EQ(contestEnd(kFirstOfMarch + 1), std::int64_t{kFirstOfMarch + 4} * 86400);
    EXPECT_EQ(contestEnd(kFirstOfMarch), -1) << "yesterday's is gone";

    // A section placed by hand says when its own contest ends.
    folder.write("appConfig.json", R"({"version": 4, "contest": {"ends": 5}})");
    // The file's version replaces the day number, and its end time is passed on unchanged.
    EXPECT_EQ(configuration.versions()["APP"], DynamicValue(4));
    EXPECT_EQ(contestEnd(4), 5);
}

TEST_F(LocalServerTest, TheObjectStoreServesTheContestsPicturesThatTheAssetBuildMade)
{
    for (const char* picture : {"contest_fr-sd", "contest_hi-ld", "contest_en-hd"}) {
        const auto archive = engine::ZipReader::open(
            folder.write("got.zip", fetch(std::string("tavrun-prod/images/") + picture + ".zip").body));
        ASSERT_TRUE(archive) << picture;
        ASSERT_THAT(archive->entries(),
                    ElementsAre(testing::Field(&engine::ZipReader::Entry::name, std::string(picture) + ".png")));
        // The first bytes of the PNG signature show that the entry is a picture; it is not decoded
        // here.
        EXPECT_THAT(archive->read(archive->entries().front(), 1 << 20), Optional(testing::StartsWith("\x89PNG")))
            << picture;
    }
    for (const char* path : {"tavrun-prod/images/contest_de-sd.zip", "tavrun-prod/images/contest_fr-xd.zip",
                             "tavrun-prod/images/contest_fr.zip", "tavrun-prod/images/logo-sd.zip"}) {
        EXPECT_EQ(fetch(path).status, 404) << path;
    }
}

TEST_F(LocalServerTest, ThePictureOfEachOfTheDesktopsFriendsIsAFaceOfTheGamesOwnAndNoneIsAnothers)
{
    const auto pictureOf = [this](std::string_view id) {
        // The size in the query does not bind the server: the faces come out as 160 by 160, and
        // the same bytes are served without a query.
        const engine::HttpResponse answer = fetch(std::string(id) + "/picture?width=150&height=150");
        EXPECT_EQ(answer.status, 200) << id;
        return answer.body;
    };
    std::set<std::string> friendsFaces;
    for (const std::span<const StandIn> people : {playingStandIns(), invitableStandIns()}) {
        for (const StandIn& each : people) {
            const std::string picture = pictureOf(each.id);
            const engine::Bitmap face = engine::Bitmap::decode(picture, each.id);
            EXPECT_EQ(std::pair(face.width, face.height), std::pair(160, 160)) << each.id;
            std::set<std::tuple<int, int, int, int>> colours;
            for (const engine::Color pixel : face.pixels) {
                colours.emplace(pixel.r, pixel.g, pixel.b, pixel.a);
            }
            // Counting distinct colours tells a drawn face from a plain square.
            EXPECT_GT(colours.size(), 20U) << "a drawing, not a blank: " << each.id;
            EXPECT_EQ(fetch(std::string(each.id) + "/picture").body, picture) << "the same face each time: " << each.id;
            friendsFaces.insert(picture);
        }
    }
    // A set drops repeats, so its size equals the number of people only when no two of them share
    // a face, even across the two groups.
    EXPECT_EQ(friendsFaces.size(), playingStandIns().size() + invitableStandIns().size());

    // The player who logs in through the stand-in has a random id, and never looks like one of the friends.
    std::set<std::string> othersFaces;
    for (int each = 0; each < 40; ++each) {
        // Makes 32 hexadecimal digits, padded with zeros: the second id ends in 1eef, which is
        // 7919.
        const std::string picture = pictureOf(fmt::format("{:032x}", each * 7919));
        EXPECT_FALSE(friendsFaces.contains(picture)) << each;
        othersFaces.insert(picture);
    }
    // These faces may repeat among themselves, so only some variety is required.
    EXPECT_GT(othersFaces.size(), 8U) << "varied";

    for (const char* path : {"standin1", "standin1/picture/more", "/picture", "picture", "a/b/picture",
                             "stand%20in/pictures", "stand+in/picture"}) {
        EXPECT_EQ(fetch(path).status, 404) << path;
    }
}

TEST_F(LocalServerTest, ItSaysWhyItCannotStart)
{
    // The fixture's own server already holds this port.
    EXPECT_THAT(LocalServer({.port = server.port()}).start(), Optional(HasSubstr("cannot listen")));
    // A plain file stands where the data folder should be, so nothing can be stored inside it.
    EXPECT_THAT(LocalServer({.dataFolder = folder.write("file", "")}).start(),
                Optional(HasSubstr("cannot keep records")));
}

/// A client written by hand, which sends what it is told and reads only when asked.
class RawClient {
public:
    explicit RawClient(std::uint16_t port) : descriptor(socket(AF_INET, SOCK_STREAM, 0))
    {
        constexpr int kSmallBuffer = 4096;
        // The receive buffer is made small before connecting, because the window that TCP offers
        // depends on it. An unread client then fills up early and the rest piles up on the
        // server's side.
        setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &kSmallBuffer, sizeof kSmallBuffer);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~RawClient() { ::close(descriptor); }
    // A copy would close the same descriptor a second time.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    void send(std::string_view bytes) const
    {
        EXPECT_EQ(::send(descriptor, bytes.data(), bytes.size(), 0), std::ssize(bytes));
    }

    /// A client's text frame, masked as the rules want.
    static std::string textFrame(std::string_view text)
    {
        // The length goes in the two-byte form whatever the size, so a text may have at most 65535
        // bytes. The last four bytes are the mask.
        std::string frame{'\x81',
                          static_cast<char>(0x80 | 126),
                          static_cast<char>(text.size() >> 8),
                          static_cast<char>(text.size() & 0xFF),
                          1,
                          2,
                          3,
                          4};
        for (std::size_t index = 0; index < text.size(); ++index) {
            // The mask bytes are 1, 2, 3, 4 in turn: index 0 is combined with 1, index 3 with 4
            // and index 4 with 1 again.
            frame += static_cast<char>(text[index] ^ static_cast<char>(index % 4 + 1));
        }
        return frame;
    }

    /// What the server says first, or nothing after five seconds.
    [[nodiscard]] std::string reply() const
    {
        pollfd waiting{.fd = descriptor, .events = POLLIN};
        std::array<char, 4096> buffer{};
        // One read only, so whatever the server sends in a later write is not part of the reply. A
        // timeout or an error becomes an empty text.
        const ssize_t size = ::poll(&waiting, 1, 5000) == 1 ? recv(descriptor, buffer.data(), buffer.size(), 0) : 0;
        return {buffer.data(), static_cast<std::size_t>(std::max<ssize_t>(size, 0))};
    }

    /// Reads everything that is waiting, and answers whether the server has closed its end behind it.
    [[nodiscard]] bool isClosedByServer(std::chrono::milliseconds patience = std::chrono::seconds(2)) const
    {
        // No time at all would be no limit.
        const auto micros = std::max<std::int64_t>(1, std::chrono::microseconds(patience).count());
        // Splits the patience into whole seconds and the rest: 200 milliseconds become 0 seconds
        // and 200000 microseconds.
        const timeval wait{.tv_sec = micros / 1'000'000, .tv_usec = micros % 1'000'000};
        setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::array<char, 65536> buffer{};
        for (;;) {
            const ssize_t size = recv(descriptor, buffer.data(), buffer.size(), 0);
            // A reset also counts as closed. It is what a client sees when the server hangs up
            // with bytes from it still unread.
            if (size == 0 || (size < 0 && errno == ECONNRESET)) {
                return true;
            }
            // The patience ran out with the connection still open.
            if (size < 0) {
                return false;
            }
        }
    }

private:
    int descriptor;
};

TEST_F(LocalServerTest, AnswersTheHandshakeAndTheControlFramesAsEveryClientExpects)
{
    struct Case {
        std::string name;
        std::string version;
        std::string frames;
        /// The end of the handshake's answer, and the frames that follow it in the same write.
        std::string answer;
        bool isClosed;
    };
    // The accept value follows from the fixed key sent below, so it is the same for each case that
    // is accepted.
    const std::string accepted = "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n";
    // Masked with zeros, which leave the payload as it is.
    const std::string ping{'\x89', '\x81', 0, 0, 0, 0, 'p'};
    // The payload 0x03E8 is the close code 1000. The unmasked frame is answered with 0x03EA, which
    // is 1002, a protocol error.
    const std::string close{'\x88', '\x82', 0, 0, 0, 0, '\x03', '\xe8'};
    const std::string unmasked{'\x81', '\x02', 'h', 'i'};
    for (const Case& shake : {
             Case{"a ping is answered in the handshake's write", "13", ping, accepted + "\x8a\x01p", false},
             Case{"a close hears its code back", "13", close, accepted + std::string{'\x88', '\x02', '\x03', '\xe8'},
                  true},
             Case{"an unmasked frame breaks the rules", "13", unmasked,
                  accepted + std::string{'\x88', '\x02', '\x03', '\xea'}, true},
             Case{"another version is told which one", "8", "", "Sec-WebSocket-Version: 13\r\n", true},
         }) {
        const RawClient client(server.port());
        client.send("GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Version: "
                    + shake.version + "\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n" + shake.frames);
        // The server lives in this thread and acts only when polled. The short real sleeps give
        // the system time to carry the bytes between the sockets.
        for (int step = 0; step < 50; ++step) {
            server.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::string reply = client.reply();
        EXPECT_TRUE(reply.starts_with(shake.version == "13" ? "HTTP/1.1 101" : "HTTP/1.1 426")) << shake.name;
        EXPECT_THAT(reply, HasSubstr(shake.answer)) << shake.name;
        for (int step = 0; step < 50; ++step) {
            server.poll();
        }
        EXPECT_EQ(client.isClosedByServer(std::chrono::milliseconds(200)), shake.isClosed) << shake.name;
    }
}

TEST_F(LocalServerTest, AClientThatNeverReadsIsCutBeforeItPinsTheServersMemory)
{
    const RawClient reader(server.port());
    reader.send("GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n"
                + RawClient::textFrame(joinFrame("reader")));
    for (int step = 0; step < 200; ++step) {
        server.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Every poll looks at the unread bytes, even when no other line moves.
    const std::string large(60'000, 'A');
    for (int frame = 0; frame < 400; ++frame) {
        server.broadcast(large);
        server.poll();
    }
    EXPECT_TRUE(reader.isClosedByServer());
    // Joining checks its own answer, so this shows that the server still serves others after the
    // cut.
    EXPECT_THAT(heard(join()), IsEmpty());
}

TEST_F(LocalServerTest, CutsAHandshakeAfterTenSecondsAndALineSilentForTwenty)
{
    SocketRecorder& silent = join("phone");
    SocketRecorder& talker = join("tablet");
    time.pass(1);
    // Connected after the silent line, it is due to be cut before it.
    const RawClient handshaking(server.port());
    // The talker sends something each second, so its line does not fall silent while the others'
    // time runs out.
    const auto talkFor = [&](int seconds) {
        for (int second = 0; second < seconds; ++second) {
            talker.socket->send(frame("hb", ""));
            time.pass(1);
        }
    };
    talkFor(9);
    // Ten seconds have passed since the silent line joined, but the handshake is only nine old.
    EXPECT_FALSE(handshaking.isClosedByServer(std::chrono::milliseconds(0)));
    talkFor(2);
    // At twelve seconds the handshake is eleven old and cut. The joined line has been silent for
    // longer but has twenty seconds.
    EXPECT_TRUE(handshaking.isClosedByServer());
    EXPECT_THAT(silent.events, IsEmpty());

    // Brings the silent line to twenty-one seconds, just past its limit.
    talkFor(9);
    EXPECT_THAT(silent.events, ElementsAre("lost", "close"));
    EXPECT_THAT(talker.events, IsEmpty());
}

/// One byte at a time between this process and a child.
struct Pipe {
    Pipe() { EXPECT_EQ(pipe(ends.data()), 0); }
    ~Pipe() { std::ranges::for_each(ends, ::close); }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    void put(int value) const
    {
        // Only the low eight bits travel, so callers must send values from 0 to 255.
        const auto byte = static_cast<std::uint8_t>(value);
        EXPECT_EQ(::write(ends[1], &byte, 1), 1);
    }
    /// -1 when nothing has come in ten seconds.
    [[nodiscard]] int take() const
    {
        std::uint8_t byte = 0;
        return hasSomething(10'000) && ::read(ends[0], &byte, 1) == 1 ? byte : -1;
    }
    [[nodiscard]] bool hasSomething(int patienceMilliseconds = 0) const
    {
        pollfd waiting{.fd = ends[0], .events = POLLIN};
        return ::poll(&waiting, 1, patienceMilliseconds) == 1;
    }

    std::array<int, 2> ends{};
};

/// A server alone in a child process, whose descriptor limit does not bind the clients here.
class ServerInChild {
public:
    explicit ServerInChild(int limit) : child(fork())
    {
        if (child == 0) {
            serve(limit);
        }
        // The port comes as two bytes, high one first: 50000 arrives as 195 and 80. The first take
        // has its own statement, since the order of two takes within one expression is not fixed.
        const int high = fromServer.take();
        serverPort = static_cast<std::uint16_t>(high << 8 | fromServer.take());
    }
    ~ServerInChild()
    {
        // A zero tells the child to finish. Waiting for it both collects the process and shows by
        // its status that it got as far as a clean exit.
        toServer.put(0);
        int status = 1;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(status, 0);
    }
    ServerInChild(const ServerInChild&) = delete;
    ServerInChild& operator=(const ServerInChild&) = delete;

    [[nodiscard]] std::uint16_t port() const { return serverPort; }
    /// What the server can still open, with the clients connected or queued.
    [[nodiscard]] int spareDescriptors() const
    {
        // The count returns as a single byte, so the limit given to the constructor has to stay
        // below 256.
        toServer.put(1);
        return fromServer.take();
    }

private:
    [[noreturn]] void serve(int limit) const
    {
        const rlimit bound{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        // The limit is lowered in the child before the server exists, and it does not reach back
        // to the parent.
        setrlimit(RLIMIT_NOFILE, &bound);
        LocalServer server({.dataFolder = folder.path()});
        if (server.start()) {
            // Leaving with _exit skips the destructors, which would otherwise remove the folder
            // that the parent still owns and run the rest of the tests twice.
            _exit(1);
        }
        fromServer.put(server.port() >> 8);
        fromServer.put(server.port() & 0xFF);
        const auto serveUntilTold = [&] {
            // The server works in short turns, so a command in the pipe is noticed soon without a
            // second thread.
            while (!toServer.hasSomething()) {
                server.serve(std::chrono::milliseconds(1));
            }
            return toServer.take();
        };
        while (serveUntilTold() != 0) {
            std::vector<int> opened;
            int descriptor = 0;
            // Opens files until the system refuses, which measures the free descriptors directly.
            // They are closed again before the answer goes out, so the server gets them back.
            while (std::cmp_less(opened.size(), limit) && (descriptor = open("/dev/null", O_RDONLY)) >= 0) {
                opened.push_back(descriptor);
            }
            std::ranges::for_each(opened, ::close);
            fromServer.put(static_cast<int>(opened.size()));
        }
        _exit(0);
    }

    const support::TempFolder folder;
    const Pipe fromServer;
    const Pipe toServer;
    // Declared after the folder and the pipes, because the constructor forks while initialising it
    // and both processes need those to exist already.
    const pid_t child;
    std::uint16_t serverPort = 0;
};

constexpr auto kHandshake = "GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";

/// Clients that connect and say nothing.
std::list<RawClient> crowdAt(std::uint16_t port, int count)
{
    // RawClient can be neither copied nor moved, so the clients are built in place in a list,
    // whose elements stay where they are.
    std::list<RawClient> crowd;
    for (int client = 0; client < count; ++client) {
        crowd.emplace_back(port);
    }
    return crowd;
}

TEST(LocalServerDescriptorTest, AcceptingStopsShortOfTheDescriptorLimitAndResumes)
{
    const ServerInChild server(64);
    {
        // There are more clients than descriptors. Connecting still succeeds for the surplus,
        // because the system queues connections before the server accepts them.
        const std::list<RawClient> crowd = crowdAt(server.port(), 100);
        // Real time, in which the child accepts as many as it is willing to.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_GE(server.spareDescriptors(), Listener::kSpareDescriptors);
    }
    // The crowd has gone: its connections end, the queued ones are accepted and end too, and then this one's turn.
    const RawClient late(server.port());
    late.send(kHandshake);
    EXPECT_THAT(late.reply(), StartsWith("HTTP/1.1 101"));
}

/// Idle lines that never finish their handshake hold no client up: at the limit, the oldest of them makes room.
TEST(LocalServerDescriptorTest, AClientIsAnsweredAtOnceBehindIdleHalfOpenLines)
{
    const ServerInChild server(128);
    const std::list<RawClient> idle = crowdAt(server.port(), 400);
    const RawClient real(server.port());
    const auto asked = std::chrono::steady_clock::now();
    real.send(kHandshake);
    EXPECT_THAT(real.reply(), StartsWith("HTTP/1.1 101"));
    // Two seconds is well under the ten after which a handshake is cut, so the answer cannot be
    // owed to idle lines timing out.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
    EXPECT_GE(server.spareDescriptors(), Listener::kSpareDescriptors);
}

} // namespace
} // namespace tavrun::server
