#pragma once

#include "Host/Desktop/DataFolder.h"
#include "Host/Desktop/RunOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace tavrun::server {
class LocalServer;
}

namespace tavrun::desktop {

class DesktopHost;

/// One life of the game on the desktop, with all that it stands on: the data folder, the settings, the server, the
/// host's services and the engine's frame loop. `prepare`, `launch`, then frames; destroying it shuts everything down
/// in order. A process has one at a time. To play on the stepped clock, start that first.
class GameRun {
public:
    /// Without a window no browser is opened. With `None`, nothing is drawn except for `saveFrame`.
    enum class Display { Window, Offscreen, None };
    /// One line for the user, or nothing when all went well.
    using Problem = std::optional<std::string>;

    explicit GameRun(Display display);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Sets up everything around the game, which has not started yet.
    [[nodiscard]] Problem prepare(const RunOptions& options);
    [[nodiscard]] Problem launch();
    /// False once the app has ended.
    bool runFrame();

    [[nodiscard]] static Problem saveFrame(const std::string& path);

    /// What the device says of its network and, with the local server, the line to it.
    void setNetwork(bool on);
    [[nodiscard]] bool isNetworkOn() const { return networkOn; }

    /// Null when the server runs elsewhere.
    [[nodiscard]] server::LocalServer* localServer() const { return server.get(); }
    /// The web and mail addresses that a run without a window would have opened.
    [[nodiscard]] const std::vector<std::string>& openedAddresses() const { return addresses; }

private:
    /// Which of the games in this library the run plays.
    static void chooseGame(std::string_view game);
    [[nodiscard]] Problem openDataFolder(const std::string& path);
    [[nodiscard]] Problem chooseServer(const std::string& url, unsigned seed);
    [[nodiscard]] Problem startAs(std::string_view profile);
    /// Keeps the link's invitation where the lobby looks for one, for as long as a link lasts.
    [[nodiscard]] static Problem openDeepLink(std::string_view json);
    void reportDamage();
    /// Tells the player each time that the disk begins to refuse.
    void watchDisk();

    Display display;
    engine::Size frameSize;
    bool networkOn = true;
    bool saving = true;
    std::vector<std::string> addresses;

    DataFolder dataFolder;
    std::unique_ptr<server::LocalServer> server;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<engine::Runtime> runtime;
};

} // namespace tavrun::desktop
