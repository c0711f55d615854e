// Single turns of both games, from a given position and with given dice.

#include "Core/Language/Application.h"
#include "Core/Names/Events.h"
#include "Core/Values/JsonController.h"
#include "Tests/Support/Match/MatchTest.h"

namespace tavrun {
namespace {

using enum GameType;
using testing::ElementsAre;
using testing::IsEmpty;

DynamicValue json(std::string_view text)
{
    return JsonController::getValueMapFromJson(text);
}

// Each test places tokens with sitDown(), feeds dice through roll() and answers the board's
// questions itself. The recorders at the end are members, so they listen before the first
// sitDown() and keep adding up when a test sits down more than once.
class Turn : public support::MatchTest {
protected:
    using Squares = std::vector<int>;

    /// Four people, with the first tokens of each seat on those squares, and seat 0 about to roll.
    void sitDown(GameType type, const std::vector<Squares>& tokens, RoomMode roomMode = RoomMode::NORMAL,
                 RoomType room = RoomType::CLASSIC)
    {
        GameConfig config = localMatch(type, GameMode::LOCAL, 4, room, roomMode);
        for (int index = 0; const Squares& squares : tokens) {
            DynamicValueMap& placed = config.extra["PL"].asIntKeyMap()[index++].asValueMap()["TKS"].asValueMap();
            for (const int square : squares) {
                // The map's size before the insertion is the next free key: with an empty map, {2,
                // 56} is stored as "0" on 2 and "1" on 56.
                const std::string token = std::to_string(placed.size());
                placed[token] = DynamicValueMap{{"GI", square}};
            }
        }
        // Left on, the board answers for the people too, as it does in the whole matches, and the
        // test could not decide the moves.
        board.playsForPeople = false;
        start(config);
        ASSERT_TRUE(runUntil([&] { return board.awaitsRoll(); }));
    }

    /// The seat on turn rolls, and whatever is forced follows.
    void roll(int first, int second = 0)
    {
        ASSERT_TRUE(board.awaitsRoll());
        game().setState(GameState::PLAYING);
        // The dice go straight to the controller so that the test sets the numbers. Ludo rolls one
        // die, and the second then arrives as 0.
        controller().onDiceRoll({{"IN", game().getCurrentIndex()}, {"NM1", first}, {"NM2", second}});
        runFor(1);
    }

    void pressToken(int token)
    {
        board.pressToken(token);
        runFor(1);
    }

    const DynamicValueList& captures = record(Events::EVENT_PIECE_KILLED);
    const DynamicValueList& arrivals = record(Events::EVENT_PIECE_GOAL_REACHED);
    const DynamicValueList& finishes = record(Events::EVENT_GAME_COMPLETE);
    const DynamicValueList& extraRolls = record(Events::EVENT_EXTRA_DICE_ROLL);
};

TEST_F(Turn, LudoGrantsARollForASixACaptureAndAnArrival)
{
    sitDown(LUDO, {{2, 56, 99, 99}, {8}});
    roll(6);
    // The 6 is held and grants this second roll, so 6 and 2 are both in hand. Token 0 can use
    // either; token 1 on 56 can use only the 2.
    roll(2);
    EXPECT_THAT(board.offeredTokens(), ElementsAre(0, 1));
    pressToken(0);
    EXPECT_THAT(board.offeredNumbers(), ElementsAre(2, 6));
    board.chooseNumber(6);
    runFor(1);
    EXPECT_THAT(captures, ElementsAre(json(R"({"SIN":0,"KIN":0,"IN":1,"TK":0,"PP":2})")));
    EXPECT_EQ(squareOf(1, 0), kHomeSquare);

    roll(3);
    // The 2 takes token 1 in from 56 and the 3 would go too far, so the board does not ask for a
    // number.
    pressToken(1);
    EXPECT_THAT(arrivals, ElementsAre(json(R"({"IN":0,"TK":1})")));
    // The arrival grants a roll while the 3 is still unplayed. The three extra rolls are for the
    // six, the capture and the arrival.
    EXPECT_THAT(seat(0).getRolls(), ElementsAre(3));
    EXPECT_THAT(extraRolls, ElementsAre(0, 0, 0));
}

TEST_F(Turn, LudoForfeitsThreeSixes)
{
    sitDown(LUDO, {{2}});
    for (int six = 0; six < 3; ++six) {
        roll(6);
    }
    // The first two sixes are held too, so forfeiting them leaves no move to take back.
    EXPECT_EQ(board.movesShown, 0);
    EXPECT_EQ(game().getCurrentIndex(), 1);
}

TEST_F(Turn, InLudosSprintOneTokenFinishesASeatAndTheOthersGoHome)
{
    sitDown(LUDO, {{57, 20}}, RoomMode::NORMAL, RoomType::FAST_FAST_FASTER);
    roll(1);
    pressToken(0);
    EXPECT_THAT(arrivals, ElementsAre(json(R"({"IN":0,"TK":0,"FS":1,"PI":0})")));
    EXPECT_THAT(finishes, ElementsAre(json(R"({"IN":0,"RK":1})")));
    // One arrival ends the match for seat 0: its token on 20 is sent home, and the turn passes
    // although an arrival otherwise grants a roll.
    EXPECT_EQ(squareOf(0, 1), kHomeSquare);
    EXPECT_EQ(game().getCurrentIndex(), 1);
}

TEST_F(Turn, AFinishedPlayerBringsThePartnersLastTokenIn)
{
    const auto& handOvers = record(Events::EVENT_UPDATE_DICE_SHARE);
    sitDown(LUDO, {{57, 99, 99, 99}, {}, {65, 99, 99, 99}}, RoomMode::TEAM);
    for (const int die : {1, 1, 1, 1}) {
        roll(die);
    }
    // Seat 0's last arrival hands its dice over to the partner once. No finish is reported until
    // the partner's last token is in as well.
    EXPECT_THAT(handOvers, ElementsAre(json(R"({"IN":0})")));
    EXPECT_THAT(finishes, IsEmpty());

    roll(2);
    EXPECT_THAT(finishes, ElementsAre(json(R"({"IN":2,"RK":1})"), json(R"({"IN":0,"RK":1})")));
    EXPECT_EQ(game().getState(), GameState::OVER);
    // Both finish events carry rank 1, but the seats themselves are ranked 1 and 2.
    EXPECT_EQ(std::pair(seat(0).getRank(), seat(2).getRank()), std::pair(1, 2));
}

TEST_F(Turn, AnExtraRollDoesNotBringBackAPartnerWhoIsOut)
{
    for (const GameType type : {LUDO, PARCHEESI}) {
        for (const PlayerState state : {PlayerState::FINISHED, PlayerState::LEFT}) {
            sitDown(type, {{99, 99, 99, 99}}, RoomMode::TEAM);
            seat(0).setState(PlayerState::PLAYING_PARTNER);
            seat(2).setState(state);
            // A six in Ludo and a double in Parcheesi both grant a roll, which must leave the
            // partner's state alone.
            roll(6, type == LUDO ? 0 : 6);
            EXPECT_EQ(seat(2).getState(), state);
            controller().endGame();
        }
    }
    // One extra roll for each of the four pairs of game and state, since the recorder runs on
    // across the matches.
    EXPECT_EQ(extraRolls.size(), 4U);
}

TEST_F(Turn, ParcheesiPlaysABonusBeforeTheDieThatIsLeft)
{
    const auto& bonuses = record(Events::EVENT_SHOW_REWARD_DICE);
    sitDown(PARCHEESI, {{2, 20, 72, 99}, {5}});
    roll(3, 4);
    pressToken(0);
    board.chooseNumber(3);
    runFor(1);
    EXPECT_THAT(captures, ElementsAre(json(R"({"SIN":0,"IN":1,"TK":0,"PP":2,"RW":true})")));
    EXPECT_THAT(bonuses, ElementsAre(json(R"({"IN":0,"NM":20})")));
    // The bonus comes before the unplayed 4. Token 0 can go from 5 to 25 and token 1 from 20 to
    // 40, but token 2 on 72 cannot go 20 squares.
    EXPECT_THAT(board.offeredTokens(), ElementsAre(0, 1));
    pressToken(1);
    EXPECT_EQ(squareOf(0, 1), 40);

    // The remaining 4 takes token 2 in, and the arrival earns a bonus of 10 that moves token 0
    // from 5 to 15.
    pressToken(2);
    EXPECT_THAT(arrivals, ElementsAre(json(R"({"IN":0,"RW":true})")));
    pressToken(0);
    EXPECT_EQ(squareOf(0, 0), 15);
    EXPECT_EQ(game().getCurrentIndex(), 1);
}

TEST_F(Turn, ParcheesiLeavesHomeOnBothDice)
{
    sitDown(PARCHEESI, {{20}});
    roll(1, 4);
    // Neither die is a 5, but 1 + 4 is, and leaving home uses up both. The token on 20 stays where
    // it was.
    EXPECT_EQ(std::pair(squareOf(0, 0), squareOf(0, 1)), std::pair(20, 1));
    EXPECT_EQ(game().getCurrentIndex(), 1);
}

TEST_F(Turn, TheBoardsNoticesNameTheSeatsColourInThePlayersLanguage)
{
    Application::setCurrentLanguage(LanguageType::French);
    const auto& notices = record(Events::EVENT_GAME_BOARD_MSG);
    sitDown(PARCHEESI, {{10, 10}});
    roll(2, 2);
    // The event carries the finished sentence and not a key, so the language has to be set before
    // the roll.
    EXPECT_THAT(notices, ElementsAre("Rouge a fait un double et doit ouvrir le barrage"));
}

TEST_F(Turn, ParcheesiDoublesBreakABarrierAndTheThirdCostsAToken)
{
    const auto& notices = record(Events::EVENT_GAME_BOARD_MSG);
    const auto& punishments = record(Events::EVENT_PUNISH);
    sitDown(PARCHEESI, {{10, 10}});
    roll(2, 2);
    EXPECT_THAT(notices, ElementsAre("Red rolled a double and must open the barrier"));
    // The forced double is played with one token, 10 + 2 + 2 = 14, while the other stays on 10.
    EXPECT_EQ(std::pair(squareOf(0, 0), squareOf(0, 1)), std::pair(14, 10));
    roll(1, 1);
    // The second double takes token 0 from 14 to 16, with one press for each die.
    pressToken(0);
    pressToken(0);
    roll(3, 3);
    // The third double in a row is not played. Token 0 goes home from 16 and the turn passes.
    EXPECT_THAT(punishments, ElementsAre(json(R"({"IN":0,"PI":0,"TK":0,"PS":16})")));
    EXPECT_EQ(squareOf(0, 0), kHomeSquare);
    EXPECT_EQ(game().getCurrentIndex(), 1);
}

} // namespace
} // namespace tavrun
