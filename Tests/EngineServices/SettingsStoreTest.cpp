/*
 * Checks that settings survive what can happen to their file: a killed process, damage, a full
 * disk, a path that cannot be made. The store answers from memory even without a file, and with
 * one it saves values without waiting for a flush. The tests set values, disturb the file or the
 * disk, and read back, partly through a new open. A fault must leave exactly one problem in the
 * log, even when several writes meet it.
 */
#include "Engine/Storage/SettingsStore.h"

#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/FullDisk.h"
#include "Tests/Support/Engine/LogCapture.h"

#include <gmock/gmock.h>

#include <csignal>

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

struct SettingsStoreTest : testing::Test {
    support::TempFolder folder;
    support::LogCapture log;
    std::string path = folder.path() / "settings.db";
    SettingsStore store;
};

TEST_F(SettingsStoreTest, KeepsUnflushedWritesAcrossAKill)
{
    const auto writeAndDie = [&] {
        store.open(path);
        store.setBool("sound", false);
        store.setInt("visits", -7);
        store.setDouble("time", 1608510000123.25);
        // The key would break a statement that is built by joining texts, and the value has a null
        // byte inside.
        store.setString("'; DROP TABLE settings; --", "a\0b"s);
        store.setString("empty", "");
        store.setString("gone", "soon");
        store.remove("gone");
        // This signal cannot be caught, so no destructor and no flush gets a chance to run.
        std::raise(SIGKILL);
    };
    // The statement runs in a child process. The store of the parent stays unopened and must get
    // the values from the file.
    EXPECT_EXIT(writeAndDie(), testing::KilledBySignal(SIGKILL), "");

    ASSERT_TRUE(store.open(path));
    EXPECT_FALSE(store.getBool("sound", true));
    EXPECT_EQ(store.getInt("visits"), -7);
    EXPECT_EQ(store.getDouble("time"), 1608510000123.25);
    EXPECT_EQ(store.getString("'; DROP TABLE settings; --"), "a\0b"s);
    // A stored empty text is not a missing one, so the fallback is not used.
    EXPECT_EQ(store.getString("empty", "fallback"), "");
    EXPECT_FALSE(store.contains("gone"));
}

TEST_F(SettingsStoreTest, AValueThatMakesNoSenseAsTheTypeReadsAsTheFallback)
{
    // No file is open here, so the values live in memory alone.
    store.setString("word", "12 apples");
    store.setDouble("huge", 1e300);
    store.setInt("number", 12);

    // The leading 12 of "12 apples" does not count, and 1e300 is beyond the range of an int. The
    // other way round, a number does read as text.
    EXPECT_EQ(store.getInt("word", -1), -1);
    EXPECT_EQ(store.getInt("huge", -1), -1);
    EXPECT_TRUE(store.getBool("missing", true));
    EXPECT_EQ(store.getString("number"), "12");
}

TEST_F(SettingsStoreTest, SetsADamagedFileAside)
{
    ASSERT_TRUE(store.open(path));
    store.setInt("level", 3);
    store.close();
    // Overwrites 64 bytes from offset 4096 and leaves the beginning as it was; replace throws if
    // the file is shorter than that.
    const std::string scribbledOn = files().read(path).replace(4096, 64, 64, '\xff');

    for (const std::string& damaged : {std::string(5000, 'x'), scribbledOn}) {
        log.problems.clear();
        folder.write("settings.db", damaged);
        ASSERT_TRUE(store.open(path));
        EXPECT_FALSE(store.contains("level"));
        // The damaged bytes are kept beside the new file; the second round replaces the copy from
        // the first.
        EXPECT_EQ(files().read(path + ".damaged"), damaged);

        store.setInt("level", 4);
        // Opens the new file once more; the single line in the log shows that this time no damage
        // was met.
        ASSERT_TRUE(store.open(path));
        EXPECT_EQ(store.getInt("level"), 4);
        EXPECT_THAT(log.problems, ElementsAre(HasSubstr(path)));
        store.close();
    }
}

TEST_F(SettingsStoreTest, WorksFromMemoryWhileTheDiskIsFullAndCatchesUpAfterwards)
{
    ASSERT_TRUE(store.open(path));
    {
        // Lives just for this block, so the disk has room again after it.
        const support::FullDisk fullDisk;
        store.setInt("level", 5);
        store.setInt("coins", 90);
    }
    EXPECT_EQ(store.getInt("level"), 5);
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr(path)));

    // The next write that succeeds brings the missed ones along: the second store finds level,
    // which was set while the disk was full.
    store.setInt("coins", 100);
    SettingsStore nextRun;
    ASSERT_TRUE(nextRun.open(path));
    EXPECT_EQ(nextRun.getInt("level"), 5);
}

TEST_F(SettingsStoreTest, WorksFromMemoryWhenTheFileCannotBeMade)
{
    // A file stands where the folder would have to be. The flush below has no file to write to and
    // must not log a second problem.
    EXPECT_FALSE(store.open(folder.write("file", "") + "/settings.db"));
    store.setInt("level", 5);
    store.flush();

    EXPECT_EQ(store.getInt("level"), 5);
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("file/settings.db")));
}

} // namespace
} // namespace engine
