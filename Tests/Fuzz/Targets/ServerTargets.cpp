#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Server/Controllers/Router.h"
#include "Server/Network/Listener.h"
#include "Server/Storage/Configuration.h"
#include "Server/Storage/PlayerStore.h"
#include "Tests/Fuzz/Targets/SqliteAllocator.h"
#include "Tests/Fuzz/Targets/Target.h"
#include "Tests/Support/Engine/EngineTest.h"
#include "Tests/Support/Hostile/RawSocket.h"
#include "Tests/Support/Hostile/Script.h"

#include <chrono>
#include <unordered_map>

namespace tavrun::fuzz {
namespace {

using namespace server;
using support::RawSocket;
using support::script::Step;
using support::script::stepsOf;

constexpr engine::Clock::Seconds kTurnTick{5};

/// The shipped configuration, the stepped clock and no log.
class ServerTarget : public Target, SqliteAllocator, support::EngineTest {
protected:
    ServerTarget()
    {
        engine::log::redirect([](engine::log::Level, std::string_view) {});
    }
    ~ServerTarget() override { engine::log::redirect({}); }

private:
    void TestBody() override {}
};

/// Frames from three clients, to a server with no records. "next" turns to the next client, "drop" ends the line of
/// this one, "tick" lets five seconds pass, as a turn's clock runs, and "wait" a day. Whatever the server says must be
/// readable, and it must still serve a newcomer.
class RouterTarget final : public ServerTarget {
public:
    RouterTarget() { EXPECT_TRUE(players.open(":memory:")); }

    /// What a script saves is undone afterwards, so that each finds the store empty.
    void feed(std::string_view script) override
    {
        players.rehearse([&] { play(script); });
    }

private:
    void play(std::string_view script)
    {
        Router router(players, configuration, 1);
        std::array<Client, 3> clients{Client(typesRead), Client(typesRead), Client(typesRead)};
        std::size_t speaker = 0;
        for (const Step& step : stepsOf(script)) {
            if (step.word == "next") {
                speaker = (speaker + 1) % clients.size();
            } else if (step.word == "drop") {
                router.forget(clients[speaker]);
            } else if (step.word == "tick" || step.word == "wait") {
                const engine::Clock::Seconds passing = step.word == "tick" ? kTurnTick : std::chrono::days(1);
                engine::clock().advance(passing);
                router.update();
            } else {
                router.receive(clients[speaker], step.frame());
            }
        }

        Client newcomer(typesRead);
        router.receive(newcomer, newcomerJoin);
        router.receive(newcomer, newcomerAsks);
        EXPECT_EQ(newcomer.lastType, "UR");
    }

    /// The same every time, so written once.
    const std::string newcomerJoin = Message{"jo", "", {{"DD", "newcomer"}}}.toFrame();
    const std::string newcomerAsks = Message{"us", "ug"}.toFrame();

    /// The type of each short frame already found readable. Reading the answers took a fifth of the router's time,
    /// and many come again: heartbeats, refusals, records that nothing has changed.
    using TypesRead = std::unordered_map<std::string, std::string>;
    static constexpr std::size_t kMostTypesRead = 4096;
    static constexpr std::size_t kLongestFrameKept = 4096;

    struct Client final : Line {
        explicit Client(TypesRead& typesRead) : typesRead(&typesRead) {}

        void send(std::string frame) override
        {
            if (const auto known = typesRead->find(frame); known != typesRead->end()) {
                lastType = known->second;
                return;
            }
            const std::optional<Message> message = Message::fromFrame(frame);
            ASSERT_TRUE(message) << frame;
            lastType = message->type;
            if (frame.size() <= kLongestFrameKept) {
                if (typesRead->size() == kMostTypesRead) {
                    typesRead->clear();
                }
                typesRead->emplace(std::move(frame), lastType);
            }
        }
        void close() override {}

        TypesRead* typesRead;
        std::string lastType;
    };

    TypesRead typesRead;
    PlayerStore players;
    Configuration configuration{""};
};

/// Bytes to the server's listener. "bytes" sends its argument, "line" adds a line's end to it, an envelope goes in a
/// sound websocket frame, and "drop" starts on a new connection. Afterwards the listener must still answer. Each
/// connection is a socketpair that the listener adopts, as it would a socket accepted from its port: the HTTP and the
/// websockets are read as they are from TCP, without the loopback's handshakes, segments and acknowledgements, which
/// took two fifths of the time.
class ListenerTarget final : public ServerTarget {
public:
    /// Five seconds of waits at most.
    static constexpr int kMostPolls = 5000;

    ListenerTarget() { EXPECT_TRUE(players.open(":memory:")); }

    void feed(std::string_view script) override
    {
        RawSocket client = connected();
        for (const Step& step : stepsOf(script)) {
            if (step.word == "drop") {
                client = connected();
            } else if (step.word == "bytes" || step.word == "line") {
                client.send(step.bytes() + (step.word == "line" ? "\r\n" : ""));
            } else {
                client.send(textFrame(step.frame()));
            }
            poll();
        }

        const RawSocket newcomer = connected();
        newcomer.send("GET / HTTP/1.1\r\n\r\n");
        // The bytes are there at once, so the answer usually is after a poll or two; waiting first would cost each
        // script a sleep.
        std::string answer;
        for (int tries = 0; tries < kMostPolls && answer.empty(); ++tries) {
            poll();
            answer = newcomer.receive();
            if (answer.empty()) {
                listener.wait(std::chrono::milliseconds(1));
            }
        }
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 404")) << answer;
    }

private:
    /// Masked with zeros, which leave the text as it is.
    static std::string textFrame(const std::string& text)
    {
        constexpr std::size_t kLongestShort = 125;
        const std::size_t size = text.size();
        const std::string length = size <= kLongestShort
            ? std::string{static_cast<char>(0x80 | size)}
            : std::string{'\xFE', static_cast<char>(size >> 8), static_cast<char>(size)};
        return '\x81' + length + std::string(4, '\0') + text;
    }

    RawSocket connected()
    {
        auto [end, served] = RawSocket::paired();
        listener.adopt(served);
        return std::move(end);
    }

    /// As the local server polls.
    void poll()
    {
        router.update();
        listener.poll();
    }

    PlayerStore players;
    Configuration configuration{""};
    Router router{players, configuration, 0};
    Listener listener{router, configuration};
};

} // namespace

std::unique_ptr<Target> makeRouterTarget()
{
    return std::make_unique<RouterTarget>();
}

std::unique_ptr<Target> makeListenerTarget()
{
    return std::make_unique<ListenerTarget>();
}

} // namespace tavrun::fuzz
