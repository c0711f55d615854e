/*
 * Plays online matches against a server that the test speaks for, and checks that both sides agree
 * on dice, moves, turns and coins. The server may send dice ahead in "RL"; without one, the client
 * asks with "GDR". Choices are reported with "TM", while a forced move is worked out on both sides
 * and not sent. A gap in the numbering or a move that does not fit makes the client ask for the
 * whole match with "RE". The last tests hold a roll back while its undo is on offer.
 */
#include "Core/Events/ZTEventPublisher.h"
#include "Core/UserLocalStorage.h"
#include "Tests/Match/OnlineMatchTest.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using OnlinePlay = OnlineMatchTest;

TEST_F(OnlinePlay, GoesFromMatchmakingThroughALostMessageToTheWinnings)
{
    const GameConfig config = onlineMatch();
    controller().startGame(config);
    EXPECT_TRUE(isSpinnerShown());
    EXPECT_EQ(takeHeard(), "RJ");
    EXPECT_EQ(lastPayload["CF"].asValueMap(), json(R"({"PP":2,"CS":100,"GT":0,"GM":1,"RT":1,"RM":0})"));

    DynamicValueMap waiting = room(config, R"({"RL":[6,3]})");
    // Takes the opponent out of the room and keeps the seat's data, so the player waits alone
    // until "UJ" brings it back.
    const DynamicValue opponent = waiting["PL"].asValueMap().extract("2").mapped();
    say("RJA", waiting);
    board.enter();
    EXPECT_FALSE(isSpinnerShown());
    EXPECT_EQ(takeHeard(), "RJA#2");
    // The stake is not taken on entering the room, but by the time the first roll is awaited.
    EXPECT_EQ(user().getCoins(), 500);

    DynamicValueMap newcomer = opponent.asValueMap();
    newcomer["IN"] = 2;
    say("UJ", DynamicValueMap{{"PI", newcomer}});
    ASSERT_TRUE(runUntil([&] { return board.awaitsRoll(); }, 1.3f));
    EXPECT_EQ(user().getCoins(), 400);

    // The 6 is the player's choice. The 3 is forced, which the server can tell by itself.
    board.pressDice();
    EXPECT_EQ(takeHeard(), "PR#3");
    board.pressDice();
    EXPECT_EQ(takeHeard(), "PR#4");
    EXPECT_THAT(board.offeredTokens(), ElementsAre(0, 1, 2, 3));
    // The 6 brings token 1 onto square 1 and the 3 carries it on to 4. Tokens count from 1 in the
    // message, hence "TK" 2, and the 3 is not reported.
    board.pressToken(1);
    EXPECT_EQ(takeHeard(), "TM#5");
    EXPECT_EQ(lastPayload, json(R"({"TK":2,"NM":6,"PI":0,"SP":0})"));
    EXPECT_EQ(squareOf(0, 1), 4);

    say("NT", R"({"IN":2})");
    say("DR", R"({"IN":2,"NM":6})");
    say("DR", R"({"IN":2,"NM":2})");
    // The same for seat 2: the 6 puts its token 3 on square 27, and the 2 rolled after it moves it
    // to 29.
    say("TM", R"({"IN":2,"PI":2,"TK":4,"NM":6,"SP":0})");
    EXPECT_EQ(squareOf(2, 3), 29);
    EXPECT_EQ(takeHeard(), "");

    // Skips a number. Neither of the next two messages may take effect, and together they cause a
    // single "RE".
    ++serverSequence;
    say("DR", R"({"IN":2,"NM":5})");
    say("NT", R"({"IN":0})");
    EXPECT_EQ(takeHeard(), "RE");
    EXPECT_EQ(squareOf(2, 3), 29);
    EXPECT_EQ(game().getCurrentIndex(), 2);

    // The state sent replaces the one on the board: a 2 already rolled, the own tokens on 4 and
    // 30, and the opponent's on 32. Moving token 2 from 30 by 2 captures it.
    answerReconnection(room(config, R"({"RS":3,"CI":0,"TI":{"TL":9,"DR":[2],"PS":3,"DA":false},
        "PL":{"0":{"TKS":{"1":{"GI":4},"2":{"GI":30}}},"2":{"TKS":{"3":{"GI":32}}}}})"));
    EXPECT_FALSE(controller().isReconnecting());
    EXPECT_THAT(board.offeredTokens(), ElementsAre(1, 2));
    board.pressToken(2);
    EXPECT_EQ(takeHeard(), "TM#2");
    EXPECT_EQ(squareOf(2, 3), kHomeSquare);

    // The capture has earned a roll, for which no die was sent ahead.
    board.pressDice();
    EXPECT_EQ(takeHeard(), "GDR#3");
    say("GDR", R"({"IN":0,"RL":[1]})");
    EXPECT_THAT(seat(0).getRolls(), ElementsAre(1));
    board.pressToken(1);

    say("LF", R"({"IN":2})");
    say("GO", R"({"MG":"Well done","RK":{"1":{"IN":0,"CO":200},"2":{"IN":2,"CO":0}}})");
    EXPECT_EQ(game().getState(), GameState::OVER);
    EXPECT_TRUE(isResultShown());
    EXPECT_EQ(UserLocalStorage::getInstance()->getLastRoomId(), "r7");

    press("homeBtn");
    EXPECT_TRUE(controller().hasWon());
    // 500 - 100 for the stake + 200 won. The room id is kept until the result is left, and then
    // erased.
    EXPECT_EQ(user().getCoins(), 600) << "the stake is paid once";
    EXPECT_EQ(UserLocalStorage::getInstance()->getLastRoomId(), "");
}

TEST_F(OnlinePlay, AMoveThatTheRulesRefuseFetchesTheMatchAgain)
{
    join(onlineMatch(), R"({"CI":2,"PL":{"2":{"TKS":{"0":{"GI":30},"1":{"GI":40}}}}})");
    say("DR", R"({"IN":2,"NM":3})");
    // "SP" says that the token starts from 31, but it stands on 30. With two tokens able to move,
    // the 3 has not been played by itself before.
    say("TM", R"({"IN":2,"PI":2,"TK":1,"NM":3,"SP":31})");
    EXPECT_EQ(takeHeard(), "RE");
    EXPECT_EQ(squareOf(2, 0), 30);
}

TEST_F(OnlinePlay, ParcheesiTakesTwoDiceAndReportsTheNumberThatWasChosen)
{
    GameConfig config = onlineMatch();
    config.gameType = GameType::PARCHEESI;
    // One die is sent ahead, but Parcheesi needs two, so the client has to ask.
    join(config, R"({"RL":[3],"PL":{"0":{"TKS":{"0":{"GI":2}}}}})");
    board.pressDice();
    EXPECT_EQ(takeHeard(), "GDR#3");

    say("GDR", R"({"IN":0,"RL":[3,4]})");
    EXPECT_THAT(board.offeredNumbers(), ElementsAre(3, 4));
    board.chooseNumber(4);
    EXPECT_EQ(takeHeard(), "PR#4 TM#5");
    EXPECT_EQ(lastPayload, json(R"({"TK":1,"NM":4,"PI":0,"SP":2})"));
    // The chosen 4 and then the forced 3: 2 + 4 + 3 = 9.
    EXPECT_EQ(squareOf(0, 0), 9);
}

TEST_F(OnlinePlay, TableTalkAndSettingsAreTakenOnlyWhenWhole)
{
    const auto& taunts = record(Events::EVENT_NEW_TAUNT);
    const auto& chat = record(Events::EVENT_GAME_MSG);
    const auto& cards = record(Events::EVENT_PLAYER_INFO);
    const auto& autoPlay = record(Events::EVENT_TOGGLE_AUTO_BTN);
    const auto& rolls = record(Events::EVENT_DICE_ROLL);
    join(onlineMatch());

    // Each entry lacks a key or has one of the wrong kind. "FS", for instance, has no "PP", and
    // "PI" in "UJ" is a number instead of a map. They are dropped but still counted, so no "RE"
    // follows.
    const std::pair<const char*, const char*> broken[]{
        {"TA", R"({"IN":2,"TY":0})"},  {"GM", R"({"IN":2})"},          {"PI", R"({"GP":3})"},
        {"CH", R"({"TL":4})"},         {"FS", R"({"PL":{"far2":1}})"}, {"DR", R"({"NM":4})"},
        {"DR", R"({"IN":0,"NM1":4})"}, {"UDR", R"({"NM":4})"},         {"GDR", R"({"RL":[4]})"},
        {"TM", R"({"IN":0,"TK":1})"},  {"UJ", R"({"PI":1})"},          {"TS", "{}"}};
    for (const auto& [type, payload] : broken) {
        say(type, payload);
    }
    EXPECT_EQ(taunts.size() + chat.size() + cards.size() + autoPlay.size() + rolls.size(), 0U);
    EXPECT_TRUE(game().isPlaying(2));
    EXPECT_EQ(takeHeard(), "");

    say("TA", R"({"IN":2,"TY":0,"ID":3})");
    say("GM", R"({"IN":2,"MG":"hello"})");
    say("PI", R"({"UI":"far2","GP":3})");
    say("GS", R"({"FM":true})");
    // The server takes over the own seat, and "CH" gives it back with 4 s left, which is why the
    // button is reported on and then off.
    say("CB");
    EXPECT_TRUE(seat(0).isMyBot());
    say("CH", R"({"TL":4,"PS":1})");
    EXPECT_TRUE(seat(0).isHuman());
    EXPECT_EQ(game().getTimeLeft(), 4);
    EXPECT_EQ(taunts.at(0)["ID"], DynamicValue(3));
    EXPECT_EQ(chat.at(0)["MG"], DynamicValue("hello"));
    EXPECT_THAT(cards, ElementsAre("far2"));
    EXPECT_NE(game().getPlayerStat("far2"), nullptr);
    EXPECT_THAT(autoPlay, ElementsAre(true, false));
    EXPECT_FALSE(game().isFastMode());
}

TEST_F(OnlinePlay, TextThatIsNotUtf8IsLeftOutAsItComesIn)
{
    const auto& chat = record(Events::EVENT_GAME_MSG);
    const GameConfig config = onlineMatch();
    controller().startGame(config);
    DynamicValueMap waiting = room(config);
    // Written into the finished room, because `room` would not let its changes replace a name.
    waiting["PL"].asValueMap()["2"].asValueMap()["NM"] = "ab\xc0\xaf";
    say("RJA", waiting);
    board.enter();
    EXPECT_EQ(takeHeard(), "RJ RJA#2");
    EXPECT_EQ(seat(2).getName(), "") << "an overlong slash";

    // Half of a surrogate pair, a byte that UTF-8 does not use, and a character cut short. The
    // last line is valid and the only one to come through.
    for (const char* line : {"hi \xed\xa0\x80", "\xff", "cut \xe2\x82", "hi \xc3\xa9 \xf0\x9f\x8e\xb2"}) {
        say("GM", DynamicValueMap{{"IN", 2}, {"MG", line}});
    }
    EXPECT_THAT(chat, ElementsAre(DynamicValue(DynamicValueMap{{"IN", 2}, {"MG", "hi \xc3\xa9 \xf0\x9f\x8e\xb2"}})));
    EXPECT_EQ(takeHeard(), "") << "a line that is left out is not a lost message";
}

TEST_F(OnlinePlay, AnotherSeatsUndoReplacesItsRoll)
{
    join(onlineMatch(), R"({"CI":2})");
    // "DR" holds the roll that stays and "NM" the new one, so the list is 6, 6 and not three long.
    say("UDR", R"({"IN":2,"NM":6,"DR":[6],"CS":1})");
    EXPECT_THAT(seat(2).getRolls(), ElementsAre(6, 6));
    say("DR", R"({"IN":2,"NM":6})");
    EXPECT_TRUE(seat(2).hasRolledConsecutive());
}

TEST_F(OnlinePlay, ADieThatComesAfterTheTurnHasMovedOnIsIgnored)
{
    // The own seat asked for a die and lost its turn before the answer came; then another seat's die comes late.
    join(onlineMatch(), R"({"PL":{"0":{"TKS":{"0":{"GI":2}}}}})");
    board.pressDice();
    EXPECT_EQ(takeHeard(), "GDR#3");
    say("NT", R"({"IN":2,"TU":0})");
    // Late, as the turn is with seat 2 by now. If this 5 were kept, the next press would use it
    // instead of the 4, and the token would end on 7 instead of 6.
    say("GDR", R"({"IN":0,"RL":[5]})");
    say("NT", R"({"IN":0,"RL":[4]})");
    say("DR", R"({"IN":2,"NM":6})");
    EXPECT_THAT(seat(0).getRolls(), IsEmpty());
    EXPECT_THAT(seat(2).getRolls(), IsEmpty());
    EXPECT_EQ(game().getCurrentIndex(), 0);

    ASSERT_TRUE(board.awaitsRoll()) << "the own turn goes on";
    board.pressDice();
    EXPECT_EQ(takeHeard(), "PR#4");
    EXPECT_EQ(squareOf(0, 0), 6) << "the 4 moves the one token on the track";
}

TEST_F(OnlinePlay, ARollThatEndsAfterItsSeatLostTheTurnOffersNothing)
{
    join(onlineMatch(), R"({"RL":[6],"PL":{"0":{"TKS":{"0":{"GI":2}}}}})");
    board.playsForPeople = false;
    say("NT", R"({"IN":2,"TU":0})");
    // The tap and the end of the dice animation that were under way when the turn moved on.
    publish(board::DicePressed{0});
    seat(0).roll(6);
    // A 6 could move the token on square 2 or bring out another. With the turn gone, none is
    // offered and nothing is sent.
    publish(board::DiceRollComplete{.seat = 0});
    runFor(0.5f);
    EXPECT_EQ(takeHeard(), "");
    EXPECT_THAT(board.offeredTokens(), IsEmpty());
    EXPECT_EQ(squareOf(0, 0), 2);
    EXPECT_EQ(game().getCurrentIndex(), 2);
}

/// The player has just rolled a 3, with undos left, and has one token that can use it.
class UndoWindow : public OnlineMatchTest {
protected:
    // Starts a match with a 3 and a 5 sent ahead and rolls the 3. `tokens` is the JSON object for
    // the own seat's "TKS", and the three braces after it close seat, list and room. Token 0 has
    // to stand on square 2. Nothing is sent yet, since the roll is held back while the undo is
    // open.
    void rollWith(std::string_view tokens = R"({"0":{"GI":2}})")
    {
        user().setGamesPlayed(1);
        board.offersUndo = true;
        join(onlineMatch(), R"({"RL":[3,5],"PL":{"0":{"TKS":)" + std::string(tokens) + "}}}");
        board.pressDice();
        EXPECT_EQ(takeHeard(), "");
        EXPECT_EQ(squareOf(0, 0), 2);
    }

    // Recording begins with the fixture, before any match, so no closing of the window is missed.
    const DynamicValueList& hidden = record(Events::EVENT_HIDE_UNDO);
};

TEST_F(UndoWindow, HoldsAForcedMoveForTwoSeconds)
{
    rollWith();
    // Still inside the two seconds. The next 0.3 s pass the limit, and the 3 is reported and
    // played, 2 + 3 = 5.
    runFor(1.7f);
    EXPECT_EQ(squareOf(0, 0), 2);
    runFor(0.3f);
    EXPECT_EQ(takeHeard(), "PR#3");
    EXPECT_THAT(hidden, ElementsAre(0));
    EXPECT_EQ(squareOf(0, 0), 5);
}

TEST_F(UndoWindow, IsClosedByAChoice)
{
    rollWith(R"({"0":{"GI":2},"1":{"GI":20}})");
    board.pressToken(0);
    // Long enough for the window to have run out as well. It must not close a second time.
    runFor(3);
    EXPECT_EQ(takeHeard(), "PR#3 TM#4");
    EXPECT_THAT(hidden, ElementsAre(0));
}

TEST_F(UndoWindow, ABoughtUndoAsksForANewDieThatStands)
{
    rollWith();
    publish(Events::EVENT_UNDO_PRESSED, json(R"({"IN":0})"));
    runFor(3);
    // The 5 sent ahead is not used after an undo: the client asks, and the 4 leads to 2 + 4 = 6.
    // This roll opens no new window, so `hidden` stays empty.
    board.pressDice();
    say("GDR", R"({"IN":0,"RL":[4]})");
    EXPECT_EQ(takeHeard(), "UDR#3 GDR#4");
    EXPECT_EQ(squareOf(0, 0), 6);
    EXPECT_THAT(hidden, IsEmpty());
}

TEST_F(UndoWindow, WaitsForTheAnswerToTheFirstTimeQuestion)
{
    rollWith();
    publish(Events::EVENT_UNDO_PRESSED, json(R"({"IN":0,"UN":1})"));
    // The open question stops the clock, or the move would have been made after two seconds. The
    // second event, with "UN" 2, lets the roll stand at once.
    runFor(3);
    EXPECT_EQ(takeHeard(), "");
    publish(Events::EVENT_UNDO_PRESSED, json(R"({"IN":0,"UN":2})"));
    EXPECT_EQ(takeHeard(), "PR#3");
    EXPECT_EQ(squareOf(0, 0), 5);
}

TEST_F(UndoWindow, DoesNotOutliveAReconnection)
{
    rollWith();
    controller().applicationWillEnterForeground();
    // The reconnection stays unanswered. The window must not run out meanwhile and play the 3 on a
    // board that is about to be replaced.
    runFor(3);
    EXPECT_EQ(takeHeard(), "RE");
    EXPECT_EQ(squareOf(0, 0), 2);
}

} // namespace
} // namespace tavrun
