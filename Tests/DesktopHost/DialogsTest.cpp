/*
 * Drives the desktop's own dialogs and notices as a player would, by tapping them in the stage's
 * overlay, and checks what the game gets back. The game asks through the platform interfaces, and
 * the answer returns as an event that the tests record. Other tests cover layout, the order of
 * touches, and dialogs that must live on when the game clears its timers and listeners.
 */
#include "Core/Events/ZTEventListener.h"
#include "Core/Names/Events.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Button.h"
#include "Platform/AlertViewInterface.h"
#include "Platform/GameServiceInterface.h"
#include "Tests/DesktopHost/DesktopHostTest.h"

namespace tavrun::desktop {
namespace {

using testing::ElementsAre;

class DesktopDialogs : public DesktopHostTest {
protected:
    static void ask()
    {
        AlertViewInterface::getInstance()->dialogAlert(AlertViewInterface::kFbAlertTag, "Title", "Log in?", "Aye",
                                                       "Nay");
    }
};

TEST_F(DesktopDialogs, KeepTouchesAndTheBackKeyFromTheGameWhileTheyAreOpen)
{
    const auto& answers = record(Events::EVENT_FB_ALERT_RESPONSE);
    int reachedTheGame = 0;
    subscribeBackKey(this, [&] { ++reachedTheGame; });
    auto* below = add<engine::Button>();
    below->setSize({20, 20});
    below->setPosition({15, 15});
    below->setClickHandler([&](engine::Widget*) { ++reachedTheGame; });

    ask();
    // Asking again while the first dialog is open answers the first with false. The recorded
    // answers are therefore false for the replaced one and true for the press below.
    ask();
    EXPECT_EQ(shown("alertDialog/confirmBtn/caption"), "Aye");
    tap(below);
    engine::stage().releaseKey(engine::Key::Back);
    press("alertDialog/confirmBtn");
    EXPECT_THAT(answers, ElementsAre(false, true));
    EXPECT_EQ(reachedTheGame, 0);

    // With the dialog gone, the same tap and the same key get through and count one each, which
    // shows that the dialog was what held them back.
    tap(below);
    engine::stage().releaseKey(engine::Key::Back);
    EXPECT_EQ(reachedTheGame, 2);
}

TEST_F(DesktopDialogs, ALongAnswerTakesTwoLinesRatherThanShrinkingOutOfSight)
{
    AlertViewInterface::getInstance()->dialogAlert(AlertViewInterface::kFbAlertTag, "Title", "Log in?",
                                                   "Log in with a friend account", "Play as guest");
    runFrames();
    const auto* caption = engine::stage().overlay().find("alertDialog/confirmBtn/caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_GT(caption->size().height, 24) << "two lines of a size that is read";
}

TEST_F(DesktopDialogs, BothAnswersStandOnTheParchmentWithinTheFrame)
{
    ask();
    runFrames();
    const engine::Node* panel = engine::stage().overlay().find("alertDialog/dialogPanel");
    ASSERT_NE(panel, nullptr);
    // The frame is 19 wide at the sides.
    const float left = panel->toWorld({19, 0}).x;
    // Both edges and the buttons are compared in world coordinates, so the check holds whatever
    // scale or place the panel has.
    const float right = panel->toWorld({panel->size().width - 19, 0}).x;
    for (const std::string_view name : {"cancelBtn", "confirmBtn"}) {
        const engine::Node* button = panel->find(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_GE(button->toWorld({0, 0}).x, left) << name;
        EXPECT_LE(button->toWorld({button->size().width, 0}).x, right) << name;
    }
}

TEST_F(DesktopDialogs, OutlastTheLossOfEveryTimerAndListener)
{
    ask();
    GameServiceInterface::getInstance()->showAchievements();
    runFrames();
    // The notice and the dialog are already open when everything is cancelled. The notice must
    // still leave within four seconds and the dialog must still answer, so neither may depend on
    // the game's scheduler or listeners.
    engine::scheduler().cancelEverything();
    engine::events().removeAll();

    EXPECT_NE(shown("noticeText"), "");
    runFor(4);
    EXPECT_EQ(shown("noticeText"), "");

    // Recording starts after removeAll(), which would have dropped this listener too.
    const auto& answers = record(Events::EVENT_FB_ALERT_RESPONSE);
    press("alertDialog/confirmBtn");
    EXPECT_THAT(answers, ElementsAre(true));
}

TEST_F(DesktopDialogs, TheNetworkErrorStaysUntilItIsHiddenOrThePlayerQuits)
{
    AlertViewInterface* alerts = AlertViewInterface::getInstance();
    alerts->showNetworkError();
    EXPECT_EQ(shown("networkDialog/dialogTitle"), "No connection");
    alerts->hideNetworkError();
    EXPECT_FALSE(isOpen("networkDialog"));

    alerts->showNetworkError();
    // Cancel on this dialog means quitting the game, whereas hiding it from code just closes it.
    press("networkDialog/cancelBtn");
    EXPECT_TRUE(engine::stage().isQuitting());
}

} // namespace
} // namespace tavrun::desktop
