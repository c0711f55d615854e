// Seeded matches, played from the first roll to the result. TAVRUN_MATCHES says how many; they are spread over the
// table, and each row plays at least one.

#include "Core/Names/Events.h"
#include "Models/Match/Actions/GameActionManager.h"
#include "Tests/Support/Engine/FullLength.h"
#include "Tests/Support/Match/MatchTest.h"

#include <fmt/format.h>

#include <algorithm>

namespace tavrun {
namespace {

// Spread over the 64 rows of the table, 2000 matches give rows 0 to 15 one more than the rest: 32
// against 31.
constexpr int kMatchesAtFullLength = 2000;
/// No seat waits longer than this for its turn to end or for its next roll.
constexpr float kLongestPause = 15;
// Six hours of the stage's own time, which advance() moves on by one frame length per step, not of
// real time.
constexpr float kLongestMatch = 6 * 3600;

struct Table {
    GameType type;
    int room;
    GameMode mode;
    int players;
    RoomMode roomMode;
    // Position in the table, which is also the seed of the row's first match.
    int row;
};

std::vector<Table> everyTable()
{
    using enum GameType;
    using enum RoomMode;
    // The second number is cast to RoomType when the match starts. 8 rooms, 4 seatings and 2 modes
    // make 64 rows.
    constexpr std::pair<GameType, int> kRooms[]{{LUDO, 1}, {LUDO, 2}, {LUDO, 3},      {LUDO, 4},
                                                {LUDO, 5}, {LUDO, 6}, {PARCHEESI, 1}, {PARCHEESI, 7}};
    constexpr std::pair<int, RoomMode> kSeatings[]{{2, NORMAL}, {3, NORMAL}, {4, NORMAL}, {4, TEAM}};
    std::vector<Table> tables;
    for (const auto& [type, room] : kRooms) {
        for (const auto& [players, roomMode] : kSeatings) {
            for (const GameMode mode : {GameMode::LOCAL, GameMode::COMPUTER}) {
                // The size before the insertion is the index of the new row, so rows count up from
                // 0 without gaps. The seeding relies on that.
                tables.push_back({type, room, mode, players, roomMode, static_cast<int>(tables.size())});
            }
        }
    }
    return tables;
}

std::string nameOf(const testing::TestParamInfo<Table>& info)
{
    // GoogleTest accepts only unique names of letters, digits and underscores, for example
    // Ludo1_4InTeams_PassAndPlay.
    const Table& table = info.param;
    return fmt::format("{}{}_{}{}_{}", table.type == GameType::LUDO ? "Ludo" : "Parcheesi", table.room, table.players,
                       table.roomMode == RoomMode::TEAM ? "InTeams" : "Seats",
                       table.mode == GameMode::LOCAL ? "PassAndPlay" : "AgainstComputer");
}

int matchesToPlay()
{
    const char* setting = std::getenv("TAVRUN_MATCHES");
    // The environment variable wins over the full-length setting. Text that is not a number counts
    // as 0, and the maximum below raises anything under 64, so TAVRUN_MATCHES=10 still plays 64.
    const int wanted = setting != nullptr ? std::atoi(setting) : support::isFullLength() ? kMatchesAtFullLength : 0;
    return std::max(wanted, static_cast<int>(everyTable().size()));
}

int tokensOnGoal(PlayerInfo& player)
{
    return static_cast<int>(std::ranges::count_if(player.getPieces(), &Piece::isOnGoal));
}

class WholeMatch : public support::MatchTest, public testing::WithParamInterface<Table> {
protected:
    void playToTheEnd(float frameTime)
    {
        float sinceLastRoll = 0;
        // The recorder keeps the rolls of earlier seeds, so counting starts from its present size
        // and not from 0.
        std::size_t rollsSeen = rolls.size();
        for (double played = 0; game().getState() != GameState::OVER && !HasFailure(); played += frameTime) {
            engine::stage().advance(frameTime);
            // exchange() returns the count of the frame before and stores the new one. If they are
            // equal, no roll came and the pause grows; otherwise it starts again at 0.
            sinceLastRoll = std::exchange(rollsSeen, rolls.size()) == rolls.size() ? sinceLastRoll + frameTime : 0;
            ASSERT_LT(sinceLastRoll, kLongestPause)
                << "stuck in state " << static_cast<int>(game().getState()) << describeSeats();
            ASSERT_LT(played, kLongestMatch) << "it does not end" << describeSeats();
        }
    }

    static std::string describeSeats()
    {
        std::string text;
        for (int index = 0; index < kSeatCount; ++index) {
            if (game().isPlaying(index)) {
                text +=
                    fmt::format("\nseat {} in state {}: {} {} {} {}", index, static_cast<int>(seat(index).getState()),
                                squareOf(index, 0), squareOf(index, 1), squareOf(index, 2), squareOf(index, 3));
            }
        }
        return text;
    }

    static void expectOneSoundResult(const Table& table)
    {
        // Two more seconds give a late action the chance to show up in the queue before it is
        // checked.
        runFor(2);
        EXPECT_TRUE(isResultShown());
        EXPECT_TRUE(GameActionManager::getInstance()->isEmpty()) << "something follows the result";

        // Keyed by rank, so a rank given twice overwrites an entry: ranks 1, 2, 2, 4 leave three
        // entries for four players.
        std::map<int, PlayerInfo*> byRank;
        for (int index = 0; index < kSeatCount; ++index) {
            if (game().isPlaying(index)) {
                byRank[seat(index).getRank()] = &seat(index);
            }
        }
        ASSERT_EQ(std::ssize(byRank), table.players) << "a rank was given twice";
        // In teams the match ends when both winners are through. Otherwise it ends when only one
        // player is left, so the last rank has not finished.
        const int finishers = table.roomMode == RoomMode::TEAM ? 2 : table.players - 1;
        for (int rank = 1; rank <= table.players; ++rank) {
            // This check has to come first, since operator[] would insert a null pointer for an
            // absent rank and the next line would follow it.
            ASSERT_TRUE(byRank.contains(rank)) << rank;
            const bool isThrough = tokensOnGoal(*byRank[rank]) == byRank[rank]->getMaxGoal();
            // One of the losing team may have brought its own tokens in.
            EXPECT_TRUE(rank <= finishers ? isThrough : !isThrough || byRank[rank]->isPlayingPartner()) << rank;
        }
        if (table.roomMode == RoomMode::TEAM) {
            EXPECT_EQ(byRank[2]->getIndex(), oppositeSeat(byRank[1]->getIndex()));
        }
        EXPECT_EQ(controller().hasWon(), byRank[1]->getIndex() == game().getSelfIndex());
    }

    const DynamicValueList& rolls = record(Events::EVENT_DICE_ROLL);
};

TEST_P(WholeMatch, EndsInOneResultWithEveryRankOnce)
{
    const Table& table = GetParam();
    const int rows = static_cast<int>(everyTable().size());
    // Stepping by the number of rows gives each row its own seeds: row 5 plays 5, 69, 133 and so
    // on, and seed % 64 leads back to the row.
    for (int seed = table.row; seed < matchesToPlay() && !HasFailure(); seed += rows) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Chance comes from two generators, the C library's and the board's own. Both are seeded,
        // or a failing seed could not be played again.
        srand48(seed);
        board.random.seed(static_cast<unsigned>(seed));
        start(localMatch(table.type, table.mode, table.players, static_cast<RoomType>(table.room), table.roomMode));

        // The length of a frame decides in which order the timers fall due.
        constexpr float kFrameTimes[]{1.0f / 30, 0.11f, 0.4f};
        // 64 leaves a remainder of 1 when divided by 3, so consecutive seeds of a row go through
        // all three frame lengths.
        ASSERT_NO_FATAL_FAILURE(playToTheEnd(kFrameTimes[seed % 3]));
        expectOneSoundResult(table);

        // Leaves the finished match, so that the next seed starts without it.
        press("homeBtn");
        ASSERT_FALSE(controller().isPlaying());
        runFor(1);
    }
    // Checked after the loop, so matches on this device must leave the account alone however many
    // were played.
    EXPECT_EQ(user().getCoins(), 500);
    EXPECT_EQ(user().getGamesPlayed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeded, WholeMatch, testing::ValuesIn(everyTable()), nameOf);

} // namespace
} // namespace tavrun
