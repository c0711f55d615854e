/*
 * Runs matches on the real board page and checks how the page copes with a change of match and
 * with published events. One test compares the pages of two matches in a row, one follows chat
 * lines into the game's list and the speech bubbles, and one sends the board events about seats
 * that nobody holds. Each match is started by the test itself, and a test that needs another one
 * ends the first and lets a second pass before it goes on.
 */
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Tests/Views/Match/BoardTest.h"

namespace tavrun {
namespace {

TEST_F(BoardTest, TheSecondMatchIsShownOnANewPage)
{
    start(localMatch(GameType::LUDO, GameMode::LOCAL, 2));
    // The reference keeps the first page alive after its match. If the page were freed, the second
    // could be given the same address, and the comparison below would fail by chance.
    const engine::Ref<GameBoard> first = &page();
    runFor(30);
    controller().endGame();
    runFor(1);
    start(localMatch(GameType::LUDO, GameMode::LOCAL, 2));
    EXPECT_NE(&page(), first.get());
    // The first match ran for 30 s with the driver playing, so a token position carried over from
    // it would show up here.
    for (int index = 0; index < kTokenCount; ++index) {
        EXPECT_EQ(token(0, index).position(), page().getHomePosition(0, index));
    }
}

TEST_F(BoardTest, AChatLineSentOrReceivedIsKeptAndShownBesideItsSenderUnlessTheSenderIsBlocked)
{
    start(localMatch(GameType::LUDO, GameMode::COMPUTER, 2));
    ASSERT_TRUE(runUntil([] { return game().getPlayer(2) != nullptr; })) << "the computer player joins";
    // Gives an empty text when the seat's bubble is missing or hidden, so comparing the text also
    // checks that the bubble is up.
    const auto bubbleOf = [](int seat) {
        const auto* bubble = page().seatPanel(seat)->find<engine::Text>("targetChat");
        return bubble != nullptr && bubble->isVisible() ? bubble->text() : "";
    };
    publish(board::GameMsg{.seat = 2, .text = "Ahoy!"});
    publish(board::GameMsg{.seat = 0, .text = "Fair winds"});
    EXPECT_EQ(game().getListOfChats().size(), 2);
    EXPECT_EQ(bubbleOf(2), "Ahoy!");
    EXPECT_EQ(bubbleOf(0), "Fair winds");

    UserLocalStorage::getInstance()->addBlockUser(game().getPlayer(2)->getUserId());
    // No time passes between the lines, so the earlier bubble is still on screen. The blocked line
    // must leave both the list of two and that bubble as they are.
    publish(board::GameMsg{.seat = 2, .text = "Scurvy dog"});
    EXPECT_EQ(game().getListOfChats().size(), 2);
    EXPECT_EQ(bubbleOf(2), "Ahoy!");
}

/// Seats and tokens that the server names are not to be trusted: a handler told of one that the match does not have
/// leaves the board as it was.
TEST_F(BoardTest, EventsAboutSeatsOrTokensThatTheMatchLacksChangeNothing)
{
    for (const GameType type : {GameType::LUDO, GameType::PARCHEESI}) {
        start(localMatch(type, GameMode::LOCAL, 2));
        // From here on the driver makes no moves for the people. The second that follows lets the
        // start settle before the first snapshot, so that a difference later on points to the
        // events.
        board.playsForPeople = false;
        runFor(1);
        const auto where = [] {
            std::vector<engine::Vec2> places;
            for (int seat = 0; seat < kSeatCount; ++seat) {
                for (int index = 0; index < kTokenCount; ++index) {
                    places.push_back(token(seat, index).position());
                }
            }
            return places;
        };
        const std::vector<engine::Vec2> before = where();
        // Seat 1 is empty in a match of two; 7 and -1 are no seats at all.
        for (const int seat : {1, 7, -1}) {
            // One map serves the fourteen events below, with each handler reading the keys it
            // needs. MP offers token 0, an index that does exist, so there the seat alone is
            // wrong.
            const DynamicValueMap tokenEvent{{"IN", seat},
                                             {"PI", seat},
                                             {"TK", 9},
                                             {"SIN", seat},
                                             {"KIN", seat},
                                             {"PS", 3},
                                             {"NM", 20},
                                             {"RK", 1},
                                             {"OP", DynamicValueIntKeyMap{{3, 1}}},
                                             {"MP", DynamicValueIntKeyMap{{0, DynamicValueIntKeyMap{{6, 1}}}}},
                                             {"PT", DynamicValueList{1, 2}},
                                             {"DL", 2},
                                             {"NM1", 3},
                                             {"NM2", 4}};
            for (const char* name :
                 {Events::EVENT_SWITCH_TURN, Events::EVENT_DICE_ROLL, Events::EVENT_HIGHLIGHT_TOKENS,
                  Events::EVENT_SELECT_TOKEN, Events::EVENT_MOVE_TOKEN, Events::EVENT_PIECE_KILLED,
                  Events::EVENT_PIECE_GOAL_REACHED, Events::EVENT_GAME_COMPLETE, Events::EVENT_GAME_MSG,
                  Events::EVENT_NEW_TAUNT, Events::EVENT_UPDATE_DICE_SHARE, Events::EVENT_PUNISH,
                  Events::EVENT_SHOW_REWARD_DICE, Events::EVENT_UNHIGHLIGHT_TOKENS}) {
                publish(name, tokenEvent);
            }
            // These events carry the bare seat number in place of a map.
            for (const char* name :
                 {Events::EVENT_EXTRA_DICE_ROLL, Events::EVENT_HIDE_UNDO, Events::EVENT_EXTRA_TIME,
                  Events::EVENT_PLAYER_JOIN, Events::EVENT_PLAYER_LEFT, Events::EVENT_SHOW_HAND_ON_PIECE}) {
                publish(name, seat);
            }
            // The new index is out of range as well: seat 1 gives 21, 7 gives 27 and -1 gives 19.
            publish(Events::EVENT_SWITCH_INDEX, DynamicValueMap{{"OIN", seat}, {"NIN", seat + 20}});
        }
        // Gives a token that was wrongly sent off the time to move; a snapshot taken at once could
        // still match.
        runFor(1);
        EXPECT_EQ(where(), before);
        // Ended here so that the next game type starts with a match of its own.
        controller().endGame();
        runFor(1);
    }
}

} // namespace
} // namespace tavrun
