/*
 * Runs the whole game on a data folder that is full, read-only or holds cut files, and checks what
 * the player sees, what the server has recorded and which bytes are left on the disk. The fixture
 * first plays one short life and keeps two snapshots of its folder, one from before the exit and
 * one from after it. A test then puts a snapshot back, altered if need be, starts the game on it
 * and plays scripted steps. The order matters: a life must have ended before its folder is
 * replaced.
 */
#include "Controllers/UserController.h"
#include "Core/Values/JsonController.h"
#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/FullDisk.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Engine/ReadOnlyFolder.h"
#include "Tests/Support/WholeGame/PlayOn.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

#include <gmock/gmock.h>

namespace tavrun::faults {
namespace {

namespace fs = std::filesystem;
using support::ReadOnlyFolder;
using testing::Contains;
using testing::HasSubstr;

const std::string kCannotSave = "expect noticeText Nothing can be saved: the disk is full or read-only.\n";
const std::string kBuy = "tap addCoinBtn\nwait 0.5\ntap option1/buyBtn\n";
const std::string kAsSaved = "login\nexpect level Lvl 2\nexpect coinCount 110\n";

/// The folder of a player on level 2 who has bought a hint and switched the sound off.
class BadDataFolder : public support::WholeGameTest {
protected:
    using Contents = std::map<fs::path, std::string>;

    void SetUp() override
    {
        ASSERT_TRUE(play("login\ntap hintBtn\nsolve\nserver level 2"));
        UserController::sharedController()->toggleSound(false);
        // Has to come before endLife(), while the databases are still open and their logs still
        // hold commits.
        afterKill = everyFile();
        endLife();
        afterExit = contents();
    }

    // Keys are relative to the data folder, so that two snapshots compare by name and bytes and
    // restore() can write them back.
    [[nodiscard]] Contents everyFile() const
    {
        Contents files;
        for (const fs::path& file : fs::recursive_directory_iterator(dataFolder.path())) {
            if (fs::is_regular_file(file)) {
                files[file.lexically_relative(dataFolder.path())] = engine::files().read(file.string());
            }
        }
        return files;
    }

    /// Without empty files and the indexes of the logs, which SQLite builds anew.
    [[nodiscard]] Contents contents() const
    {
        Contents files = everyFile();
        // An empty file thus counts as no file at all: a life that merely creates one still
        // compares equal to the snapshot from before it.
        std::erase_if(files,
                      [](const auto& file) { return file.second.empty() || file.first.extension() == ".db-shm"; });
        return files;
    }

    void restore(const Contents& files)
    {
        // The running game has to let go of its files before they are deleted under it.
        endLife();
        fs::remove_all(dataFolder.path());
        fs::create_directory(dataFolder.path());
        for (const auto& [name, bytes] : files) {
            dataFolder.write(name, bytes);
        }
        // What is found here later comes from lives started after the restore, not from the one
        // just ended.
        log.problems.clear();
    }

    /// A store whose first pack holds 777 coins.
    void publishStore(int version)
    {
        const DynamicValueMap pack{{"seq", 1}, {"id", "coins_777"}, {"grant", 777}, {"cost", "1"}, {"curr", "USD"}};
        dataFolder.write("server/storeConfig.json",
                         JsonController::getJsonStringFromValueMap(
                             {{"version", version}, {"tavrun_coin_store_0", DynamicValueMap{{"option1", pack}}}}));
    }

    testing::AssertionResult start(const std::string& steps)
    {
        beginLife();
        // A fatal failure in beginLife() returns only from the function it occurs in, so it has to
        // be asked for here before any step is played.
        return HasFatalFailure() ? testing::AssertionFailure() : play(steps);
    }

    /// Starts the game and plays while the disk is full, or else read-only.
    testing::AssertionResult playUnsaved(bool isFull, const std::string& steps)
    {
        std::optional<support::FullDisk> full;
        std::optional<ReadOnlyFolder> readOnly;
        // The two emplace calls return different types, hence the casts. The optionals hold the
        // fault until this function returns, so endLife() too runs without being able to save.
        isFull ? static_cast<void>(full.emplace()) : static_cast<void>(readOnly.emplace(dataFolder.path()));
        const testing::AssertionResult result = start(kCannotSave + steps);
        endLife();
        return result;
    }

    support::LogCapture log;
    /// What a kill leaves is still in the databases' logs.
    Contents afterKill;
    Contents afterExit;
};

TEST_F(BadDataFolder, FullOrReadOnlyFromTheStartItIsPlayedFromMemoryAndLeftAsItWas)
{
    const std::string playOn = "solve\ntap nextLevelBtn\nsynced\n" + kBuy + kCannotSave + "gone purchaseDialog\n";
    for (const bool isFull : {true, false}) {
        for (Contents files : {afterExit, afterKill, Contents{}}) {
            SCOPED_TRACE(testing::Message() << (isFull ? "full, " : "read-only, ") << files.size() << " files");
            // Must be read before the purchase is added below, after which the map is never empty.
            const bool isNewPlayer = files.empty();
            // A purchase of 500 coins left unsettled. Once the disk can be written again it raises
            // the saved 110 coins to 610, or a new player's 200 to 700.
            files["unfinished_purchases.json"] = R"({"coins_500":"test-1"})";
            restore(files);
            // Taken from the disk and not from files, which for afterKill may hold entries that
            // contents() leaves out.
            const Contents before = contents();

            EXPECT_TRUE(playUnsaved(isFull, (isNewPlayer ? "login\n" : kAsSaved) + playOn));
            EXPECT_THAT(log.problems, Contains(HasSubstr("records cannot be saved")));
            EXPECT_TRUE(contents() == before);
            // The purchase has waited for a start that can keep it.
            EXPECT_TRUE(start(isNewPlayer ? "tap playGuestBtn\nserver coins 700"
                                          : "tap playGuestBtn\nserver coins 610\nserver level 2"));
        }
    }
}

TEST_F(BadDataFolder, FullInMidPlayItSaysSoSellsNothingAndSavesAgainWhenThereIsRoom)
{
    ASSERT_TRUE(start(kAsSaved));
    const auto playOnFullDisk = [this] {
        // Ends with the lambda, so the same life goes on with room on the disk.
        const support::FullDisk full;
        return play("solve\n" + kCannotSave + "tap nextLevelBtn\ngone noticeText\n" + kBuy + "tap confirmBtn\n"
                    + kCannotSave + "back\nserver level 2\nserver coins 110");
    };
    ASSERT_TRUE(playOnFullDisk());
    // Level 2 was solved in memory only, and the server stayed at 2. Solving level 3 now brings it
    // to 4, so the earlier progress is saved as well.
    EXPECT_TRUE(play("solve\nserver level 4\nrestart\nlogin\nexpect level Lvl 4\nsynced"));
}

TEST_F(BadDataFolder, ATruncatedFileCostsNoMoreThanItHeld)
{
    const std::string settingsLost =
        "expect noticeText Your settings were damaged and have been reset. The old file is kept in:\n";
    const std::string progressLost =
        "expect noticeText Your saved progress was damaged, so the game starts afresh. The old file is kept in:\n";
    const struct {
        std::string file;
        std::size_t length;
        std::string steps;
        bool keepsSettings;
        bool isSetAside;
    } cases[] = {
        {"settings.db", 0, kAsSaved, false, false},
        {"settings.db", 50, settingsLost + kAsSaved, false, true},
        {"settings.db", 4096, settingsLost + kAsSaved, false, true},
        {"settings.db", 8000, settingsLost + kAsSaved, false, true},
        {"settings.db", 8191, kAsSaved, true, false},
        {"device.id", 10, kAsSaved, true, false},
        {"server/players.db", 50, progressLost + "login\nexpect level Lvl 1", true, true},
        {"server/players.db", 10'000, progressLost + "login\nexpect level Lvl 1", true, true},
    };
    for (const auto& [file, length, steps, keepsSettings, isSetAside] : cases) {
        SCOPED_TRACE(testing::Message() << file << " cut to " << length);
        Contents files = afterExit;
        // A length beyond the end would make resize() pad the file with zeros instead of cutting
        // it.
        ASSERT_LT(length, files.at(file).size());
        files[file].resize(length);
        restore(files);

        ASSERT_TRUE(start(steps));
        // SetUp switched the sound off, so sound that is on shows that the settings were lost.
        EXPECT_EQ(UserController::sharedController()->isSoundOn(), !keepsSettings);
        // The map gives an empty string for a missing name, so "" means that no file was set
        // aside.
        EXPECT_TRUE(contents()[file + ".damaged"] == (isSetAside ? files[file] : ""));
        EXPECT_EQ(clearLevel(run()), std::nullopt);
    }
}

TEST_F(BadDataFolder, ATruncatedLogLosesOnlyItsLastCommit)
{
    Contents files = afterKill;
    // One missing byte spoils the last commit, the one that cleared level 1. The hint was
    // committed before it, so the coins stay at 110 while the level falls back to 1.
    files.at("server/players.db-wal").pop_back();
    restore(files);
    EXPECT_TRUE(start("login\nexpect level Lvl 1\nexpect coinCount 110"));
}

TEST_F(BadDataFolder, ATruncatedSectionIsFetchedAgainAndTheShippedOneServesMeanwhile)
{
    const std::string openStore = "login\ntap addCoinBtn\nexpect option1/curr ";
    publishStore(2);
    ASSERT_TRUE(start(openStore + "777"));
    endLife();

    publishStore(3);
    // Taken after publishing, because the server's own file lies in the same folder.
    const Contents downloaded = contents();
    EXPECT_TRUE(playUnsaved(true, openStore + "777"));
    EXPECT_TRUE(contents() == downloaded);

    // Back to the version that the disk already holds, so that the damage, and not a newer
    // version, is the reason for fetching again.
    publishStore(2);
    fs::resize_file(dataFolder.path() / "storeConfig.json", 40);
    EXPECT_TRUE(playUnsaved(false, openStore + "500"));
    EXPECT_TRUE(start(openStore + "777"));
    EXPECT_THAT(log.problems, Contains(HasSubstr("storeConfig is damaged")));
}

} // namespace
} // namespace tavrun::faults
