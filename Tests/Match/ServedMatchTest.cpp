// Whole online matches of the real game against the real server, which fills the table with its computer players and
// plays them with the game's rules. The game checks every relayed move against its own board, and asks for the whole
// match again when they differ; so a match that never asks has had the same board as the server after every move.

#include "Core/Config/Deployment.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Network/NetworkController.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/Support/Match/MatchTest.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace tavrun {
namespace {

// One kind of table to play. The room stays a number so that nameOf() can print it, and is cast to
// RoomType when the match is set up.
struct Table {
    GameType type;
    int room;
    int players;
    RoomMode roomMode;
};

// Builds the test's suffix from all four fields: Ludo, room 1, four players in teams gives
// "Ludo1_4InTeams". GoogleTest needs these names to be unique and made of letters, digits and
// underscores.
std::string nameOf(const testing::TestParamInfo<Table>& info)
{
    const Table& table = info.param;
    return fmt::format("{}{}_{}{}", table.type == GameType::LUDO ? "Ludo" : "Parcheesi", table.room, table.players,
                       table.roomMode == RoomMode::TEAM ? "InTeams" : "Seats");
}

server::TableTiming quickTables()
{
    // Nobody else will join these tables, so short waits bring the computer players in quickly.
    server::TableTiming timing;
    timing.fillWait = engine::Clock::Seconds(2);
    // A team room's opener plays alone here, with a computer partner once the wait for a friend is over.
    timing.partnerWait = engine::Clock::Seconds(2);
    return timing;
}

// Connects the game to a server inside the test process, so both sides of an account can be
// compared: user() is what the game believes, record() what the server has stored.
class ServedMatch : public support::MatchTest, public testing::WithParamInterface<Table> {
protected:
    ServedMatch()
    {
        host.answer("DeviceInfoInterface.getUniqueDeviceId", std::string("served-device"));
        host.answer("DeviceInfoInterface.isConnected", true);
        server.setObserver([this](const server::Message& message) {
            // Only messages on the game route are noted, by type, so that RE can be counted
            // without the rest of the traffic.
            if (message.route == ROUTE_HEADER::GAME) {
                heard.push_back(message.type);
            }
        });
    }

    void SetUp() override
    {
        // Kept out of the constructor because ASSERT_* cannot be used there; a failure here also
        // skips the test body. The address is read after the start, and the game connects to it
        // during the wait below.
        ASSERT_EQ(server.start(), std::nullopt);
        deployment().serverUrl = server.socketUrl();
        // Being connected is not enough: record() looks the player up by id, so the test also
        // waits until the initial "42" has been replaced.
        ASSERT_TRUE(
            runUntil([] { return NetworkController::sharedController()->isConnected() && user().getPid() != "42"; }));
    }

    // Returns a copy, so a record taken before a later step stays as it was. An id unknown to the
    // server makes value() throw.
    [[nodiscard]] server::PlayerRecord record() { return server.players().find(std::stoll(user().getPid())).value(); }

    // Declared before the server and so destroyed after it: the server's observer writes into this
    // list and must not outlive it.
    std::vector<std::string> heard;
    server::LocalServer server{{.seed = 7, .timing = quickTables()}};
};

TEST_P(ServedMatch, IsPlayedToTheResultWithTheSameBoardAndTheSameCoins)
{
    const Table& table = GetParam();
    GameConfig config;
    config.players = table.players;
    config.stake = 100;
    config.gameType = table.type;
    config.gameMode = GameMode::ONLINE;
    config.roomType = static_cast<RoomType>(table.room);
    config.roomMode = table.roomMode;
    const std::int64_t coinsBefore = user().getCoins();
    ASSERT_EQ(record().coins, coinsBefore);

    controller().startGame(config);
    ASSERT_TRUE(runUntil([] { return controller().getCurrentGame() != nullptr && !controller().isJoining(); }));
    board.enter();
    // Three hours, or 10800 seconds, of the match's own time. runUntil() steps through it without
    // waiting in real time.
    const float longestMatch = 3 * 3600;
    // A match that has gone ends the wait too, since game() could not be asked for its state then.
    // The next line fails in that case because no result is shown.
    ASSERT_TRUE(runUntil(
        [] { return controller().getCurrentGame() == nullptr || game().getState() == GameState::OVER; }, longestMatch));
    ASSERT_TRUE(runUntil([] { return isResultShown(); }));

    EXPECT_EQ(std::ranges::count(heard, "RE"), 0) << "the game found a board other than the server's";
    // Taken while the result is still on screen. The game's own account is compared with it only
    // after the popup has been left and the match is closed.
    const server::PlayerRecord afterwards = record();
    EXPECT_EQ(afterwards.board.gamesPlayed, 1);
    press("homeBtn");
    ASSERT_TRUE(runUntil([] { return controller().getCurrentGame() == nullptr; }));
    EXPECT_EQ(user().getGamesPlayed(), afterwards.board.gamesPlayed);
    EXPECT_EQ(user().getCoins(), afterwards.coins);
    EXPECT_EQ(user().getWinStreak(), afterwards.board.winStreak);
    // Guards the comparisons above: if no coins had moved at all, both sides would agree without
    // the stake or the winnings having been settled.
    EXPECT_NE(afterwards.coins, coinsBefore);
}

using ServedMatchOnABrokenLine = ServedMatch;

// The alias gives this test a suite name of its own outside the parameterised set. It runs once
// with a fixed table and must not call GetParam().
TEST_F(ServedMatchOnABrokenLine, GoesOnFromTheSameMoveAfterAReconnection)
{
    GameConfig config;
    config.players = 2;
    config.stake = 100;
    config.gameType = GameType::LUDO;
    config.gameMode = GameMode::ONLINE;
    config.roomType = RoomType::CLASSIC;
    controller().startGame(config);
    ASSERT_TRUE(runUntil([] { return controller().getCurrentGame() != nullptr && !controller().isJoining(); }));
    board.enter();
    // Ten moves make sure that the line breaks in the middle of a match, with a board worth
    // restoring.
    ASSERT_TRUE(runUntil([this] { return board.movesShown >= 10; }, 600));

    server.setNetwork(server::LocalServer::Network::Cut);
    runFor(3);
    server.setNetwork(server::LocalServer::Network::Whole);
    // Both conditions are needed. Without the count, the wait could end before the game had
    // noticed the cut; without the second, before the answer was taken in.
    ASSERT_TRUE(runUntil([this] { return std::ranges::count(heard, "RE") > 0 && !controller().isReconnecting(); }));
    // Marks the end of the expected requests. If 57 messages were heard up to here, the later
    // count starts at index 57 and must find no RE.
    const std::size_t reconnected = heard.size();
    ASSERT_TRUE(runUntil([] { return game().getState() == GameState::OVER; }, 3 * 3600));
    ASSERT_TRUE(runUntil([] { return isResultShown(); }));

    // After the one reconnection every relayed move fitted the board again.
    EXPECT_EQ(std::count(heard.begin() + static_cast<std::ptrdiff_t>(reconnected), heard.end(), "RE"), 0);
    press("homeBtn");
    ASSERT_TRUE(runUntil([] { return controller().getCurrentGame() == nullptr; }));
    EXPECT_EQ(user().getCoins(), record().coins);
    EXPECT_EQ(user().getGamesPlayed(), 1);
}

// Both games are covered with two and four seats, Ludo also with three and in teams. A new row has
// to differ from the others in a field, or nameOf() would give two tests the same name.
INSTANTIATE_TEST_SUITE_P(
    EveryGame, ServedMatch,
    testing::Values(Table{GameType::LUDO, 1, 2, RoomMode::NORMAL}, Table{GameType::LUDO, 3, 4, RoomMode::NORMAL},
                    Table{GameType::LUDO, 4, 3, RoomMode::NORMAL}, Table{GameType::PARCHEESI, 1, 2, RoomMode::NORMAL},
                    Table{GameType::PARCHEESI, 7, 4, RoomMode::NORMAL}, Table{GameType::LUDO, 1, 4, RoomMode::TEAM}),
    nameOf);

} // namespace
} // namespace tavrun

namespace tavrun {
namespace {

/// One seat of a match that several processes play against a `tavrun-server`, on the real clock: it is started by
/// match_clients_test.py, which tells it where and what through the environment, and compares what it writes.
class ServedMatchClient : public support::MatchTest {
protected:
    // An unset variable reads as an empty text, because building a string from a null pointer is
    // undefined.
    static std::string setting(const char* name)
    {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    }

    /// Runs frames at about the pace of the real clock, which the server keeps.
    static bool runRealtimeUntil(const std::function<bool()>& condition, float seconds)
    {
        return runUntil(
            [&] {
                // The sleep slows each check down to about one frame of real time. Without it the
                // game's time would race ahead of the server's and its limits would run out first.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                return condition();
            },
            seconds);
    }

    /// Every token of every seat, by square.
    static std::string boardText()
    {
        // A seat whose four tokens stand on 5, 1, 1 and 1 reads "0:5,1,1,1, ". Seats without a
        // player are skipped. The order is fixed, so equal boards give equal texts in every
        // process.
        std::string text;
        for (int index = 0; index < kSeatCount; ++index) {
            if (PlayerInfo* player = game().getPlayer(index)) {
                text += fmt::format("{}:", index);
                for (Piece* token : player->getPieces()) {
                    text += fmt::format("{},", token->getGlobalBoxIndex());
                }
                text += " ";
            }
        }
        return text;
    }
};

TEST_F(ServedMatchClient, PlaysItsSeatToTheResult)
{
    // In an ordinary test run the variable is not set, and the test is skipped instead of waiting
    // for a server.
    const std::string server = setting("TAVRUN_MATCH_SERVER");
    if (server.empty()) {
        GTEST_SKIP() << "match_clients_test.py plays this seat";
    }
    host.answer("DeviceInfoInterface.getUniqueDeviceId", setting("TAVRUN_MATCH_DEVICE"));
    host.answer("DeviceInfoInterface.isConnected", true);
    deployment().serverUrl = server;
    ASSERT_TRUE(runRealtimeUntil(
        [] { return NetworkController::sharedController()->isConnected() && user().getPid() != "42"; }, 60));

    GameConfig config;
    // The number of players has to be given: std::stoi throws on an empty text. The game, by
    // contrast, falls back to Ludo for anything but "parcheesi".
    config.players = std::stoi(setting("TAVRUN_MATCH_PLAYERS"));
    config.stake = 100;
    config.gameType = setting("TAVRUN_MATCH_GAME") == "parcheesi" ? GameType::PARCHEESI : GameType::LUDO;
    config.gameMode = GameMode::ONLINE;
    config.roomType = RoomType::CLASSIC;
    // At a private table the host's code, which the driver passes on, brings the guest.
    const std::string table = setting("TAVRUN_MATCH_TABLE");
    const std::string codeFile = setting("TAVRUN_MATCH_CODE");
    // Three ways to a table: an empty setting looks for an open match, "host" opens a private
    // table, and any other value waits for the host's code and joins with it.
    if (table.empty()) {
        controller().startGame(config);
    } else if (table == "host") {
        config.gameMode = GameMode::PRIVATE_TABLE;
        controller().startGame(config);
    } else {
        config.gameMode = GameMode::PRIVATE_TABLE;
        std::string code;
        ASSERT_TRUE(runRealtimeUntil(
            [&] {
                // Opened again at every try, since the host may not have written the file yet. An
                // empty first line counts as not ready.
                std::ifstream in(codeFile);
                return static_cast<bool>(std::getline(in, code)) && !code.empty();
            },
            60));
        controller().joinGame(code, config);
    }
    ASSERT_TRUE(
        runRealtimeUntil([] { return controller().getCurrentGame() != nullptr && !controller().isJoining(); }, 60));
    if (table == "host") {
        // Written under another name and then renamed, so a guest polling codeFile finds either no
        // file or the whole code. The temporary stream is closed at the end of its statement,
        // before the rename.
        std::ofstream(codeFile + ".part") << UserLocalStorage::getInstance()->getLastRoomId() << "\n";
        std::filesystem::rename(codeFile + ".part", codeFile);
    }
    board.enter();

    std::vector<std::string> boards;
    const auto follow = [&] {
        if (controller().getCurrentGame() == nullptr) {
            return true;
        }
        // Notes a board only when it differs from the last one noted, so standing still adds
        // nothing, while a position that comes back later is noted again.
        if (std::string now = boardText(); boards.empty() || boards.back() != now) {
            boards.push_back(std::move(now));
        }
        return game().getState() == GameState::OVER;
    };
    ASSERT_TRUE(runRealtimeUntil(follow, 1800));
    // follow() also stops when the match has gone. This tells that apart from a finished one and
    // prints the message on screen as the reason.
    ASSERT_NE(controller().getCurrentGame(), nullptr) << messageBox() << " after " << boards.size() << " boards";
    ASSERT_TRUE(runRealtimeUntil([] { return isResultShown(); }, 30)) << messageBox();
    press("homeBtn");
    ASSERT_TRUE(runRealtimeUntil([] { return controller().getCurrentGame() == nullptr; }, 30));

    // Written after the match has been left, so the coins and the games played include its
    // outcome. The boards follow in the order they were seen, one per line, for the driver to
    // compare.
    std::ofstream out(setting("TAVRUN_MATCH_REPORT"));
    out << "player " << user().getPid() << "\n"
        << "coins " << user().getCoins() << "\n"
        << "played " << user().getGamesPlayed() << "\n";
    for (const std::string& seen : boards) {
        out << "board " << seen << "\n";
    }
}

} // namespace
} // namespace tavrun
