#include "Engine/Widgets/Text.h"
#include "Startup/StateMachineController.h"
#include "Tests/Match/OnlineMatchTest.h"
#include "Views/MatchPopups/GenericMessagePopup.h"

namespace tavrun {
namespace {

/// The notices about the own seat over the real board, where the prizes open as the match is laid out.
class Notices : public OnlineMatchTest {
protected:
    Notices() : OnlineMatchTest(true) {}

    [[nodiscard]] static bool shown(std::string_view path)
    {
        const engine::Node* node = scene().find(path);
        return node != nullptr && node->isShown();
    }
    [[nodiscard]] static std::string banner()
    {
        const GenericMessagePopup* popup = popups().cached<GenericMessagePopup>();
        return popup != nullptr && popup->isShown() ? popup->find<engine::Text>("topNode/wrapper/message")->text() : "";
    }
};

TEST_F(Notices, AGameOpenedAgainWhileTheServerPlaysTheSeatTellsOneThingAtATime)
{
    // The game was closed for a turn, which the server played and counted as missed.
    StateMachineController::sharedController()->reconnectRoom();
    answerReconnection(room(onlineMatch(4), R"({"RS":3,"CI":1,"PB":true,"PL":{"0":{"TM":1}}})"));
    board.enter();
    EXPECT_THAT(banner(), testing::HasSubstr("computer plays for you"));
    EXPECT_FALSE(shown("prizeInfoContainer")) << "the prizes make way for what the player can do";

    // Its next turn is the second one missed.
    say("LF", R"({"TU":0})");
    runFor(0.5f);
    EXPECT_EQ(messageBox(), "Game over|You missed 2 turns in a row and are out of the match.");
    EXPECT_EQ(banner(), "");
}

TEST_F(Notices, APlayerPutOutAsTheMatchIsLaidOutReadsItAlone)
{
    join(onlineMatch(4));
    ASSERT_TRUE(shown("prizeInfoContainer")) << "they open for 4 s";
    say("LF", R"({"TU":0})");
    EXPECT_FALSE(shown("prizeInfoContainer"));
    EXPECT_EQ(messageBox(), "Game over|You missed 2 turns in a row and are out of the match.");

    controller().endGame();
    runFor(1);
    join(onlineMatch(4));
    say("LF", R"({"TU":3})");
    EXPECT_TRUE(shown("prizeInfoContainer")) << "somebody else's removal is no notice to the player";
}

} // namespace
} // namespace tavrun
