#include "Controllers/PopupController.h"
#include "Controllers/Social/StatusController.h"
#include "Core/Config/Deployment.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/Utf8.h"
#include "Engine/Core/Pollable.h"
#include "Engine/Net/WebSocket.h"
#include "Engine/Storage/Base64.h"
#include "Network/NetworkController.h"
#include "Server/Network/Line.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/Fuzz/Targets/SettingsInMemory.h"
#include "Tests/Fuzz/Targets/SqliteAllocator.h"
#include "Tests/Fuzz/Targets/Target.h"
#include "Tests/Support/Hostile/ScriptedServer.h"
#include "Tests/Support/Match/MatchTest.h"

#include <deque>

namespace tavrun::fuzz {
namespace {

/// The game's line to the server without the system's sockets: each end hears what the other sent on the next poll, and
/// the game reads it as it reads a websocket's text, base64 that it decodes before the routing. A frame that the
/// websocket would not carry, one that is no UTF-8 or is too large, breaks the line as it breaks the socket.
class InProcessLine final : public NetworkProtocol, engine::Pollable {
public:
    explicit InProcessLine(server::LocalServer& server) : server(server), serverEnd(*this) {}
    ~InProcessLine() override { hangUp(); }

    bool initialize(NetworkProtocol::Delegate& listener, std::string_view /*url*/) override
    {
        delegate = &listener;
        opening = !closed;
        return opening;
    }

    void close() override
    {
        closed = true;
        hangUp();
    }

    void send(std::string_view message) override
    {
        if (!closed && !opening && !ended) {
            toServer.push_back(engine::encodeBase64(message));
        }
    }

    [[nodiscard]] std::string getRemoteEndpoint() const override { return {}; }

    void poll() override
    {
        // The delegate may let go of the line in any report.
        const engine::Ref<NetworkProtocol> held = this;
        if (std::exchange(opening, false)) {
            onOpen();
        }
        for (std::size_t due = toServer.size(); due > 0 && !toServer.empty(); --due) {
            const std::string frame = std::move(toServer.front());
            toServer.pop_front();
            server.receive(serverEnd, frame);
        }
        for (std::size_t due = toClient.size(); due > 0 && !toClient.empty() && !closed; --due) {
            const std::string frame = std::move(toClient.front());
            toClient.pop_front();
            if (frame.size() > engine::WebSocket::kMessageSizeLimit || !isUtf8(frame)) {
                breakOff(true);
                return;
            }
            onMessage(engine::decodeBase64(frame).value_or(""));
        }
        if (ended && toClient.empty()) {
            breakOff(false);
        }
    }

    [[nodiscard]] bool hasTrafficInFlight() const override
    {
        return !closed && (opening || ended || !toServer.empty() || !toClient.empty());
    }

private:
    /// What the server holds on to.
    class ServerEnd final : public server::Line {
    public:
        explicit ServerEnd(InProcessLine& line) : line(line) {}

        void send(std::string frame) override
        {
            if (!line.ended && !line.closed) {
                line.toClient.push_back(std::move(frame));
            }
        }

        void close() override { line.ended = true; }

    private:
        InProcessLine& line;
    };

    void breakOff(bool failed)
    {
        hangUp();
        if (failed) {
            onError("the line broke");
        }
        onClose();
        closed = true;
    }

    void hangUp()
    {
        if (!forgotten) {
            forgotten = true;
            server.forget(serverEnd);
        }
        toServer.clear();
        toClient.clear();
    }

    server::LocalServer& server;
    ServerEnd serverEnd;
    std::deque<std::string> toServer;
    std::deque<std::string> toClient;
    bool opening = false;
    /// The server has closed its end; the client hears of it behind the frames already sent.
    bool ended = false;
    bool forgotten = false;
};

/// Frames that reach a social player through its frame reading and routing, with the real server, popups and matches
/// behind it, on a line within the process. Each script starts with the server's own record, no match and no popup, on
/// the line that the one before left open: a new one costs more than most scripts. Only a broken line is opened anew.
class FrameTarget final : public Target, SqliteAllocator, support::MatchTest {
public:
    FrameTarget()
    {
        host.answer("DeviceInfoInterface.getUniqueDeviceId", std::string("device"));
        host.answer("DeviceInfoInterface.isConnected", true);
        UserLocalStorage::getInstance()->setSnuid("me");
        UserLocalStorage::getInstance()->setAccessToken("my token");
        UserLocalStorage::getInstance()->markConnected(true);
        // The server still listens, for the pictures and archives that the game fetches from it.
        EXPECT_EQ(server.start(), std::nullopt);
        deployment().serverUrl = server.socketUrl();
        NetworkController::makeTransport = [this] { return engine::makeRef<InProcessLine>(server); };
        board.offersUndo = true;
        keepSettingsInMemory(dataFolder.path());
    }

    ~FrameTarget() override
    {
        // Its line goes before the server that it speaks to.
        NetworkController::reset();
        NetworkController::makeTransport = nullptr;
    }

    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    void feed(std::string_view script) override
    {
        board.random.seed();
        ASSERT_TRUE(runUntil([] { return NetworkController::sharedController()->isConnected(); }));
        user().setCoins(500);

        support::ScriptedServer hostile(server, board);
        for (const support::script::Step& step : support::script::stepsOf(script)) {
            hostile.play(step);
        }

        support::ScriptedServer::leaveMatch();
        closePopups();
        StatusController::reset();
        // A refused game stays refused on a whole line, and would offer its reload through every script after.
        if (const NetworkController& network = *NetworkController::sharedController();
            !network.isConnected() || network.isRefused()) {
            NetworkController::reset();
        }
        log.lines.clear();
        log.problems.clear();
        host.calls.clear();
    }

private:
    void TestBody() override {}

    static void closePopups()
    {
        PopupController& popups = *PopupController::sharedController();
        for (int open = popups.countOpenPopups(); open > 0; --open) {
            popups.closePopup(true);
        }
        popups.hideSpinnerLayer();
        engine::stage().advance(1);
    }

    server::LocalServer server{{}};
};

} // namespace

std::unique_ptr<Target> makeFrameTarget()
{
    return std::make_unique<FrameTarget>();
}

} // namespace tavrun::fuzz
