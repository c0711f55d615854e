/*
 * Checks two models behind list items: which chat lines can be reported, and how a statistics card
 * derives its wins, rate and level from the server's fields.
 */
#include "Models/Social/Chats.h"
#include "Models/Social/PlayerStat.h"
#include "Tests/Support/Match/MatchTest.h"

namespace tavrun {
namespace {

using ListItems = support::MatchTest;

TEST_F(ListItems, OnlyTheLatestLineOfEachOtherPlayerCanBeReported)
{
    board.playsForPeople = false;
    start(localMatch(GameType::LUDO, GameMode::LOCAL, 3));
    Chats chats;
    chats.setSelfIndex(0);
    // Three players have the indices 0 to 2 and 0 is this one, so sender 3 has no seat and its
    // line gets an empty id.
    for (const int sender : {1, 2, 0, 1, 3}) {
        chats.newChatMessage("Name", "Ahoy", 0, sender);
    }
    // Without a timestamp the message is dropped: seven are sent, six lines come out.
    chats.newChatMessage({{"message", "No time"}, {"actorName", "Name"}, {"index", 0}});
    chats.newChatMessage({{"message", "Whole"}, {"actorName", "Name"}, {"index", 0}, {"timestamp", 65}});

    std::vector<std::string> lines;
    for (const engine::Ref<DynamicScrollData>& item : *chats.getAllChats()) {
        const auto& line = dynamic_cast<ChatScrollData&>(*item);
        lines.push_back(line.getUserId() + (line.isLeftAligned() ? "<" : "") + (line.canShowReportBtn() ? "!" : ""));
    }
    EXPECT_THAT(lines, testing::ElementsAre("Friend 1", "Friend 2!", "42<", "Friend 1!", "!", "<"));
}

TEST_F(ListItems, AStatisticsCardSumsItsWinsAndTakesItsLevelFromItsXp)
{
    PlayerStat card;
    card.setLevel(9);
    EXPECT_EQ(card.getLevel(), 1);
    EXPECT_EQ(card.getGamesWon(), "0 of 0");
    EXPECT_EQ(card.getWinRate(), "N/A");

    // 3 + 4 + 1 = 8 wins of 21 games are 38.09 percent, cut to 38.
    card.init({{"2GW", 3}, {"4GW", 4}, {"TUGW", 1}, {"GP", 21}, {"CO", 5'000'000'000}, {"XP", 100'000}});
    EXPECT_EQ(card.getGamesWon(), "8 of 21");
    EXPECT_EQ(card.getWinRate(), "38 %");
    EXPECT_GT(card.getLevel(), 1);

    // The wins add up to 4,000,000,000, more than a signed 32-bit number holds. CO is absent, so
    // the coins stay as they were.
    card.init({{"2GW", 2'000'000'000}, {"4GW", 2'000'000'000}, {"GP", 2'000'000'000}});
    EXPECT_EQ(card.getWinRate(), "200 %");
    EXPECT_EQ(card.getCoins(), 5'000'000'000);
}

} // namespace
} // namespace tavrun
