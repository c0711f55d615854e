#pragma once

#include "Engine/Core/Pollable.h"
#include "Engine/Net/Loopback.h"
#include "Server/Models/Table.h"
#include "Server/Network/Message.h"
#include "Server/Storage/Configuration.h"
#include "Server/Storage/PlayerStore.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavrun::server {

class Line;
class Listener;
class Router;

/// The game server, the object store and the social network's pictures, on one loopback port. It has no thread of its
/// own: it is polled with everything else, and takes its time from the engine's clock.
class LocalServer final : public engine::Pollable {
public:
    struct Options {
        /// Holds the records and newer configuration sections; created when missing. Not the game's own writable
        /// folder, where downloaded sections have the same names. When empty, the records last as long as the object.
        std::string dataFolder;
        /// 0 takes a free one.
        std::uint16_t port = 0;
        /// Decides the lucky dice.
        std::uint32_t seed = 0;
        /// Whether to serve from a copy of the records when the disk takes no writes, rather than not to start.
        bool mayServeUnsaved = false;
        /// How long the matches wait for players, turns and computers.
        TableTiming timing;
        /// When false, the router "ga" is left to whoever speaks for the server, as a test does.
        bool servesMatches = true;
    };

    /// The state of the way between the clients and the server.
    enum class Network {
        Whole,
        /// Every connection is dropped, and so is each new one.
        Cut,
        /// Connections stay, but nothing is read, answered or sent until the silence ends.
        Silent,
    };

    /// Opens the records, but does not listen yet.
    explicit LocalServer(Options options);
    ~LocalServer() override;

    /// Starts listening; after a `stop`, on the same port again. Answers what went wrong, if anything.
    [[nodiscard]] std::optional<std::string> start();
    /// Deals with the messages already sent to it, then drops every connection and frees the port.
    void stop();
    [[nodiscard]] bool isRunning() const { return listener != nullptr; }

    [[nodiscard]] std::uint16_t port() const { return options.port; }
    /// ws://127.0.0.1:PORT/ws
    [[nodiscard]] std::string socketUrl() const;
    /// http://127.0.0.1:PORT/, also the address of the social network's pictures.
    [[nodiscard]] std::string objectStoreUrl() const;

    /// Messages already sent to the server arrive first.
    void setNetwork(Network network);

    /// The records, to read or change at any time: each message finds what was saved last.
    [[nodiscard]] PlayerStore& players() { return playerStore; }
    /// Tells `observer` of every envelope that arrives, before it is dealt with.
    void setObserver(std::function<void(const Message&)> observer);
    /// Sends a frame, such as `Message{...}.toFrame()`, to every client that has joined.
    void broadcast(const std::string& frame);
    /// A frame from a line within this process rather than from a socket, heard unless the network is cut or silent.
    /// Such a line must be forgotten before it is destroyed.
    void receive(Line& line, std::string_view frame);
    void forget(const Line& line);

    void poll() override;
    [[nodiscard]] bool hasTrafficInFlight() const override;
    /// For a program that only serves: sleeps until there is something to poll for, or for `longest`.
    void wait(std::chrono::milliseconds longest);
    /// For a program that only serves, in place of `wait` and `poll`: sleeps as `wait` does, then answers what has
    /// come at once, but runs the matches' clocks at most every `kClockInterval`. Under load a wake-up comes with every
    /// message, and running the clocks of every table each time would cost more than the message.
    void serve(std::chrono::milliseconds longest);

    /// A computer's pause is some tenths of a second, and its turn's clock some seconds.
    static constexpr engine::Clock::Seconds kClockInterval{0.1};

private:
    [[nodiscard]] bool isAwake() const { return isRunning() && network != Network::Silent; }

    Options options;
    PlayerStore playerStore;
    Configuration configuration;
    std::unique_ptr<Router> router;
    std::unique_ptr<Listener> listener;
    std::optional<engine::AnsweredPort> answeredPort;
    Network network = Network::Whole;
    engine::Clock::Seconds nextClockRun{};
};

} // namespace tavrun::server
