/*
 * Opens the splash scene again and again on a stepped clock and checks what each opening leaves
 * behind: the queued counters, the stored login day and the cached pictures. Time moves only when
 * a test advances the clock, so the limits of a day and a week can be met to the second.
 */
#include "Startup/SplashScene.h"

#include "Controllers/StatsController.h"
#include "Core/Globals.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Clock.h"
#include "Engine/Storage/Files.h"
#include "Tests/Support/Game/GameTest.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace tavrun {
namespace {

using namespace std::chrono_literals;
using Files = std::vector<std::string>;

using Visits = support::GameTest;

TEST_F(Visits, EachOpeningIsCountedAndOnlyTheFirstIsAnInstallation)
{
    StatsController& stats = *StatsController::sharedController();
    stats.setStatsCapturingEnabled(true);
    const std::int64_t firstDay = Globals::secondNow();
    EXPECT_TRUE(SplashScene::createScene());
    EXPECT_EQ(
        stats.serializeCounterQueue(),
        fmt::format("|engage,1,install,,,,,{0}|engage,1,app_open,,,,,{0}|debug,1,screen,300x450,,,,{0}", firstDay));

    // Drops the storage object between the openings. The visit number of 2 below shows that the
    // count outlasts it.
    UserLocalStorage::reset();
    engine::clock().advance(24h);
    EXPECT_TRUE(SplashScene::createScene());
    // The text holds nothing of the first opening, so serializing must also empty the queue.
    EXPECT_EQ(stats.serializeCounterQueue(),
              fmt::format("|engage,2,app_open,,,,,{0}|debug,1,screen,300x450,,,,{0}", Globals::secondNow()));
    // After the second opening this still names the first one's time, the login before the current
    // one.
    EXPECT_EQ(UserLocalStorage::getInstance()->getLastLoginDay(), firstDay);
    EXPECT_THAT(host.callsOf("FacebookInterface.logFbEvent"), testing::SizeIs(2));
}

class PictureExpiryTest : public support::GameTest {
protected:
    /// Which of a fresh set of files outlast an opening of the app that much later.
    Files leftAfter(std::chrono::seconds time)
    {
        // The files are written anew for each call, so a result shows what this one opening
        // deleted, whatever earlier ones did.
        Files files{"pics/me.jpg", "pics/friend.jpg", "diary.jpg"};
        for (const std::string& file : files) {
            engine::files().write(engine::files().writablePath() + file, "picture");
        }
        engine::clock().advance(time);
        EXPECT_TRUE(SplashScene::createScene());
        std::erase_if(
            files, [](const auto& file) { return !engine::files().fileExists(engine::files().writablePath() + file); });
        return files;
    }

    const Files all{"pics/me.jpg", "pics/friend.jpg", "diary.jpg"};
    const Files allButOwn{"pics/friend.jpg", "diary.jpg"};
    const Files noPictures{"diary.jpg"};
};

TEST_F(PictureExpiryTest, TheOwnPictureGoesDailyAndAllOfThemWeekly)
{
    EXPECT_EQ(leftAfter(0s), all) << "the first run";
    EXPECT_EQ(leftAfter(0s), noPictures) << "the second run starts the week";
    EXPECT_EQ(leftAfter(0s), all) << "a guest has no picture";

    UserLocalStorage::getInstance()->setSnuid("me");
    // Call the time of these first openings T. The own picture goes now, at exactly T + 24h it
    // stays, and one second later it goes again. The next step lands on T + 7 days - 1s, where the
    // friend's picture still stays, and the last on T + 7 days, where both go. So the day must be
    // exceeded, while the week need only be reached.
    EXPECT_EQ(leftAfter(0s), allButOwn);
    EXPECT_EQ(leftAfter(24h), all);
    EXPECT_EQ(leftAfter(1s), allButOwn);
    EXPECT_EQ(leftAfter(6 * 24h - 2s), allButOwn);
    EXPECT_EQ(leftAfter(1s), noPictures);
}

TEST_F(PictureExpiryTest, AnIdThatIsNoPlainFileNameDeletesNothing)
{
    // Joined to the picture folder, this id would lead to diary.jpg one level up.
    UserLocalStorage::getInstance()->setSnuid("../diary");
    // These two get the first run and the start of the week out of the way. After 25 hours the
    // daily deletion is due but the weekly one is not.
    leftAfter(0s);
    leftAfter(0s);
    EXPECT_EQ(leftAfter(25h), all);
}

} // namespace
} // namespace tavrun
