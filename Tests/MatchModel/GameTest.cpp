/*
 * Drives a whole match model through its life: loading room data, seating and moving players,
 * passing turns, ranking, paying, saving and loading again. A test sets up a table with start or
 * startOnline, acts on game(), seat() or rules(), and then compares seats, board and states. These
 * three share one match, so a change made through a seat shows up on the rules' board and in the
 * game's state. Starting again inside a test replaces that match, which is how the loops get a
 * fresh table for each case.
 */
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Models/Rules/BoardHelper.h"
#include "Models/Social/ChatScrollData.h"
#include "Models/Social/PlayerStat.h"
#include "Tests/MatchModel/MatchModelTest.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Pair;

using Match = MatchModelTest;

TEST_F(Match, ReadsTheRoomAndTheRunningTurn)
{
    signIn();
    // SI and IN disagree on purpose, and SI decides the player's own seat. The stake of 5000000000
    // does not fit in 32 bits, so it also shows that coins are read as 64-bit numbers.
    startOnline({}, json(R"({
        "CF": {"RM": 1, "CS": 5000000000}, "IN": 1, "SI": 3, "RI": "r7", "TRI": "t7", "TR": 2, "LR": 3,
        "MT": 15, "MTM": 4, "RD": 9, "SM": true, "PB": 0, "CI": 1, "RL": [2, 3],
        "PL": {"0": {"UI": "a"}, "1": {"UI": "b", "PS": 8}, "2": {"UI": "c"}, "3": {"UI": "p0"}},
        "TI": {"TL": 12, "DR": [4], "DRS": [4, 1], "PTM": {"5": [0, 1]}, "PS": 6, "DA": true, "UN": true, "CD": 3, "LN": 4}
    })"));
    EXPECT_EQ(game().getSelfIndex(), 3);
    EXPECT_TRUE(seat(3).isMyBot());
    EXPECT_EQ(game().getGameConfig()->stake, 5'000'000'000);
    EXPECT_EQ(game().getTrackingData(), "r7_4_1_0_1_1_0");
    EXPECT_EQ(game().tagRoomId, "t7");
    EXPECT_EQ(UserLocalStorage::getInstance()->getLastRoomId(), "r7");
    // With false the next rank is only looked at; with true, as in the payment test, it is also
    // taken.
    EXPECT_EQ(std::pair(rules().getTopRank(false), rules().getLastRank(false)), std::pair(2, 3));
    // Both times are two seconds above the data, 12 to 14 and 15 to 17, because the turn belongs
    // to seat 1 and the player sits in seat 3.
    EXPECT_EQ(std::pair(game().getTimeLeft(), game().getMaxTime()), std::pair(14, 17)) << "another seat is on turn";
    EXPECT_EQ(game().getRoundsPlayed(), 9);
    EXPECT_FALSE(game().isFastMode());

    // Seat 1 rolls, and moves the tokens of seat 3.
    EXPECT_THAT(seat(1).getRolls(), ElementsAre(4));
    EXPECT_THAT(seat(1).getRollStart(), ElementsAre(4, 1));
    EXPECT_THAT(seat(1).getPreRoll(2), ElementsAre(2, 3));
    EXPECT_TRUE(seat(1).isPlayingPartner() && seat(1).canRollDice() && seat(1).canUndo());
    EXPECT_TRUE(seat(1).hasRolledConsecutive());
    EXPECT_EQ(seat(1).getLastNum(), 4);
    // The roll is given to the partner in seat 3 as well, and PTM goes there too, since it is seat
    // 3's tokens that will move.
    EXPECT_THAT(seat(3).getRolls(), ElementsAre(4));
    EXPECT_THAT(seat(3).getPosTokenMap(), ElementsAre(Pair(5, ElementsAre(0, 1))));
    EXPECT_EQ(seat(3).getState(), PlayerState::CAPTURED);
}

TEST_F(Match, StartsAfreshWithNewRoomDataAndSeatsThePlayerIfThatDoesNot)
{
    signIn();
    start({});
    seat(1).updatePiece(0, 20);
    // This data has no PL and no SI, so the signed-in player is put in the seat named by IN. The
    // earlier players and the token on 20 must be gone. One player at a table for four leaves the
    // match waiting.
    game().init(json(R"({"IN": 2, "CI": -1, "RL": [5]})"));
    EXPECT_THAT(game().getPlayerIndexMap(), ElementsAre("", "", "p0", ""));
    EXPECT_THAT(rules().getBoardMap(), IsEmpty());
    EXPECT_EQ(game().getState(), GameState::WAITING);
    EXPECT_THAT(seat(2).getPreRoll(1), ElementsAre(5));

    // PP lowers the table to two, so the two listed players fill it and the match can start. Both
    // have the same PT, yet only the player's own seat counts as human.
    game().init(json(R"({"CF": {"PP": 2}, "PL": {"0": {"UI": "p0", "PT": 2}, "2": {"UI": "b", "PT": 2}}})"));
    EXPECT_EQ(game().getState(), GameState::STARTING);
    EXPECT_TRUE(seat(0).isHuman());
    EXPECT_FALSE(seat(2).isHuman() || seat(2).isBot());
}

TEST_F(Match, SeatsNobodyWithoutRules)
{
    // The data holds a player with a token on the board, so loading it would need rules. Without
    // them init and initFake report false, addPlayer returns null and no seat is filled.
    const DynamicValueMap data = json(R"({"SI": 0, "PL": {"0": {"UI": "a", "TKS": {"0": {"GI": 5}}}}})");
    Game unruled{GameConfig()};
    EXPECT_FALSE(unruled.init(data));
    EXPECT_FALSE(unruled.initFake(data));
    EXPECT_EQ(unruled.addPlayer(0, {}), nullptr);
    EXPECT_EQ(unruled.getPlayerCount(), 0);
}

TEST_F(Match, SkipsSeatsThatDoNotExistAndTurnsOfEmptyOnes)
{
    // Only seat 0 is usable here: 4 and -1 are out of range and "x" is no number. SI 7 and CI 2
    // name no seated player and both come out as 0. The roll in TI was meant for seat 2, so it
    // must not end up with seat 0.
    const DynamicValueMap data = json(R"({"SI": 7, "CI": 2, "TI": {"DR": [3], "TL": 1},
        "PL": {"0": {"UI": "a"}, "4": {"UI": "b"}, "-1": {"UI": "c"}, "x": {"UI": "d"}}})");
    for (const bool isOnline : {false, true}) {
        isOnline ? startOnline({}, data) : start({.data = data});
        EXPECT_THAT(game().getPlayerIndexMap(), ElementsAre("a", "", "", ""));
        EXPECT_EQ(game().getSelfIndex(), 0);
        EXPECT_EQ(game().getCurrentIndex(), 0);
        EXPECT_THAT(seat(0).getRolls(), IsEmpty());
    }
}

TEST_F(Match, OnThisDeviceWaitsUntilItsSeatsAreFilled)
{
    start({.players = 3, .seats = {0}, .data = {}});
    EXPECT_EQ(game().roomId, std::to_string(Globals::secondNow()));
    EXPECT_EQ(game().getTimeLeft(), 20);
    // The lowest free seat is offered each time. Filling seat 1 leaves the match waiting, and
    // filling seat 2 as the third of three starts it.
    for (const int index : {1, 2}) {
        EXPECT_EQ(game().getState(), GameState::WAITING);
        EXPECT_EQ(game().getAvailableIndex(), index);
        game().addPlayer(index, {{"UI", std::to_string(index)}});
    }
    EXPECT_EQ(game().getState(), GameState::STARTING);

    EXPECT_EQ(start({.data = {}}).getState(), GameState::STARTING);
    // Two players at a table for four would wait; lowering the population to two makes the table
    // full, which starts the match without another player joining.
    start({.seats = {0, 2}, .data = {}}).setNewPopulation(2);
    EXPECT_EQ(game().getState(), GameState::STARTING);
}

TEST_F(Match, StaysUnderWayWhenItsLastSeatIsFilledAgain)
{
    // Back before its first turn, the match would count down and start again, and let the server re-seat it.
    for (const GameState under :
         {GameState::PLAYING, GameState::MOVING, GameState::CHOOSING, GameState::ROLLING, GameState::OVER}) {
        // One seat is left free so that the addPlayer below completes the table, the very step
        // that starts a match which is still waiting.
        start({.seats = {0, 1, 2}});
        game().setState(under);
        game().addPlayer(3, {{"UI", "p3"}});
        EXPECT_EQ(game().getState(), under) << static_cast<int>(under);
    }
}

// In Ludo, rooms 4 and 6 put the first token on the seat's start square, 14 for seat 1, and room 4
// also needs just one token home instead of four.
TEST_F(Match, GivesTwoLudoRoomsAHeadStart)
{
    for (int room = 1; room <= 6; ++room) {
        start({.room = static_cast<RoomType>(room)});
        EXPECT_THAT(squaresOf(1), ElementsAre(room == 4 || room == 6 ? 14 : 0, 0, 0, 0)) << room;
        EXPECT_EQ(seat(1).getMaxGoal(), room == 4 ? 1 : 4) << room;
        // A player who brings a TKS entry, even an empty one, is coming back, so the tokens are
        // taken from it and no head start is given.
        game().addPlayer(1, json(R"({"UI": "back", "TKS": {}})"));
        EXPECT_THAT(squaresOf(1), ElementsAre(0, 0, 0, 0)) << room;
    }
    // The head start belongs to Ludo: the same kind of room in Parcheesi begins with an empty
    // board and four tokens to bring home.
    start({.game = GameType::PARCHEESI, .room = RoomType::FAST_FAST_FASTER});
    EXPECT_THAT(rules().getBoardMap(), IsEmpty());
    EXPECT_EQ(seat(1).getMaxGoal(), 4);
}

TEST_F(Match, TakesAReplacedPlayersTokensOffTheBoard)
{
    start({});
    seat(1).updatePiece(0, 20);
    seat(2).updatePiece(0, 30);
    game().addPlayer(1, {{"UI", "new"}});
    EXPECT_THAT(rules().getBoardMap(), ElementsAre(Key(30)));

    // p2 already sits in seat 2, so adding the same id to seat 3 moves the player. Seat 2 becomes
    // empty and its token on 30 leaves the board, and p3 is replaced.
    game().addPlayer(3, {{"UI", "p2"}});
    EXPECT_THAT(game().getPlayerIndexMap(), ElementsAre("p0", "new", "", "p2"));
    EXPECT_THAT(rules().getBoardMap(), IsEmpty());
}

TEST_F(Match, MovesPlayersBetweenSeats)
{
    start({.seats = {0, 1}, .room = RoomType::MASTERS_PARADISE});
    // The refused moves are an unknown id, an empty id, seats 4 and -1 outside the table, and the
    // seat p0 already holds. Each returns -1 and must change nothing.
    for (const auto& [id, index] : {std::pair{"stranger", 2}, {"", 2}, {"p0", 4}, {"p0", -1}, {"p0", 0}}) {
        EXPECT_EQ(game().updateIndex(id, index), -1) << id << " to " << index;
    }
    EXPECT_THAT(game().getPlayerIndexMap(), ElementsAre("p0", "p1", "", ""));

    // On success the seat that was left is returned. The head-start token goes to the new seat's
    // own start square, 27 for seat 2, beside p1's on 14.
    EXPECT_EQ(game().updateIndex("p0", 2), 0);
    EXPECT_EQ(game().getSelfIndex(), 2);
    EXPECT_THAT(rules().getBoardMap(), ElementsAre(Key(14), Key(27)));

    // The target seat is taken, so the two players change places and the player's own index
    // follows to 1. The tokens report their new seat, and none of this reshuffling may count as a
    // capture.
    EXPECT_EQ(game().updateIndex("p1", 2), 1);
    EXPECT_THAT(game().getPlayerIndexMap(), ElementsAre("", "p0", "p1", ""));
    EXPECT_EQ(game().getSelfIndex(), 1);
    EXPECT_EQ(seat(1).getPiece(3)->getIndex(), 1);
    EXPECT_THAT(squaresOf(1), ElementsAre(14, 0, 0, 0));
    EXPECT_FALSE(seat(1).hasKilled() || seat(2).hasKilled());
}

TEST_F(Match, KeepsASquaresTokensInSeatOrderWhenTheirPlayersChangeSeats)
{
    start({.seats = {0, 1}});
    rules().setPiece(seat(0).getPiece(0), 20);
    rules().setPiece(seat(1).getPiece(0), 20);
    ASSERT_EQ(game().updateIndex("p0", 3), 0);
    // The token stays on 20, but p0 now sits behind p1. The list must be sorted again by seat,
    // from seats 0 and 1 to seats 1 and 3; the order of arrival would put p0's token first.
    EXPECT_THAT(rules().getBoardMap(), ElementsAre(Pair(20, ElementsAre(seat(1).getPiece(0), seat(3).getPiece(0)))));
}

TEST_F(Match, PassesTheTurnOverEmptySeatsAndThoseThatAreOut)
{
    const struct {
        std::vector<int> seats;
        std::vector<int> finished;
        int current;
        int next;
    } cases[] = {
        {{0, 2}, {}, 0, 2},           {{0, 2}, {}, 2, 0},
        {{0, 1, 3}, {}, 1, 3},        {{0, 1, 3}, {}, 3, 0},
        {{0, 1, 3}, {3}, 1, 0},       {{0, 1, 2, 3}, {1}, 0, 2},
        {{0, 1, 2, 3}, {1, 2}, 0, 3}, {{0, 1, 2, 3}, {0, 1, 2, 3}, 0, 1},
    };
    for (const auto& [seats, finished, current, next] : cases) {
        start({.players = static_cast<int>(seats.size()), .seats = seats, .data = {{"CI", current}}});
        for (const int index : finished) {
            seat(index).setState(PlayerState::FINISHED);
        }
        EXPECT_EQ(game().getNextIndex(0), next) << seats.size() << " seats, from " << current;
    }
    EXPECT_EQ(start({.seats = {}}).getNextIndex(0), 0);
}

TEST_F(Match, RemovesASeatAtItsSecondMissInARowWhateverTheServerAllows)
{
    startOnline({.players = 2, .seats = {0, 2}}, {{"MTM", 5}});
    // The reference is to a list that grows as events fire, so later checks see what happened in
    // the meantime.
    const auto& left = record(Events::EVENT_PLAYER_LEFT);
    seat(0).updatePiece(0, 5);
    // Seat 0 misses, plays, then misses again. The turn it plays in between clears the count, so
    // two misses in all do not remove it.
    for (const int timedOut : {0, kNoSeat, 0}) {
        game().switchTurn(2, timedOut);
        game().switchTurn(0, kNoSeat);
    }
    EXPECT_THAT(left, IsEmpty());
    EXPECT_EQ(game().getRoundsPlayed(), 3);

    // This miss follows the one that ended the loop, so it is the second in a row and removes the
    // seat, although MTM allows five. Calling leave again must not announce it twice. The seat
    // gets the last rank, 2 of 2, and its token on 5 goes.
    game().switchTurn(2, 0);
    game().leave(0);
    EXPECT_THAT(left, ElementsAre(0));
    EXPECT_EQ(seat(0).getRank(), 2);
    EXPECT_THAT(rules().getBoardMap(), IsEmpty());
    EXPECT_EQ(seat(2).getState(), PlayerState::ON_TURN);
}

TEST_F(Match, IsOverWithOneSeatLeftOrOneTeamsWorthOut)
{
    for (const RoomMode mode : {RoomMode::NORMAL, RoomMode::TEAM}) {
        start({.roomMode = mode});
        for (int out = 1; out <= kSeatCount; ++out) {
            game().leave(out - 1);
            // Seats leave in the order 0, 1, 2, 3, so the first two come from different teams. A
            // team match is over even then: the number of seats out decides, not whether one team
            // is complete.
            EXPECT_EQ(game().isGameOver(), out >= (mode == RoomMode::TEAM ? 2 : 3)) << out;
        }
    }
}

TEST_F(Match, PaysByRankOnlineAndNothingOnThisDevice)
{
    const auto resultOf = [](int index, std::int64_t coins) { return DynamicValueMap{{"IN", index}, {"CO", coins}}; };
    for (const RoomMode mode : {RoomMode::NORMAL, RoomMode::TEAM}) {
        startOnline({.roomMode = mode}, json(R"({"CF": {"CS": 100}})"));
        // The top ranks are handed out in order, 1 to seat 3 and 2 to seat 1, while leaving gives
        // seat 2 the last one, 4. Seat 0 has no rank and is listed under "OT".
        seat(3).setRank(rules().getTopRank(true));
        seat(1).setRank(rules().getTopRank(true));
        game().leave(2);
        const bool isTeam = mode == RoomMode::TEAM;
        // The stakes make a pot of 400. It is split 300 and 100 by rank in a normal match, and 200
        // for each of the first two in a team match.
        const DynamicValueMap ranked{
            {"1", resultOf(3, isTeam ? 200 : 300)}, {"2", resultOf(1, isTeam ? 200 : 100)}, {"4", resultOf(2, 0)}};
        EXPECT_EQ(game().getEndResult(), (DynamicValueMap{{"RK", ranked}, {"OT", DynamicValueList{resultOf(0, 0)}}}));
    }

    start({});
    seat(2).setRank(rules().getTopRank(true));
    // Here the seats without a rank are placed as well, seats 3, 1 and 0 behind the winner in seat
    // 2, and no rank pays coins.
    EXPECT_EQ(
        game().getEndResultOffline(),
        (DynamicValueMap{{"1", resultOf(2, 0)}, {"2", resultOf(3, 0)}, {"3", resultOf(1, 0)}, {"4", resultOf(0, 0)}}));
}

TEST_F(Match, SavesInItsFormat)
{
    start({.players = 2, .seats = {2}, .room = RoomType::DOUBLE_TROUBLE, .data = {{"SI", 2}}});
    seat(2).updatePiece(3, 5);
    seat(2).updatePiece(1, 5);
    game().save();
    // Both sides are parsed before comparing, so spacing and key order do not matter. The two
    // tokens share square 5, and just token 1, which came second, carries an SL.
    EXPECT_EQ(json(UserLocalStorage::getInstance()->getOfflineGame()), json(R"({
        "SI": 2, "RS": 3, "TR": 1, "LR": 2, "CI": 2, "RD": 0,
        "CF": {"PP": 2, "CS": 0, "GT": 0, "GM": 4, "RT": 3, "RM": 0},
        "PL": {"2": {"NM": "Player 2", "UI": "p2", "IN": 2, "PS": 3, "PT": 0, "TM": 0, "KC": 0, "LMP": 2, "RK": 0,
                     "TKS": {"0": {"GI": 0}, "1": {"GI": 5, "SL": 4}, "2": {"GI": 0}, "3": {"GI": 5}}}}
    })"));
}

TEST_F(Match, LoadsBackAsItWasSaved)
{
    for (Table table :
         {Table{.room = RoomType::MASTERS_PARADISE}, Table{.game = GameType::PARCHEESI, .room = RoomType::CUSTOM}}) {
        start(table);
        // The moves leave something in each part of the save: a pair on 10, a token sent home
        // after seat 2 met it on 20, one in the goal, a seat that has left, a missed turn, and the
        // turn with seat 1.
        seat(0).updatePiece(2, 10);
        seat(0).updatePiece(0, 10);
        seat(1).updatePiece(1, 20);
        seat(2).updatePiece(3, 20);
        rules().updatePiece(seat(1).getPiece(1), kHomeSquare);
        seat(1).updatePiece(2, kGoalSquare);
        game().leave(3);
        game().switchTurn(2, 0);
        game().switchTurn(0, kNoSeat);
        game().switchTurn(1, kNoSeat);

        // Besides the saved text this takes values worked out from it, such as tokens per square
        // and possible moves, so a value that is saved well but loaded badly shows up as a
        // difference.
        const auto snapshot = [] {
            game().save();
            DynamicValueMap state{{"text", UserLocalStorage::getInstance()->getOfflineGame()}};
            for (const auto& [square, tokens] : rules().getBoardMap()) {
                state["board"].asIntKeyMap()[square] = tokens.size();
            }
            state["moves"] = seat(0).getMovablePieces(3);
            state["next"] = DynamicValueList{seat(1).canRollDice(), seat(2).hasKilled(), rules().getLastRank(false)};
            return state;
        };
        const DynamicValueMap before = snapshot();
        table.data = json(before["text"].asString());
        start(table);
        EXPECT_EQ(snapshot(), before);
        // Token 0 must still be on 10: in the head-start room, loading may not put it back on the
        // start square.
        EXPECT_THAT(squaresOf(0), ElementsAre(10, 0, 10, 0));
    }
}

TEST_F(Match, KeepsCardsAndChatLinesOfSeatedPlayersOnly)
{
    startOnline({.seats = {0, 1}});
    game().setPlayerStat({{"UI", "p1"}, {"GP", 3}});
    // A second card for the same player replaces the first, so 4 games are reported and not 3. The
    // card has no name of its own; the one returned is the seated player's.
    game().setPlayerStat({{"UI", "p1"}, {"GP", 4}});
    game().setPlayerStat({{"UI", "p2"}, {"GP", 5}});
    ASSERT_NE(game().getPlayerStat("p1"), nullptr);
    EXPECT_EQ(game().getPlayerStat("p1")->getGamesPlayed(), 4);
    EXPECT_EQ(game().getPlayerStat("p1")->getName(), "Player 1");
    EXPECT_EQ(game().getPlayerStat("p2"), nullptr);

    // Seat 2 is empty, so its line is dropped and the list holds only the one from seat 0.
    game().newChatMessage(2, "nobody");
    game().newChatMessage(0, "hello");
    ASSERT_EQ(game().getListOfChats().size(), 1U);
    const auto& line = dynamic_cast<const ChatScrollData&>(*game().getListOfChats().front());
    EXPECT_EQ(line.getActorName(), "Player 0");
    EXPECT_TRUE(line.isLeftAligned());
}

} // namespace
} // namespace tavrun
