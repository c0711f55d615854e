#include "Host/Desktop/GameRun.h"

#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Core/Globals.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Net/Url.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/SettingsStore.h"
#include "Host/Desktop/Services/DesktopHost.h"
#include "Host/Desktop/Services/Services.h"
#include "Server/Startup/LocalServer.h"
#include "Server/Storage/Profiles.h"
#include "Startup/AppDelegate.h"
#include "Startup/SocialIdentity.h"

#include <fmt/core.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace tavrun::desktop {
namespace {

/// The engine would look for a relative name among the resources, or put it in the writable folder.
std::string fromWorkingFolder(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored);
}

GameRun::Problem loadSettings(const std::string& file)
{
    if (file.empty()) {
        return std::nullopt;
    }
    if (!engine::files().fileExists(fromWorkingFolder(file))) {
        return fmt::format("cannot read {}", file);
    }
    const GameRun::Problem mistake = deployment().load(engine::files().read(fromWorkingFolder(file)));
    return mistake ? fmt::format("{}: {}", file, *mistake) : mistake;
}

} // namespace

GameRun::GameRun(Display display) : display(display)
{
    // Left to itself, the allocator comes to put whole pictures on the heap, where they leave holes that it keeps.
    constexpr int kLargeBlock = 384 << 10;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    // Nor should it give back, at every turn, what the next frame will ask for again.
    constexpr int kSpareHeap = 4 << 20;
    mallopt(M_TRIM_THRESHOLD, kSpareHeap);
}

GameRun::~GameRun()
{
    // Views call their controllers as they leave, and both call the host. The connection hangs up before the server
    // stops, which then reads what was sent last.
    engine::stage().clear();
    destroyAllSingletons();
    host.reset();
    server.reset();
    engine::stage().clear();
    engine::layouts::reset();
    engine::audio().reset();
    runtime.reset();
    engine::settings().close();
}

GameRun::Problem GameRun::prepare(const RunOptions& options)
{
    frameSize = options.frameSize;
    // Nothing in the game seeds the generator for its own draws.
    const unsigned seed = options.seed ? *options.seed : std::random_device{}();
    srand48(seed);

    Problem problem = loadSettings(options.settingsFile);
    if (!problem) {
        chooseGame(options.game);
        problem = openDataFolder(options.dataFolder.empty() ? DataFolder::usualPath(options.game) : options.dataFolder);
    }
    if (!problem) {
        problem = chooseServer(options.serverUrl, seed);
    }
    if (!problem && !options.profile.empty()) {
        problem = startAs(options.profile);
    }
    if (!problem && !options.deepLink.empty()) {
        problem = openDeepLink(options.deepLink);
    }
    if (!problem) {
        const AddressOpener noteAddress = [this](const std::string& address) {
            addresses.push_back(address);
            return true;
        };
        host = std::make_unique<DesktopHost>(display == Display::Window ? openWithDesktop : noteAddress);
        if (server && server->players().isCopy()) {
            host->closeStore();
        }
        // The server in this process is there whenever the network is; one elsewhere has to be asked.
        if (!server) {
            host->watchServer(deployment().serverUrl);
        }
    }
    return problem;
}

void GameRun::chooseGame(std::string_view game)
{
    Deployment& settings = deployment();
    settings.boardGame = game != "word";
    if (settings.boardGame) {
        settings.appGameType = game == "parcheesi" ? GameConstant::kParcheesiApp : GameConstant::kLudoApp;
    }
}

GameRun::Problem GameRun::startAs(std::string_view profile)
{
    if (!server) {
        return "--profile needs the built-in server";
    }
    const bool seasoned = profile == "seasoned";
    // The seasoned player last came in through the social network, which the stand-in knows by this id.
    const std::string socialId = seasoned ? keptRandomId("social") : "";
    if (!server::seedProfile(server->players(), seasoned ? server::Profile::Seasoned : server::Profile::Fresh,
                             keptRandomId("device"), socialId)) {
        return fmt::format("the server keeps no profile: {}", server->players().lastError());
    }
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    storage->setSnid(seasoned ? SocialIdentity::kSocialNetworkId : 0);
    storage->setSnuid(socialId);
    storage->markConnected(seasoned);
    return std::nullopt;
}

GameRun::Problem GameRun::openDeepLink(std::string_view json)
{
    // A phone keeps what a link brings for a minute, as it does the server's referral.
    constexpr std::int64_t kLinkLifeMilliseconds = 60'000;
    if (!JsonController::getValueFromJson(json).isMap()) {
        return "--link takes a JSON object, such as {\"TY\": \"IV\", ...}";
    }
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    storage->setBranchData(json);
    storage->setBranchDataExpiry(static_cast<double>(Globals::millisecondNow() + kLinkLifeMilliseconds));
    return std::nullopt;
}

GameRun::Problem GameRun::openDataFolder(const std::string& path)
{
    if (Problem problem = dataFolder.claim(path)) {
        return problem;
    }
    engine::files().setWritablePath(fromWorkingFolder(path));
    // A store that cannot be opened says so, and works from memory.
    engine::settings().open(engine::files().writablePath() + std::string(engine::SettingsStore::kFileName));
    return std::nullopt;
}

GameRun::Problem GameRun::chooseServer(const std::string& url, unsigned seed)
{
    const Deployment defaults;
    Deployment& settings = deployment();
    if (url.empty() && settings.serverUrl == defaults.serverUrl) {
        server = std::make_unique<server::LocalServer>(server::LocalServer::Options{
            .dataFolder = engine::files().writablePath() + "server", .seed = seed, .mayServeUnsaved = true});
        if (Problem problem = server->start()) {
            return problem;
        }
        settings.serverUrl = server->socketUrl();
    } else if (!url.empty()) {
        settings.serverUrl = url;
    }

    const std::optional<engine::Url> address = engine::Url::parse(settings.serverUrl);
    if (!address || address->scheme != "ws") {
        return fmt::format("{} is no server address: write it like ws://127.0.0.1:8443/ws", settings.serverUrl);
    }
    // Our own server is its own object store, in this process or another, and where the desktop's stand-in for the
    // social network keeps the pictures of its people.
    const bool isLocal = address->host == "127.0.0.1" || address->host == "localhost";
    if (isLocal && address->port) {
        const std::string ownUrl = fmt::format("http://{}:{}/", address->host, *address->port);
        for (std::string Deployment::*setting : {&Deployment::objectStoreUrl, &Deployment::pictureUrl}) {
            if (settings.*setting == defaults.*setting) {
                settings.*setting = ownUrl;
            }
        }
    }
    return std::nullopt;
}

GameRun::Problem GameRun::launch()
{
    using Mode = engine::RuntimeOptions::Mode;
    const Mode unseen = display == Display::Offscreen ? Mode::Offscreen : Mode::Headless;
    const Mode mode = display == Display::Window ? Mode::Window : unseen;
    runtime = std::make_unique<engine::Runtime>(
        onNativeStart(),
        engine::RuntimeOptions{.mode = mode, .frameSize = frameSize, .title = GameConstant::getGameName()});
    if (!runtime->launch()) {
        return "the game could not start";
    }
    reportDamage();
    return std::nullopt;
}

bool GameRun::runFrame()
{
    watchDisk();
    return runtime->runFrame();
}

void GameRun::reportDamage()
{
    if (server && server->players().wasDamaged()) {
        host->showNotice("HOST_PROGRESS_DAMAGED", engine::files().writablePath());
    } else if (engine::settings().wasDamaged()) {
        host->showNotice("HOST_SETTINGS_DAMAGED", engine::files().writablePath());
    }
}

void GameRun::watchDisk()
{
    const bool savingNow = engine::settings().isSaving() && (!server || server->players().isSaving());
    if (std::exchange(saving, savingNow) && !savingNow) {
        host->showNotice("HOST_CANNOT_SAVE", engine::files().writablePath());
    }
}

GameRun::Problem GameRun::saveFrame(const std::string& path)
{
    return engine::saveScreenshot(fromWorkingFolder(path)) ? Problem{} : fmt::format("cannot save {}", path);
}

void GameRun::setNetwork(bool on)
{
    using Network = server::LocalServer::Network;
    networkOn = on;
    host->setConnected(on);
    if (server) {
        server->setNetwork(on ? Network::Whole : Network::Cut);
    }
}

} // namespace tavrun::desktop
