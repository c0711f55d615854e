/*
 * Feeds messages and hand-made actions to a match and checks what they do to seats, events, popups
 * and the action queue. receive() parses a payload, hands it to one of the controller's handlers
 * and then applies the queued action; UndoDiceRoll, GetDiceRoll and ConvertHuman are filled in and
 * applied directly. Move messages count tokens from 1, while the seats and the move events count
 * them from 0. Much of the rest is about refusal: a bad die, seat, token or step count must leave
 * the match as it was. Recorders add up over a whole test, even when it starts several matches.
 */
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Core/FPSController.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Actions/GameActionManager.h"
#include "Models/Match/Actions/GameEnd.h"
#include "Models/Match/Actions/SeatActions.h"
#include "Models/Match/Actions/TurnActions.h"
#include "Models/Match/MatchOutcomes.h"
#include "Platform/CrashlyticsContext.h"
#include "Tests/MatchModel/MatchModelTest.h"

#include <dlfcn.h>

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class Actions : public MatchModelTest {
protected:
    /// Applies the action that the match controller makes of a message.
    static void receive(void (GameController::*handler)(const DynamicValueMap&), std::string_view payload)
    {
        (controller().*handler)(json(payload));
        // The handler only puts its action in the queue; without this step the match would not
        // have changed yet.
        applyQueuedActions();
    }

    [[nodiscard]] static bool isPopupOpen() { return PopupController::sharedController()->isPopupOpen(); }

    [[nodiscard]] static std::string textOf(std::string_view path)
    {
        // Gives a popup or result half a second to appear, so each call also moves the match's
        // clock on.
        runFor(0.5f);
        const auto* text = scene().find<engine::Text>(path);
        // A distinct answer for an absent node, so that it cannot be taken for a text that is
        // empty.
        return text != nullptr ? text->text() : "(not there)";
    }
};

// Short names for the handlers that receive() is given. Tests that need to queue several messages
// call the handlers themselves.
constexpr auto kRoll = &GameController::onDiceRoll;
constexpr auto kMove = &GameController::onTokenMove;
constexpr auto kNextTurn = &GameController::onNextTurn;
constexpr auto kJoin = &GameController::onUserJoin;
constexpr auto kLeft = &GameController::onPlayerLeft;
constexpr auto kOver = &GameController::onGameOver;

TEST_F(Actions, AreAppliedInOrderAndHurryOnlyForABacklog)
{
    start({});
    seat(0).updatePiece(0, 5);
    // Holds all the dice that the moves below use, so none is refused for a number that is not in
    // hand.
    seat(0).setRoll(std::vector{1, 2, 3, 4});
    const auto& moves = record(Events::EVENT_MOVE_TOKEN);
    for (const int steps : {1, 2, 3}) {
        controller().onTokenMove({{"IN", 0}, {"TK", 1}, {"NM", steps}});
    }
    GameActionManager& queue = *GameActionManager::getInstance();
    for (const int steps : {1, 2, 3}) {
        queue.unqueue();
        ASSERT_THAT(moves, SizeIs(steps));
        EXPECT_EQ(moves.back()["DL"], steps);
        // Taking the first move leaves two waiting, and it is hurried. Taking the second leaves
        // one, which is not yet a backlog.
        EXPECT_EQ(game().isFastMove(), steps == 1);
    }

    controller().onTokenMove({{"IN", 0}, {"TK", 1}, {"NM", 4}});
    queue.clear();
    // The fourth move was cleared while it waited, and taking from an empty queue does nothing, so
    // the count stays at 3.
    queue.unqueue();
    EXPECT_THAT(moves, SizeIs(3));
}

TEST_F(Actions, LeaveACrashReportTheirStartAndOnlyANormalEnd)
{
    // Only seat 0 is taken, so seat 1 is free for the join below and seat 2 is empty for the roll.
    start({.seats = {0}});
    void* reporter = dlopen((support::buildFolder() / "lib/crash-library/libcrashlytics.so").c_str(), RTLD_NOW);
    ASSERT_NE(reporter, nullptr);
    CrashlyticsContext::start();
    receive(kJoin, R"({"PI": {"IN": 1, "UI": "ann"}})");
    // The roll is dropped because nobody sits on seat 2. The journal therefore ends with a start
    // that has no matching end.
    receive(kRoll, R"({"IN": 2, "NM": 3})");
    // The pointer is global and would otherwise outlive this test.
    Globals::crashlytics_global_context = nullptr;

    EXPECT_THAT(reinterpret_cast<const char* (*)()>(dlsym(reporter, "testJournal"))(),
                testing::EndsWith("log UserJoin start;log Add Player: 1 ann;log UserJoin end;log DiceRoll start;"));
}

TEST_F(Actions, PassTheTurnAndKeepOnlyThisDevicesPreRolls)
{
    start({.roomMode = RoomMode::TEAM, .data = {{"RS", 3}, {"CI", 3}}});
    seat(3).setState(PlayerState::PLAYING_PARTNER);
    // Seat 3 plays for its partner, seat 1. The partner's unplayed 4 must go as well when seat 3's
    // turn ends.
    seat(1).roll(4);
    const auto& changes = record(Events::EVENT_SWITCH_TURN);

    receive(kNextTurn, R"({"IN": 0, "TU": 3, "RL": [5]})");
    EXPECT_THAT(seat(1).getRolls(), IsEmpty());
    EXPECT_EQ(seat(3).getTurnMissed(), 1);
    // Seat 0 is this device's, so the 5 is kept. The next message brings the same list for seat 1,
    // where it must be ignored.
    EXPECT_THAT(seat(0).getPreRoll(1), ElementsAre(5));

    receive(kNextTurn, R"({"IN": 1, "RL": [5]})");
    EXPECT_THAT(seat(1).getPreRoll(1), IsEmpty());
    // The events name the seat whose turn has ended, not the one that is next: 3 and then 0. The
    // last value is -1 when the message names no missed turn.
    EXPECT_THAT(changes, ElementsAre(json(R"({"IN": 3, "PI": 1, "TU": 3})"), json(R"({"IN": 0, "PI": 0, "TU": -1})")));
}

TEST_F(Actions, TryTheHighFrameRateAgainEveryFifteenthRound)
{
    for (const int round : {15, 16}) {
        // One round short of the one meant: passing the turn from seat 3 to seat 0 begins the next
        // round.
        start({.data = {{"RS", 3}, {"CI", 3}, {"RD", round - 1}}});
        FPSController::sharedController()->onAnimStop();
        // The limit is lowered first, so only the new round can raise it again. Round 15 does, and
        // round 16 stays at 30 frames a second.
        FPSController::sharedController()->resetFPSLimit(false);
        receive(kNextTurn, R"({"IN": 0})");
        FPSController::sharedController()->onAnimStart();
        EXPECT_FLOAT_EQ(engine::stage().frameInterval(), round == 15 ? 1.0f / 60 : 1.0f / 30);
    }
}

TEST_F(Actions, EndAMatchOnThisDeviceInPlaceOfItsNextTurn)
{
    start({.players = 2, .seats = {0, 2}});
    const auto& changes = record(Events::EVENT_SWITCH_TURN);
    // Counts the first missed turn. The message below reports the second, which is the one that
    // ends the match.
    seat(0).timeUp();
    receive(kNextTurn, R"({"IN": 2, "TU": 0})");
    // The result takes the place of the change of turn, so no seat is announced as next.
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_EQ(game().getState(), GameState::OVER);
    EXPECT_EQ(seat(2).getRank(), 1);
    EXPECT_FALSE(controller().hasWon());
    // The player's second missed turn put the player out, and the result says so.
    EXPECT_EQ(textOf("gameEndMessage"), "Out: 2 turns missed");
    EXPECT_EQ(textOf("normalResult/rank1/name"), "Player 2");
}

TEST_F(Actions, RollTheDiceThatTheyCarry)
{
    startOnline({.game = GameType::PARCHEESI});
    const auto& rolls = record(Events::EVENT_DICE_ROLL);
    seat(0).updatePreRoll({1, 2, 3});
    receive(kRoll, R"({"IN": 0, "NM": 4})");
    // The roll shows the message's 4 and not the waiting 1, yet it still uses up the first
    // pre-roll.
    EXPECT_THAT(seat(0).getPreRoll(2), ElementsAre(2, 3));
    EXPECT_EQ(game().getState(), GameState::ROLLING);

    // A roll is for the seat on turn.
    game().switchTurn(1, -1);
    UndoDiceRoll undone;
    undone.seat = 1;
    undone.firstDie = undone.secondDie = 2;
    undone.consecutiveDouble = 1;
    // These are the rolls in hand before the dice are added, hence 6, 2, 2 in the end.
    undone.rolls = {6};
    undone.preRolls = {5};
    undone.apply(false);
    EXPECT_THAT(seat(1).getRolls(), ElementsAre(6, 2, 2));
    EXPECT_THAT(seat(1).getPreRoll(1), ElementsAre(5));

    GetDiceRoll fetched;
    fetched.seat = 1;
    // Parcheesi needs two dice and one number is not enough, so this first attempt rolls nothing
    // and sends no event.
    fetched.preRolls = {3};
    fetched.apply(false);
    // The first two numbers become the dice and the 1 stays as a pre-roll. The threes are a double
    // directly after the double of twos.
    fetched.preRolls = {3, 3, 1};
    fetched.apply(false);
    EXPECT_TRUE(seat(1).hasRolledConsecutive());
    EXPECT_THAT(seat(1).getPreRoll(1), ElementsAre(1));

    EXPECT_THAT(rolls,
                ElementsAre(json(R"({"IN": 0, "NM1": 4, "NM2": 0})"), json(R"({"IN": 1, "NM1": 2, "NM2": 2})"),
                            json(R"({"IN": 1, "NM1": 3, "NM2": 3})")));
}

TEST_F(Actions, DropARollThatNoDieShows)
{
    start({});
    // One below, one at zero and one above the faces of a die, each tried in all three ways that a
    // roll can arrive.
    for (const int die : {-1, 0, 7}) {
        controller().onDiceRoll({{"IN", 0}, {"NM", die}});
        applyQueuedActions();
        UndoDiceRoll undone;
        undone.seat = 0;
        undone.firstDie = die;
        undone.apply(false);
        GetDiceRoll fetched;
        fetched.seat = 0;
        fetched.preRolls = {die};
        fetched.apply(false);
    }
    EXPECT_THAT(seat(0).getRolls(), IsEmpty());
    // An accepted roll would have changed the state to ROLLING, even if its numbers had been lost
    // afterwards.
    EXPECT_EQ(game().getState(), GameState::PLAYING);
}

TEST_F(Actions, MoveAPartnersTokenWithBothSeatsDiceAndABonusWithNone)
{
    startOnline({.game = GameType::PARCHEESI, .roomMode = RoomMode::TEAM});
    const auto& moves = record(Events::EVENT_MOVE_TOKEN);
    seat(0).setState(PlayerState::PLAYING_PARTNER);
    seat(2).updatePiece(1, 40);
    // Both partners hold the same dice, and a move has to take its number out of both hands.
    seat(0).roll(2, 3);
    seat(2).roll(2, 3);

    // Token 2 of the message is token 1 of the seat. It stands on 40, as the message claims, and
    // passes 41 and 42.
    receive(kMove, R"({"IN": 0, "PI": 2, "TK": 2, "NM": 2, "SP": 40})");
    EXPECT_THAT(moves, ElementsAre(json(R"({"IN": 0, "PI": 2, "TK": 1, "PT": [41, 42], "DL": 2})")));
    EXPECT_EQ(game().getState(), GameState::MOVING);
    EXPECT_THAT(squaresOf(2), ElementsAre(0, 40, 0, 0)) << "until the animation has ended";

    // No die in either hand shows 20, yet the move is accepted as a bonus. Both hands keep the 3
    // that the first move left.
    receive(kMove, R"({"IN": 0, "TK": 2, "NM": 20})");
    EXPECT_THAT(moves, SizeIs(2));
    EXPECT_THAT(seat(0).getRolls(), ElementsAre(3));
    EXPECT_THAT(seat(2).getRolls(), ElementsAre(3));
}

TEST_F(Actions, RefuseAnIllegalMoveAndReconnectOnlyOnline)
{
    const auto& moves = record(Events::EVENT_MOVE_TOKEN);
    // Token 0 stands on 5 with a 3 in hand. In turn: a number not in hand, a token that is still
    // at home, a wrong starting square, no steps, backward steps and a huge count.
    for (const char* move : {R"({"IN": 0, "TK": 1, "NM": 4})", R"({"IN": 0, "TK": 2, "NM": 3})",
                             R"({"IN": 0, "TK": 1, "NM": 3, "SP": 6})", R"({"IN": 0, "TK": 1, "NM": 0})",
                             R"({"IN": 0, "TK": 1, "NM": -2})", R"({"IN": 0, "TK": 1, "NM": 2000000000})"}) {
        for (const bool isOnline : {false, true}) {
            const Table table{.room = RoomType::KILLERS_CLUB};
            isOnline ? startOnline(table) : start(table);
            seat(0).updatePiece(0, 5);
            seat(0).roll(3);
            receive(kMove, move);
            // Online, a refused move means that the two sides disagree, so the match reconnects. A
            // local match has nobody to ask and just ignores the move. In both cases the 3 stays
            // in hand.
            EXPECT_EQ(controller().isReconnecting(), isOnline) << move;
            EXPECT_THAT(seat(0).getRolls(), ElementsAre(3)) << move;
            EXPECT_THAT(moves, IsEmpty()) << move;
        }
    }
}

TEST_F(Actions, AreDroppedWithASeatOrTokenThatDoesNotExist)
{
    startOnline({.seats = {0, 1}}, {{"SI", 2}});
    // Below the first seat, an empty seat within the range, and one past the last seat.
    for (const int nobody : {-1, 2, 4}) {
        controller().onNextTurn({{"IN", nobody}});
        controller().onDiceRoll({{"IN", nobody}, {"NM", 3}});
        controller().onTokenMove({{"IN", nobody}, {"TK", 1}, {"NM", 6}});
        controller().onPlayerLeft({{"TU", nobody}});
        UndoDiceRoll undone;
        undone.seat = nobody;
        undone.firstDie = 3;
        undone.apply(false);
        GetDiceRoll fetched;
        fetched.seat = nobody;
        fetched.preRolls = {3};
        fetched.apply(false);
    }
    // Valid token numbers in a message are 1 to 4, so 0 and 5 are the nearest wrong ones.
    controller().onTokenMove({{"IN", 0}, {"TK", 0}, {"NM", 6}});
    controller().onTokenMove({{"IN", 0}, {"TK", 5}, {"NM", 6}});
    controller().onUserJoin(json(R"({"PI": {"UI": "a", "IN": 4}})"));
    // A join that names no seat must be dropped as well, and not be put on seat 0.
    controller().onUserJoin(json(R"({"PI": {"UI": "a"}})"));
    applyQueuedActions();
    ConvertHuman().apply(false);

    EXPECT_EQ(game().getState(), GameState::PLAYING);
    EXPECT_EQ(game().getCurrentIndex(), 0);
    EXPECT_THAT(game().getPlayerIndexMap(), ElementsAre("p0", "p1", "", ""));
    // Unlike an illegal move, a message about nobody does not even cause a reconnect.
    EXPECT_FALSE(controller().isReconnecting() || isPopupOpen());
}

TEST_F(Actions, CallOffAMatchThatThePartnerLeavesBeforeItStarts)
{
    const struct {
        GameMode mode;
        GameState state;
        int leaver;
        // True only if everything applies at once: an online match, not yet started, and the
        // leaver is the partner. Each other case breaks one condition.
        bool isCalledOff;
    } cases[] = {
        {GameMode::ONLINE, GameState::WAITING, 1, false},
        {GameMode::ONLINE, GameState::PLAYING, 2, false},
        {GameMode::PRIVATE_TABLE, GameState::WAITING, 2, false},
        {GameMode::ONLINE, GameState::WAITING, 2, true},
    };
    for (const auto& [mode, state, leaver, isCalledOff] : cases) {
        startOnline({.roomMode = RoomMode::TEAM}, {{"RS", state}, {"CF", DynamicValueMap{{"MO", mode}}}});
        controller().onPlayerLeft({{"IN", leaver}});
        applyQueuedActions();
        // Leaving before the start frees the seat. Once play has begun, the seat still counts as
        // playing.
        EXPECT_EQ(game().isPlaying(leaver), state == GameState::PLAYING);
        EXPECT_EQ(isPopupOpen(), isCalledOff);
    }
    EXPECT_EQ(textOf("normalContent"), "Your partner has left the table.");

    const auto& joins = record(Events::EVENT_PLAYER_JOIN);
    // Calling the match off does not lock the seat: another player can still take it.
    receive(kJoin, R"({"PI": {"IN": 2, "UI": "next"}})");
    EXPECT_THAT(joins, ElementsAre(2));
    EXPECT_EQ(seat(2).getUserId(), "next");
}

TEST_F(Actions, TellAPlayerWhoIsRemovedForMissedTurns)
{
    startOnline({}, {{"MTM", 3}});
    // With both seats given, the one reported for missed turns is the one removed. Seat 1 gets the
    // last rank, and since it is not this device's, no popup appears.
    receive(kLeft, R"({"TU": 1, "IN": 2})");
    EXPECT_THAT(ranks(), ElementsAre(0, 4, 0, 0));
    EXPECT_FALSE(isPopupOpen());

    receive(kLeft, R"({"TU": 0})");
    EXPECT_THAT(textOf("normalContent"), HasSubstr("missed 3 turns"));
    tap(scene().find("rightBtn"));
    runFor(0.5f);
    // Confirming the notice also leaves the match.
    EXPECT_EQ(controller().getCurrentGame(), nullptr);
    EXPECT_FALSE(isPopupOpen());
}

TEST_F(Actions, GiveTheSeatBackAndRestartItsTurnIfItHasIt)
{
    const auto& toggles = record(Events::EVENT_TOGGLE_AUTO_BTN);
    const auto& restarts = record(Events::EVENT_GAME_START_IMPLEMENT);
    ConvertHuman action;
    action.timeLeft = 7;
    action.state = PlayerState::ON_TURN;
    // The seat without the turn goes first because the recorder is not emptied in between:
    // restarts must be 0 after the first pass and 1 after the second.
    for (const int current : {1, 0}) {
        startOnline({}, {{"PB", true}, {"CI", current}, {"MT", 20}});
        action.apply(false);
        EXPECT_TRUE(seat(0).isHuman());
        EXPECT_EQ(seat(0).getState(), PlayerState::ON_TURN);
        // Only the seat on turn takes over the action's 7 seconds; otherwise the clock keeps its
        // own value.
        EXPECT_EQ(game().getTimeLeft(), current == 0 ? 7 : 22);
        EXPECT_THAT(restarts, SizeIs(current == 0 ? 1 : 0));
    }
    EXPECT_THAT(toggles, ElementsAre(false, false));
}

TEST_F(Actions, RankTheSeatsAndReportThePlayersXpIfItDiffers)
{
    // The account's XP has to be known before the result arrives, because the report compares the
    // two.
    signIn({{"xp", 40}});
    startOnline({.roomMode = RoomMode::TEAM});
    const auto mismatches = [this] {
        auto events = host.callsOf("FacebookInterface.logFbEvent");
        // Other app events go through the same call, so only those with this name are kept.
        std::erase_if(events,
                      [](const auto& arguments) { return std::get<std::string>(arguments[0]) != "xpMisMatch"; });
        return events;
    };
    // A result without ranks is ignored and the match goes on.
    receive(kOver, R"({"MG": "No ranks"})");
    EXPECT_EQ(game().getState(), GameState::PLAYING);
    EXPECT_FALSE(isPopupOpen());

    // Rank 3 names a seat that does not exist and rank 4 names none; both are skipped without harm
    // to ranks 1 and 2. The player's 40 XP match the account, and seat 2's 9 are not compared.
    receive(kOver,
            R"({"RK": {"1": {"IN": 0, "CO": 300, "XP": 40}, "2": {"IN": 2, "XP": 9}, "3": {"IN": 7}, "4": {}}})");
    EXPECT_THAT(ranks(), ElementsAre(1, 0, 2, 0));
    EXPECT_TRUE(controller().hasWon());
    EXPECT_EQ(textOf("tagTeamResult/rank1/player2name"), "Player 2");
    EXPECT_EQ(textOf("tagTeamResult/rank1/player1rewards/coinCount"), "300");
    EXPECT_THAT(mismatches(), IsEmpty());

    receive(kOver, R"({"RK": {"1": {"IN": 0, "XP": 55}}})");
    ASSERT_THAT(mismatches(), SizeIs(1));
    // The text gives the account's 40 first and the 55 from the result second.
    EXPECT_THAT(std::get<std::string>(mismatches()[0][1]), HasSubstr("c40 s55"));
}

/// Hears what the actions report, in place of the match controller's popups.
struct OutcomeRecorder final : MatchOutcomes {
    // Outcomes go to this object for as long as it lives, so a test has to create it before the
    // actions run.
    OutcomeRecorder() { replace(this); }
    ~OutcomeRecorder() { replace(nullptr); }
    // A copy would, when destroyed, take away the registration that the first object still needs.
    OutcomeRecorder(const OutcomeRecorder&) = delete;
    OutcomeRecorder& operator=(const OutcomeRecorder&) = delete;

    void dismissFromMatch(std::string_view header, std::string_view message) override
    {
        dismissals.push_back(std::string(header) + ": " + std::string(message));
    }
    void showResult(std::string_view message, DynamicValueIntKeyMap ranks, bool byTeams, bool isPassAndPlay) override
    {
        results.push_back({std::string(message), std::move(ranks), byTeams, isPassAndPlay});
    }

    struct Result {
        std::string message;
        DynamicValueIntKeyMap ranks;
        bool byTeams;
        bool isPassAndPlay;
    };
    std::vector<std::string> dismissals;
    std::vector<Result> results;
};

TEST_F(Actions, ReportTheirOutcomesToWhateverStandsInForTheScreen)
{
    // Declared before the match starts, so that no outcome can reach the screen first.
    OutcomeRecorder outcomes;
    startOnline({.roomMode = RoomMode::TEAM}, {{"MTM", 3}, {"RS", GameState::WAITING}});
    // The partner leaves while the match is still waiting, which calls it off. The second message
    // then removes the player for missed turns.
    receive(kLeft, R"({"IN": 2})");
    receive(kLeft, R"({"TU": 0})");
    EXPECT_THAT(
        outcomes.dismissals,
        ElementsAre("CANT_START: PARTNER_LEFT", "GAME_OVER: You missed 3 turns in a row and are out of the match."));

    startOnline({.roomMode = RoomMode::TEAM});
    receive(kOver, R"({"MG": "Well played", "RK": {"1": {"IN": 0, "CO": 300}, "2": {"IN": 1}}})");
    ASSERT_THAT(outcomes.results, SizeIs(1));
    const OutcomeRecorder::Result& result = outcomes.results[0];
    EXPECT_EQ(result.message, "Well played");
    EXPECT_EQ(result.ranks.get(1), GameEnd::resultRow(seat(0), 300));
    // Rank 2 came without coins, so its row holds an empty value and not 0.
    EXPECT_EQ(result.ranks.get(2), GameEnd::resultRow(seat(1), DynamicValue{}));
    EXPECT_TRUE(result.byTeams);
    EXPECT_FALSE(result.isPassAndPlay);
    // The recorder takes the outcome in place of the popups, so nothing opens on the screen.
    EXPECT_FALSE(isPopupOpen());
}

} // namespace
} // namespace tavrun
