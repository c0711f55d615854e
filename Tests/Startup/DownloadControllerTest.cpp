/*
 * Runs the download controller against a local HTTP endpoint that plays the object store. A test
 * offers zip archives under their store paths, asks for a batch of configurations or a single
 * picture, and runs frames until the controller is empty. Results are read from three places: the
 * files in the writable folder, the requests the endpoint has noted, and the recorded event that
 * ends a configuration batch.
 */
#include "Startup/DownloadController.h"

#include "Core/Config/Deployment.h"
#include "Core/Names/Events.h"
#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/HttpEndpoint.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Engine/ZipArchive.h"
#include "Tests/Support/Game/GameTest.h"

#include <set>

namespace tavrun {
namespace {

using Names = std::set<std::string>;

class DownloadTest : public support::GameTest {
protected:
    // The store already has its port here, because members are built before the constructor's body
    // runs.
    DownloadTest() { deployment().objectStoreUrl = store.url(); }

    static DownloadController& downloads() { return *DownloadController::sharedController(); }
    static std::string onDevice(const std::string& name) { return engine::files().writablePath() + name; }

    // The path goes without bucket and ending: "configs/2/a" is answered at
    // /tavrun-prod/configs/2/a.zip.
    void offer(const std::string& path, const std::vector<support::ZipEntry>& entries)
    {
        store.answers["/tavrun-prod/" + path + ".zip"].body = support::zipArchive(entries);
    }

    static void runDownloads()
    {
        ASSERT_TRUE(runUntil([] { return downloads().isEmpty(); }));
    }

    // Lists the top level only, so deep/er/b.json shows up as "deep".
    static Names namesOnDevice()
    {
        Names names;
        for (const auto& entry : std::filesystem::directory_iterator(onDevice(""))) {
            names.insert(entry.path().filename());
        }
        // The fixture's settings store also lives in the writable folder. Matching the start of
        // the name also leaves out files that the database puts beside it.
        std::erase_if(names, [](const std::string& name) { return name.starts_with("settings.db"); });
        return names;
    }

    support::LogCapture log;
    support::HttpEndpoint store;
    const DynamicValueList& loaded = record(Events::EVENT_CONFIG_LOADED);
};

TEST_F(DownloadTest, UnpacksEveryFileOfABatchAndRemovesTheArchives)
{
    offer("configs/2/a", {{"a.json", "first"}});
    // The archive has an entry for deep/ but none for deep/er/, so unpacking has to make that
    // folder itself.
    offer("configs/3/b", {{"deep/", ""}, {"deep/er/b.json", "second"}});
    downloads().downloadConfigs({"configs/2/a", "configs/3/b"});
    runDownloads();

    EXPECT_EQ(loaded.size(), 1);
    EXPECT_EQ(engine::files().read(onDevice("a.json")), "first");
    EXPECT_EQ(engine::files().read(onDevice("deep/er/b.json")), "second");
    EXPECT_EQ(namesOnDevice(), (Names{"a.json", "deep"}));
}

TEST_F(DownloadTest, TriesAFailedDownloadOnceMoreButNotADamagedArchive)
{
    store.answers["/tavrun-prod/damaged.zip"].body = "no archive";
    downloads().downloadConfigs({"missing", "damaged"});
    runDownloads();

    // Two requests for the missing archive, which gets a 404 each time, and one for the damaged
    // one, which arrives but cannot be unpacked.
    EXPECT_EQ(store.requests.size(), 3);
    EXPECT_EQ(loaded.size(), 1) << "start-up goes on with what it has";
}

TEST_F(DownloadTest, ASecondTryCanSaveTheBatch)
{
    offer("images/banner", {{"banner.png", "picture"}});
    store.setSilent(true);
    int arrivals = 0;
    downloads().downloadAsset("banner.png", [&] { ++arrivals; });
    // Reports the first try as failed by hand. The store is silent meanwhile, so no real answer
    // can get in before this one.
    downloads().onResponse({store.url("/tavrun-prod/images/banner.zip"), onDevice("second.zip"), "banner.png"}, false);
    store.setSilent(false);
    runDownloads();

    EXPECT_EQ(arrivals, 1);
}

TEST_F(DownloadTest, RunsBatchesInTurnAndEachPictureOnce)
{
    offer("images/one", {{"one.png", "1"}});
    offer("images/two", {{"two.png", "2"}});
    std::vector<std::string> arrivals;
    const auto ask = [&](const std::string& name) {
        downloads().downloadAsset(
            name, [&, name] { arrivals.push_back(name + " after request " + std::to_string(store.requests.size())); });
    };
    // Request 1 fetches one.png, requests 2 and 3 are both tries for lost.png, and request 4
    // fetches two.png. The repeated two.png and the last three names cause no request, and
    // lost.png never calls back.
    for (const char* name : {"one.png", "lost.png", "two.png", "two.png", "plain", "a.b.png", "/etc/x.png"}) {
        ask(name);
    }
    // An empty batch still has to publish its event, or start-up would wait for it.
    downloads().downloadConfigs({});
    runDownloads();

    EXPECT_EQ(arrivals, (std::vector<std::string>{"one.png after request 1", "two.png after request 4"}));
    EXPECT_EQ(store.requests.size(), 4);
    EXPECT_EQ(loaded.size(), 1);
}

TEST_F(DownloadTest, AResetDropsTheBatchesWithoutTheirCalls)
{
    offer("a", {{"a.json", "first"}});
    downloads().downloadConfigs({"a"});
    DownloadController::reset();
    // Gives an answer that is still on its way the time to arrive, so that a late write or event
    // would show.
    runFor(1);

    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(namesOnDevice(), Names{});
}

TEST_F(DownloadTest, AHostileArchiveFailsAndLeavesTheOldFileWhole)
{
    const support::TempFolder outside;
    const std::string target = (outside.path() / "escaped").string();
    // In turn: an absolute path, a path that climbs out of the folder, a link that leads out of
    // it, and a file one byte over 64 MiB.
    const support::ZipEntry hostile[] = {
        {target, "x"},
        {std::filesystem::relative(target, onDevice("")).string(), "x"},
        {"link", outside.path().string(), true},
        {"huge", std::string((std::size_t{64} << 20) + 1, 'x')},
    };
    engine::files().write(onDevice("a.json"), "old");
    for (const support::ZipEntry& entry : hostile) {
        // The good a.json comes before the bad entry. Its old content afterwards shows that
        // nothing is put in place until the whole archive has passed.
        offer("images/bad", {{"a.json", "new"}, entry});
        downloads().downloadAsset("bad.png", [&] { ADD_FAILURE() << entry.name << " was accepted"; });
        runDownloads();

        EXPECT_EQ(engine::files().read(onDevice("a.json")), "old");
        // Unlike after a success, the archive itself stays on the device.
        EXPECT_EQ(namesOnDevice(), (Names{"a.json", "bad.png.zip"}));
        EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
    }
}

} // namespace
} // namespace tavrun
