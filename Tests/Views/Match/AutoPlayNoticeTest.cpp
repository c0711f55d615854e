#include "Controllers/PopupController.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Views/Match/BoardTest.h"
#include "Views/MatchPopups/GenericMessagePopup.h"

namespace tavrun {
namespace {

using AutoPlayNotice = BoardTest;

TEST_F(AutoPlayNotice, EachNoticeOfTheServerTakingOverShowsAtMostFourTimesOnADevice)
{
    start(localMatch(GameType::LUDO, GameMode::COMPUTER, 2));
    runFor(1);
    PopupController& popups = *PopupController::sharedController();
    const auto bannerAfter = [&](bool on) {
        // Read at once: the banner lets taps through and any tap closes it, and the own seat's turn taps the dice.
        publish(board::ToggleAutoBtn{.autoPlayed = on});
        const GenericMessagePopup* banner = popups.cached<GenericMessagePopup>();
        const bool shown = banner != nullptr && popups.isTopPopup(banner);
        std::string text = shown ? banner->find<engine::Text>("topNode/wrapper/message")->text() : "";
        popups.closePopup(true);
        runFor(0.5f);
        return text;
    };
    for (int time = 1; time <= 4; ++time) {
        EXPECT_THAT(bannerAfter(true), testing::HasSubstr("computer plays for you")) << time;
    }
    EXPECT_EQ(bannerAfter(true), "") << "a fifth time it is known";
    EXPECT_THAT(bannerAfter(false), testing::HasSubstr("back in control")) << "the other notice counts apart";
}

} // namespace
} // namespace tavrun
