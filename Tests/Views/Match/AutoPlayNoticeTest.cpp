#include "Controllers/PopupController.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Views/Match/BoardTest.h"
#include "Views/MatchPopups/GenericMessagePopup.h"
#include "Views/Popups/GenericPopup.h"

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

TEST_F(AutoPlayNotice, ANoticeThatComesWhileTheLeaveQuestionIsOpenLiesUnderItsDimming)
{
    start(localMatch(GameType::LUDO, GameMode::COMPUTER, 2));
    runFor(1);
    PopupController& popups = *PopupController::sharedController();
    controller().showGameExitWarning();
    runFor(0.5f);
    const PopupLayer* question = popups.cached<GenericPopup>();
    ASSERT_NE(question, nullptr);
    publish(board::ToggleAutoBtn{.autoPlayed = true});
    const PopupLayer* banner = popups.cached<GenericMessagePopup>();
    ASSERT_TRUE(banner != nullptr && banner->isVisible());

    // Drawn in the order of the popups' layer, where each popup follows its overlay: the question's dimming, then the
    // question, over all of the notice.
    const auto& drawn = question->parent()->children();
    const auto place = [&](const engine::Node* node) { return std::ranges::find(drawn, node) - drawn.begin(); };
    EXPECT_LT(place(banner), place(question) - 1);
    EXPECT_TRUE(popups.isTopPopup(question)) << "the back key answers the question first";
}

} // namespace
} // namespace tavrun
