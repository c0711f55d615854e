/*
 * Breaks the connection of an online match, or pretends a fresh launch, and checks how the game
 * asks for the room again and what it makes of the answer. The request is heard as RE, and
 * answerReconnection() hands back a room that runs, has ended or cannot be played. Tests that loop
 * over answers leave the match at the end of each round, so that the next join starts without one.
 * takeHeard() also empties the list, so each comparison covers only what was sent since the last.
 */
#include "Startup/StateMachineController.h"
#include "Tests/Match/OnlineMatchTest.h"

namespace tavrun {
namespace {

using Line = server::LocalServer::Network;
using Reconnection = OnlineMatchTest;

TEST_F(Reconnection, FollowsABrokenLine)
{
    // Another seat has the turn, so the player is not held up yet: the spinner is still hidden
    // after 0.5 seconds and shows by 2.5.
    join(onlineMatch(), R"({"CI":2})");
    server.setNetwork(Line::Cut);
    runFor(0.5f);
    EXPECT_TRUE(controller().isReconnecting());
    EXPECT_FALSE(isSpinnerShown()) << "not at once during another seat's turn";
    runFor(2);
    EXPECT_TRUE(isSpinnerShown());

    server.setNetwork(Line::Whole);
    ASSERT_TRUE(runUntil([&] { return !heard.empty(); }, 4));
    answerReconnection(room(onlineMatch(), R"({"RS":3,"CI":0,"TI":{"DA":true}})"));
    // Longer than the 36 seconds after which an unanswered request is given up, so the single RE
    // shows that the answer stopped the repeats.
    runFor(40);
    EXPECT_EQ(takeHeard(), "RE");
    EXPECT_FALSE(isSpinnerShown());
    EXPECT_TRUE(board.awaitsRoll());
}

TEST_F(Reconnection, IsGivenUpAfterFiveRepeatsOfTheLatestRequest)
{
    join(onlineMatch());
    controller().routerDisconnect(0);
    controller().reconnect();
    // Three requests in 13 seconds fit one about every six seconds, the first going out at once.
    runFor(13);
    EXPECT_EQ(takeHeard(), "RE RE RE");

    // A new connection starts the count again: one request and five repeats within 35 seconds,
    // then the end a second later. Had the three earlier ones counted, it would have stopped
    // sooner.
    controller().routerConnect({});
    runFor(35);
    EXPECT_EQ(takeHeard(), "RE RE RE RE RE RE");
    EXPECT_TRUE(isSpinnerShown());
    runFor(1);
    EXPECT_FALSE(controller().isReconnecting());
    EXPECT_FALSE(isSpinnerShown());
}

TEST_F(Reconnection, IsNotWorthItOnceTheMatchHasEndedForThePlayer)
{
    // Both messages end the match for this player, so the new connection sends no request.
    for (const auto& [type, payload] : {std::pair{"GO", "{}"}, std::pair{"LF", R"({"TU":0})"}}) {
        join(onlineMatch());
        say(type, payload);
        controller().routerConnect({});
        EXPECT_EQ(takeHeard(), "") << type;
        controller().endGame();
    }
}

TEST_F(Reconnection, IntoAMatchThatBeganMeanwhilePaysItsWinnings)
{
    join(onlineMatch(), R"({"RS":1})");
    controller().reconnect();
    answerReconnection(room(onlineMatch(), R"({"RS":3,"CI":2})"));
    // The match was still waiting when it was joined, so the stake is taken on the way back in:
    // 500 - 100 = 400. First place then pays 200, which gives 600.
    EXPECT_EQ(user().getCoins(), 400);

    say("GO", R"({"RK":{"1":{"IN":0,"CO":200},"2":{"IN":2,"CO":0}}})");
    controller().endGame();
    EXPECT_EQ(user().getCoins(), 600);
    EXPECT_EQ(user().getGamesPlayed(), 1);
}

TEST_F(Reconnection, IntoAFinishedMatchShowsTheResult)
{
    for (const int ownState : {4, 5}) {
        join(onlineMatch());
        controller().reconnect();
        // The room is over but brings no ranking, so the game keeps reconnecting until an answer
        // has one.
        answerReconnection(room(onlineMatch(), R"({"RS":5})"));
        EXPECT_TRUE(controller().isReconnecting()) << "the result is missing";

        DynamicValueMap over = room(onlineMatch(), R"({"RS":5,"GO":{"RK":{"1":{"IN":2,"CO":200},"2":{"IN":0}}}})");
        // The result has to show for either state of the own seat, with the rank taken from the
        // ranking: seat 0 is listed second.
        over["PS"] = ownState;
        answerReconnection(over);
        EXPECT_TRUE(isResultShown());
        EXPECT_EQ(seat(0).getRank(), 2);
        press("homeBtn");
    }
}

TEST_F(Reconnection, ThatFailsEndsTheMatchOnceThePlayerHasReadWhy)
{
    // Only the answer with ER brings words of its own, which follow the title; the others leave
    // the title alone.
    const std::pair<const char*, const char*> cases[]{
        {R"({"ER":"The room is gone"})", "Uh Oh!|The room is gone"},
        {R"({"PS":5,"RS":3})", "Uh Oh!|"},
        {R"({"RS":3,"CF":{"GT":2}})", "Uh Oh!|"},
        {R"({"RS":5,"PS":5,"GO":{},"CF":{"GT":9}})", "Uh Oh!|"},
        {R"({"RS":3,"CF":{"GT":3}})", "Uh Oh!|"},
        {R"({"RS":3,"CF":{"MO":0}})", "Uh Oh!|"},
    };
    for (const auto& [answer, message] : cases) {
        // Every round starts from the same 500 coins, whatever the match before it left.
        user().setCoins(500);
        join(onlineMatch());
        controller().reconnect();
        answerReconnection(json(answer));
        EXPECT_EQ(messageBox(), message) << answer;
        // The match ends when the message is dismissed, not when the answer arrives.
        press("rightBtn");
        EXPECT_FALSE(controller().isPlaying()) << answer;
    }
}

TEST_F(Reconnection, IntoARoomOfAnotherTypePlaysByThatRoomsRules)
{
    // Ludo's second room makes a seat capture before it goes home; its first does not.
    const struct {
        RoomType joined;
        RoomType named;
        bool mustKill;
    } cases[] = {
        {RoomType::CLASSIC, RoomType::KILLERS_CLUB, true},
        {RoomType::KILLERS_CLUB, RoomType::CLASSIC, false},
        {RoomType::KILLERS_CLUB, RoomType::KILLERS_CLUB, true},
    };
    for (const auto& [joined, named, mustKill] : cases) {
        GameConfig config = onlineMatch();
        config.roomType = joined;
        join(config);
        controller().reconnect();
        // Changed only after the join, so the game can learn of the new room type from the answer
        // alone. The third case, where both are the same, shows that a reconnection also keeps
        // rules that already fit.
        config.roomType = named;
        answerReconnection(room(config, R"({"RS":3,"CI":0,"TI":{"DA":true}})"));
        ASSERT_TRUE(controller().isPlaying());
        EXPECT_EQ(game().getGameConfig()->roomType, named);
        EXPECT_EQ(controller().getBoardHelper()->mustKill(), mustKill)
            << static_cast<int>(joined) << " to " << static_cast<int>(named);
        EXPECT_TRUE(board.awaitsRoll());
        controller().quitGame(false);
    }
}

TEST_F(Reconnection, AtLaunchRebuildsARunningMatchWithoutChargingAgain)
{
    for (const auto* hopeless :
         {R"({"RS":5})", R"({"PS":5})", R"({"ER":"none"})", R"({"CF":{"GT":2,"MO":1}})", R"({"CF":{"GT":0}})"}) {
        // No match has been joined here, so the request comes from the launch path. Each of these
        // answers must leave neither a match nor a pending reconnection.
        StateMachineController::sharedController()->reconnectRoom();
        answerReconnection(room(onlineMatch(), hopeless));
        EXPECT_EQ(takeHeard(), "RE") << hopeless;
        EXPECT_FALSE(controller().isPlaying() || controller().isReconnecting()) << hopeless;
    }

    StateMachineController::sharedController()->reconnectRoom();
    // A turn that is announced before the answer finds no match to act on. It must not disturb the
    // rebuilding; the same message counts once the board is entered.
    say("NT", R"({"IN":0})");
    answerReconnection(room(onlineMatch(), R"({"RS":3,"CI":2})"));
    board.enter();
    say("NT", R"({"IN":0})");
    EXPECT_EQ(takeHeard(), "RE LG RJA#2");
    EXPECT_TRUE(board.awaitsRoll());

    controller().quitGame(false);
    // Coming back takes no second stake: the coins are still 500.
    EXPECT_EQ(user().getCoins(), 500);
    EXPECT_EQ(user().getGamesPlayed(), 1);
}

} // namespace
} // namespace tavrun
