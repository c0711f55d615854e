/*
 * Checks how the client gets into a match: which request goes out, how long it is repeated, and
 * what refusals, teams, forced starts and the countdown do to the seats. A test starts a match
 * through the controller and then speaks for the server with `say`, which numbers its messages
 * from `serverSequence`. `takeHeard` tells what the client sent, and `messageBox` gives title and
 * text of the open box, joined by a bar. A new join or a reconnection counts from 1 again, so
 * `serverSequence` has to be back at 0 before its answer is sent.
 */
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/PendingEventManager.h"
#include "Core/Language/LocalizedString.h"
#include "Tests/Match/OnlineMatchTest.h"
#include "Views/Popups/ShopPopup.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using Joining = OnlineMatchTest;

std::string unansweredJoin()
{
    return "Uh oh!|" + LocalizedString::create("NOT_ABLE_TO_CONNECT");
}

TEST_F(Joining, AsksInTheWayOfItsRoomAndGivesUpAfterFiveRepeats)
{
    using enum GameMode;
    using enum RoomMode;
    // A room id sends the case through `joinGame` instead of `startGame`. For a private table it
    // also changes the request: "RC" without an id, "RJ" with "r7". An online team asks "TRJ"
    // either way.
    const struct {
        GameMode mode;
        RoomMode roomMode;
        std::string roomId, request;
    } cases[]{{ONLINE, NORMAL, "", "RJ"},
              {ONLINE, TEAM, "", "TRJ"},
              {PRIVATE_TABLE, TEAM, "", "RC"},
              {ONLINE, TEAM, "t1", "TRJ"},
              {PRIVATE_TABLE, TEAM, "r7", "RJ"}};
    for (const auto& [mode, roomMode, roomId, request] : cases) {
        SCOPED_TRACE(request + " " + roomId);
        GameConfig config = onlineMatch(4, roomMode);
        config.gameMode = mode;
        roomId.empty() ? controller().startGame(config) : controller().joinGame(roomId, config);
        // A second start while the first is still asking must add nothing, or two requests would
        // be heard below.
        controller().startGame(config);
        EXPECT_EQ(takeHeard(), request);
        EXPECT_FALSE(lastPayload.contains("RE"));
        EXPECT_EQ(lastPayload["RI"].asString(), roomId);

        runFor(35);
        // Counted before `takeHeard`, which empties the list.
        EXPECT_EQ(heard.size(), 5U);
        // The leading space makes the request a whole word, so that a "TRJ" cannot pass for "RJ".
        EXPECT_THAT(takeHeard(), testing::EndsWith(" " + request));
        // The repeats differ from the first request, which had no "RE", but only where no room id
        // was given.
        EXPECT_EQ(lastPayload.contains("RE"), roomId.empty());
        EXPECT_TRUE(controller().isJoining());

        runFor(1);
        EXPECT_FALSE(controller().isPlaying());
        EXPECT_FALSE(isSpinnerShown());
        EXPECT_EQ(messageBox(), unansweredJoin());
        press("rightBtn");
        runFor(1);
    }
}

TEST_F(Joining, HoldsBackDeferredEventsAndSoDoesReconnecting)
{
    // The reference stays bound to the recorded list, so events published later show up in it.
    const DynamicValueList& announced = record(Events::EVENT_USER_LEVEL_UP);
    const auto announce = [](int level) {
        PendingEventManager::getInstance()->addNewEvent(Events::EVENT_USER_LEVEL_UP, level, "", false,
                                                        PendingEventType::Plain);
    };
    controller().startGame(onlineMatch());
    announce(2);
    runFor(3);
    EXPECT_TRUE(announced.empty());
    // Being let in releases the event that waited. Nothing has to be announced again.
    say("RJA", room(onlineMatch()));
    runFor(5);
    EXPECT_EQ(announced, DynamicValueList{2});

    controller().routerDisconnect(0);
    announce(3);
    runFor(3);
    EXPECT_EQ(announced.size(), 1U);
    answerReconnection(room(onlineMatch(), R"({"RS":3})"));
    runFor(2);
    EXPECT_EQ(announced, (DynamicValueList{2, 3}));
}

TEST_F(Joining, LeadsToTheStoreWithoutTheStake)
{
    // One coin less than the stake of 100. The start then stops before a request goes out.
    user().setCoins(99);
    controller().startGame(onlineMatch());
    EXPECT_FALSE(controller().isPlaying());
    EXPECT_EQ(takeHeard(), "");
    EXPECT_TRUE(popups().isTopPopup(popups().cached<ShopPopup>()));
}

TEST_F(Joining, ARefusalIsExplained)
{
    // The order matters for the coins: 600 - 500 = 100 counts with the balance from `SetUp`, while
    // the last case brings its own in "CO", 500 - 120 = 380, and leaves it behind for the check
    // after the loop.
    const std::pair<const char*, const char*> cases[]{
        {R"({"ER":1})", "Can't join|Sorry, this team has already started playing."},
        {R"({"ER":3})", "Can't join|This match has already started."},
        {R"({"ER":4})", "Can't join|This match has already started."},
        {R"({"ER":6,"MG":"Closed today"})", "Can't join|Closed today"},
        {R"({"ER":7})", ""},
        {R"({"ER":5})", "Can't join|Update the game to play this match."},
        {R"({"ER":2,"CS":600})", "Can't join|You don't have enough coins.  You need 100 more."},
        {R"({"ER":2,"CO":120,"CS":500})", "Can't join|You don't have enough coins.  You need 380 more."},
    };
    for (const auto& [refusal, message] : cases) {
        // The button pressed in the last round may have opened something, such as the shop, which
        // must not lie over the next box.
        popups().closePopup(true);
        runFor(1);
        serverSequence = 0;
        controller().startGame(onlineMatch());
        say("RJA", refusal);
        EXPECT_FALSE(controller().isPlaying());
        EXPECT_EQ(messageBox(), message);
        // "ER" 7 ends the join without a box, so there is no button to press.
        if (!messageBox().empty()) {
            press("rightBtn");
        }
    }
    EXPECT_EQ(user().getCoins(), 120);
    EXPECT_TRUE(popups().isTopPopup(popups().cached<ShopPopup>()));
    // Over all the refusals the store page is opened exactly once.
    EXPECT_THAT(host.callsOf("EngineSupport.openAddress"),
                ElementsAre(ElementsAre(engine::HostValue{GameConstant::getStorePageLink()})));
}

TEST_F(Joining, GoesOnAskingAfterAnAnswerWithoutARoom)
{
    controller().startGame(onlineMatch());
    // A turn change before the room is known. It must leave no trace: at the end the turn is with
    // seat 0, not seat 2.
    say("NT", R"({"IN":2})");
    serverSequence = 0;
    // Names a seat but no room, so it does not count as an answer and the request is repeated: one
    // "RJ" from the start and one more.
    say("RJA", R"({"SI":2})");
    runFor(6);
    EXPECT_EQ(takeHeard(), "RJ RJ");

    say("RJA", room(onlineMatch()));
    board.enter();
    // Longer than the 36 s after which an unanswered join gives up. Once the room has come, just
    // its acknowledgement is heard.
    runFor(40);
    EXPECT_EQ(takeHeard(), "RJA#2");
    EXPECT_EQ(game().getCurrentIndex(), 0);
}

TEST_F(Joining, ARoomOfAGameWithoutRulesIsRefused)
{
    controller().startGame(onlineMatch());
    // "CF" is replaced as a whole, so the room arrives without stake, players and modes. The
    // refusal comes before the stake is taken.
    say("RJA", room(onlineMatch(), R"({"CF":{"GT":2}})"));
    EXPECT_FALSE(controller().isPlaying());
    EXPECT_EQ(messageBox(), unansweredJoin());
    EXPECT_EQ(user().getCoins(), 500);
}

TEST_F(Joining, ATeamGathersBeforeItIsSeated)
{
    const auto& teams = record(Events::EVENT_TAG_JOIN_ACK);
    const auto& rooms = record(Events::EVENT_ROOM_JOIN_ACK);
    const GameConfig config = onlineMatch(4, RoomMode::TEAM);
    controller().startGame(config);
    say("TRA", R"({"RI":"t1"})");
    // The team's answer ends the repeats and the spinner, yet the client goes on joining until a
    // room comes.
    runFor(40);
    EXPECT_EQ(takeHeard(), "TRJ");
    EXPECT_THAT(teams, ElementsAre("t1"));
    EXPECT_EQ(game().tagRoomId, "t1");
    EXPECT_FALSE(isSpinnerShown());

    controller().applicationWillEnterForeground();
    serverSequence = 0;
    // An empty answer ends the reconnection but not the joining: the team is still waiting for its
    // room.
    say("TREA");
    EXPECT_FALSE(controller().isReconnecting());
    EXPECT_TRUE(controller().isJoining());

    controller().applicationWillEnterForeground();
    answerReconnection(room(config));
    EXPECT_EQ(takeHeard(), "RE RE RJA#2");
    EXPECT_THAT(rooms, ElementsAre("r7"));
    EXPECT_FALSE(controller().isJoining());
    EXPECT_EQ(game().getPlayerCount(), 4);
}

TEST_F(Joining, AForcedStartReseatsThosePresent)
{
    const auto& moves = record(Events::EVENT_SWITCH_INDEX);
    GameConfig config = onlineMatch(4);
    config.gameMode = GameMode::PRIVATE_TABLE;
    controller().joinGame("r7", config);
    say("RJA", R"({"RI":"r7","SI":1,"PL":{"0":{"UI":"host","PT":2}}})");
    board.enter();
    // Here "PL" leads from player id to seat, the reverse of the list in "RJA". The player, let in
    // at seat 1, is moved to seat 2.
    say("FS", DynamicValueMap{{"PP", 2}, {"PL", DynamicValueMap{{"host", 0}, {user().getPid(), 2}}}});
    runFor(1.5f);
    EXPECT_THAT(moves, ElementsAre(json(R"({"OIN":1,"NIN":2})")));
    EXPECT_EQ(game().getSelfIndex(), 2);
    EXPECT_EQ(game().getState(), GameState::PLAYING);
}

TEST_F(Joining, TheCountdownSkipsAMissingPlayerAndAnEmptyFirstSeat)
{
    const auto& starts = record(Events::EVENT_GAME_START);
    controller().startGame(onlineMatch());
    // Replaces the user between the request and its answer, so the room names two players and
    // neither is the own one.
    UserController::reset();
    say("RJA", R"({"RI":"r7","SI":1,"RS":2,"PL":{"1":{"UI":"a"},"3":{"UI":"b"}}})");
    board.enter();
    runFor(1.5f);
    EXPECT_THAT(starts, ElementsAre(2));
    controller().endGame();

    GameConfig local = onlineMatch();
    local.gameMode = GameMode::LOCAL;
    // The own seat 0 is left out of the list. The recorded list still holds the first match's
    // entry, so this one adds the second 2.
    local.extra = json(R"({"SI":0,"PL":{"1":{"UI":"a"},"3":{"UI":"b"}}})");
    start(local);
    runFor(1.5f);
    EXPECT_THAT(starts, ElementsAre(2, 2));
}

TEST_F(Joining, AMatchOnThisDeviceTellsTheServerThatThePlayerHasLeft)
{
    start(localMatch(GameType::LUDO, GameMode::LOCAL, 2));
    // The server speaks of a match that is not the one on the board. It gets "LG" for an answer,
    // and the local seat 2 plays on.
    say("LF", R"({"IN":2})");
    runFor(2);
    EXPECT_EQ(takeHeard(), "LG");
    EXPECT_FALSE(seat(2).isGameOver());
}

} // namespace
} // namespace tavrun
