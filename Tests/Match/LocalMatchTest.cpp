/*
 * Plays matches without a server, in Ludo and Parcheesi, and checks that they are saved, resumed,
 * ended and cleared away correctly. The saved match is one text in `UserLocalStorage`: leaving or
 * shutting down writes it, `startSavedGame` reads it, and ending the match or failing to read it
 * erases it. The driver in `board` moves for the people at the table, and the tests switch that
 * off where the position has to stand still or turns have to be missed.
 */
#include "Controllers/Bots/LudoBot.h"
#include "Controllers/Bots/ParcheesiBot.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Tests/Support/Match/MatchTest.h"

namespace tavrun {
namespace {

using enum GameType;

class LocalMatch : public support::MatchTest, public testing::WithParamInterface<GameType> {
protected:
    static std::string saved() { return UserLocalStorage::getInstance()->getOfflineGame(); }
    static bool isOver() { return game().getState() == GameState::OVER; }

    // Lists the squares seat by seat and token by token, so that two lists are equal only if every
    // token stands where it stood.
    static std::vector<int> squares()
    {
        std::vector<int> all;
        for (int index = 0; index < game().getPlayerCount(); ++index) {
            for (const Piece* token : seat(index).getPieces()) {
                all.push_back(token->getGlobalBoxIndex());
            }
        }
        return all;
    }
};

TEST_P(LocalMatch, IsSavedOnLeavingAndPlayedToItsEndLater)
{
    start(localMatch(GetParam(), GameMode::LOCAL, 3, RoomType::DOUBLE_TROUBLE));
    ASSERT_TRUE(runUntil([&] { return board.movesShown >= 40; }, 600));
    // Nobody moves from here on, so the position noted below is the one that gets saved.
    board.playsForPeople = false;
    controller().showGameExitWarning();
    EXPECT_THAT(messageBox(), testing::StartsWith("Save and quit?|"));
    runFor(3);
    const std::vector<int> squaresBefore = squares();
    const int seatOnTurn = game().getCurrentIndex();
    press("leftBtn");
    ASSERT_FALSE(controller().isPlaying());
    runFor(1);

    controller().startSavedGame(saved());
    ASSERT_TRUE(controller().isPlaying());
    EXPECT_EQ(squares(), squaresBefore);
    EXPECT_EQ(game().getCurrentIndex(), seatOnTurn);
    EXPECT_EQ(game().getGameConfig()->roomType, RoomType::DOUBLE_TROUBLE);

    board.playsForPeople = true;
    board.enter();
    ASSERT_TRUE(runUntil(isOver, 3600));
    // Reaching the end does not erase the saved text. `endGame` does.
    EXPECT_NE(saved(), "");
    controller().endGame();
    EXPECT_EQ(saved(), "");
}

TEST_P(LocalMatch, IsSavedWhenTheGameShutsDown)
{
    start(localMatch(GetParam(), GameMode::LOCAL, 2));
    runFor(20);
    // No warning and no button this time: tearing down the controller has to save by itself.
    GameController::reset();
    runFor(2);
    controller().startSavedGame(saved());
    EXPECT_TRUE(controller().isPlaying());
}

TEST_P(LocalMatch, ItsComputerPlayersComeOneByOneAndNotToTheNextMatch)
{
    const auto& arrivals = record(Events::EVENT_PLAYER_JOIN);
    start(localMatch(GetParam(), GameMode::COMPUTER, 4));
    runFor(5.5f);
    // Three computer players are due, but after 5.5 s just the one for seat 1 has come.
    EXPECT_THAT(arrivals, testing::ElementsAre(1));
    controller().quitGame(false);

    GameConfig halfEmpty = localMatch(GetParam(), GameMode::LOCAL, 3);
    // Leaves one of four seats free. An arrival still pending from the match before would fill it
    // and lengthen the list.
    halfEmpty.players = 4;
    start(halfEmpty);
    runFor(10);
    EXPECT_THAT(arrivals, testing::ElementsAre(1));
}

TEST_P(LocalMatch, EndsWhenTheOthersHaveMissedTwoTurnsOrAreRemoved)
{
    board.playsForPeople = false;
    start(localMatch(GetParam(), GameMode::LOCAL, 3));
    runFor(2);
    (GetParam() == LUDO ? static_cast<LocalBot*>(LudoBot::getInstance()) : ParcheesiBot::getInstance())
        ->removePlayer(0);
    // Seat 0 has been removed, so the turn goes 1, 2, 1. Seat 1 then misses its second turn and is
    // out, which leaves seat 2 alone. Ranks are given from the bottom: 3 to the first who left, 2
    // to seat 1, 1 to seat 2.
    for (const int sleeper : {1, 2, 1}) {
        runFor(1);
        ASSERT_EQ(game().getCurrentIndex(), sleeper);
        board.runOutOfTime();
    }
    ASSERT_TRUE(runUntil(isOver, 2));
    EXPECT_EQ((std::array{seat(0).getRank(), seat(1).getRank(), seat(2).getRank()}), (std::array{3, 2, 1}));
}

INSTANTIATE_TEST_SUITE_P(Of, LocalMatch, testing::Values(LUDO, PARCHEESI),
                         [](const auto& game) { return game.param == LUDO ? "Ludo" : "Parcheesi"; });

using SavedMatch = support::MatchTest;

TEST_F(SavedMatch, ThatCannotBePlayedIsRefusedAndErased)
{
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    const std::string sound =
        R"({"CF":{"PP":2,"RM":0,"CS":500},"SI":0,"RS":3,"CI":2,"PL":{"0":{"UI":"a"},"2":{"UI":"b"}}})";
    // Pairs of text to find and its replacement. Each `from` must occur in `sound`, as `replace`
    // throws for a position that was not found, and just the first match is changed. Cutting "}}}"
    // breaks the JSON itself. The others keep it readable but spoil one value: three players for
    // two seats, an own seat that is not listed, or the same player twice.
    const std::pair<std::string_view, std::string_view> damages[]{
        {"}}}", ""},
        {R"("CF")", R"("cf")"},
        {R"("SI")", R"("si")"},
        {R"("PP":2)", R"("PP":3)"},
        {R"("RM":0)", R"("RM":1)"},
        {R"("SI":0)", R"("SI":1)"},
        {R"("RS":3)", R"("RS":7)"},
        {R"("2":{)", R"("1":{)"},
        {R"("b")", R"("a")"},
        {R"("b")", R"("b","PS":5)"},
    };
    for (const auto& [from, to] : damages) {
        std::string text = sound;
        text.replace(text.find(from), from.size(), to);
        // Stored first, as the check for an erased text would otherwise pass without anything
        // having been erased.
        storage.saveOfflineGame(text);
        controller().startSavedGame(text);
        EXPECT_FALSE(controller().isPlaying()) << text;
        EXPECT_EQ(controller().getCurrentGame(), nullptr) << text;
        EXPECT_EQ(storage.getOfflineGame(), "") << text;
    }

    // The undamaged text is accepted, so the refusals above come from the damage. Its stake of 500
    // is dropped.
    controller().startSavedGame(sound);
    ASSERT_TRUE(controller().isPlaying());
    EXPECT_EQ(game().getGameConfig()->stake, 0);
}

} // namespace
} // namespace tavrun
