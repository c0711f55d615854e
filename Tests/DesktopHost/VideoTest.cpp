/*
 * Plays advertisement videos on the desktop host, where a video is a dialog: confirming it counts
 * as watching to the end, cancelling as skipping. The result comes as an event once frames have
 * run, and only a finished video adds to the stored count of its placement.
 */
#include "Core/Language/Application.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Platform/AdsInterface.h"
#include "Tests/DesktopHost/DesktopHostTest.h"

namespace tavrun::desktop {
namespace {

using testing::ElementsAre;
using DesktopVideo = DesktopHostTest;

TEST_F(DesktopVideo, AVideoWatchedToTheEndIsRecordedAndOneSkippedIsNot)
{
    const auto& results = record(Events::EVENT_VIDEO_WATCH_RESULT);
    const UserLocalStorage& storage = *UserLocalStorage::getInstance();
    EXPECT_TRUE(AdsInterface::getInstance()->isAdAvailable());

    AdsInterface::getInstance()->playAd("coin");
    runFrames();
    EXPECT_TRUE(results.empty()) << "the video waits for the player";
    press("videoDialog/confirmBtn");
    runFrames(2);
    EXPECT_EQ(storage.getCountForKey("vq::adwatch::coin"), 1);

    AdsInterface::getInstance()->playAd("gem");
    press("videoDialog/cancelBtn");
    runFrames(2);
    // Both videos report a result; the difference lies in the counts, 1 for coin and 0 for gem.
    EXPECT_THAT(results, ElementsAre("success", "skipped"));
    EXPECT_EQ(storage.getCountForKey("vq::adwatch::gem"), 0);
}

TEST_F(DesktopVideo, TheVideoSaysInThePlayersWordsWhatItPays)
{
    // A placement without a known reward, here `bonus`, leaves the detail empty.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"coin", "La récompense est payée en or."},
        {"gem", "La récompense est payée en gemmes."},
        {"bonus", ""},
    };
    Application::setCurrentLanguage(LanguageType::French);
    for (const auto& [placement, detail] : cases) {
        AdsInterface::getInstance()->playAd(placement);
        EXPECT_EQ(shown("videoDialog/dialogDetail"), detail) << placement;
        // Closed so that the next round reads its own dialog.
        press("videoDialog/cancelBtn");
        runFrames(2);
    }
}

} // namespace
} // namespace tavrun::desktop
