/*
 * Ties the records, the router and the listener into one server that works only when its owner
 * calls it. `start` creates the listener and `stop` destroys it, while the router and the records
 * outlive both. `poll`, `wait`, `serve`, `receive` and `broadcast` do nothing unless the server is
 * listening and the network is not silent.
 */
#include "Server/Startup/LocalServer.h"

#include "Engine/Storage/Files.h"
#include "Server/Controllers/Router.h"
#include "Server/Network/Listener.h"

#include <fmt/core.h>

#include <filesystem>

namespace tavrun::server {

namespace {

/// A relative name would be looked for among the game's resources.
std::string absoluteOrEmpty(const std::string& folder)
{
    // With an error code, a file system failure gives an empty path instead of an exception.
    std::error_code ignored;
    return std::filesystem::absolute(folder, ignored);
}

} // namespace

// `options` is declared first, so the later initialisers read it and not the moved-from `chosen`.
LocalServer::LocalServer(Options chosen)
    : options(std::move(chosen)),
      configuration(absoluteOrEmpty(options.dataFolder)),
      router(std::make_unique<Router>(playerStore, configuration, options.seed, options.timing))
{
    router->servesMatches = options.servesMatches;
    engine::files().createDirectory(options.dataFolder);
    const std::string file = options.dataFolder.empty() ? ":memory:" : options.dataFolder + "/players.db";
    // A failure is not reported here; `start` finds it through `isOpen`.
    if (!playerStore.open(file) && options.mayServeUnsaved) {
        playerStore.openCopy(file);
    }
}

LocalServer::~LocalServer()
{
    stop();
}

std::optional<std::string> LocalServer::start()
{
    if (!playerStore.isOpen()) {
        return fmt::format("cannot keep records in {}: {}", options.dataFolder, playerStore.lastError());
    }
    if (!isRunning()) {
        // Kept local until it listens, so a failed `start` leaves `isRunning` false and can be
        // tried again.
        auto opened = std::make_unique<Listener>(*router, configuration);
        if (const std::optional<std::string> problem = opened->listen(options.port)) {
            return fmt::format("cannot listen on 127.0.0.1:{}: {}", options.port, *problem);
        }
        listener = std::move(opened);
        // Replaces a requested 0 with the port taken, which the URLs and a later `start` then use.
        options.port = listener->port();
        // Applies a state chosen before `start` to the new listener.
        setNetwork(network);
    }
    return std::nullopt;
}

void LocalServer::stop()
{
    if (isAwake()) {
        listener->drain();
    }
    listener.reset();
    answeredPort.reset();
}

std::string LocalServer::socketUrl() const
{
    return fmt::format("ws://127.0.0.1:{}/ws", port());
}

std::string LocalServer::objectStoreUrl() const
{
    return fmt::format("http://127.0.0.1:{}/", port());
}

void LocalServer::setNetwork(Network state)
{
    // Must precede the change of `network`, as draining belongs to the old state.
    if (isAwake()) {
        listener->drain();
    }
    network = state;
    if (isRunning()) {
        listener->setCut(network == Network::Cut);
    }
    answeredPort.reset();
    if (isAwake()) {
        answeredPort.emplace(port());
    }
}

void LocalServer::setObserver(std::function<void(const Message&)> observer)
{
    router->observer = std::move(observer);
}

void LocalServer::broadcast(const std::string& frame)
{
    if (isAwake()) {
        router->broadcast(frame);
    }
}

void LocalServer::receive(Line& line, std::string_view frame)
{
    if (isAwake()) {
        router->receive(line, frame);
    }
}

void LocalServer::forget(const Line& line)
{
    // Not tied to `isAwake`: a line may go away while the server is silent or stopped.
    router->forget(line);
}

void LocalServer::poll()
{
    if (isAwake()) {
        router->update();
        listener->poll();
    }
}

bool LocalServer::hasTrafficInFlight() const
{
    return isAwake() && listener->hasTrafficInFlight();
}

void LocalServer::wait(std::chrono::milliseconds longest)
{
    if (isAwake()) {
        listener->wait(longest);
    }
}

void LocalServer::serve(std::chrono::milliseconds longest)
{
    if (!isAwake()) {
        return;
    }
    // What has come is answered before the clocks run, which would hold it up. Nothing that a message starts is due
    // sooner than a computer's pause, so a clock run may wait for the next wake-up, which comes after `longest` at the
    // latest.
    listener->wait(longest);
    listener->poll();
    if (const engine::Clock::Seconds now = engine::clock().now(); now >= nextClockRun) {
        // Counted from this run, not from when it was due, so a late run is not followed by a
        // burst. After a run at 5.0, a wake-up at 5.04 only answers messages.
        nextClockRun = now + kClockInterval;
        router->update();
        // The clocks ran after the poll, so what they produced is written now.
        listener->write();
    }
}

} // namespace tavrun::server
