/*
 * Prepares runs of the desktop game without a display and checks what their options do. prepare()
 * answers with nothing when the run is ready and otherwise with the reason it refused. Its effects
 * are read from shared state, such as the deployment, the game constants, the files and the local
 * storage, so a run has to end before another is prepared on the same data folder. The built-in
 * server is asked directly for the player's record.
 */
#include "Host/Desktop/GameRun.h"

#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Storage/Files.h"
#include "Host/Desktop/Services/Services.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

#include <gmock/gmock.h>

namespace tavrun::desktop {
namespace {

using testing::HasSubstr;
using testing::Optional;

TEST(GameRun, RefusesWhatItCannotRunOn)
{
    const support::TempFolder folder;
    const std::string data = folder.path() / "data";
    const std::string taken = folder.path() / "taken";
    // Holds its claim on the folder for the whole test, which is what makes the first case fail.
    DataFolder firstCopy;
    ASSERT_EQ(firstCopy.claim(taken), std::nullopt);

    // Each case has one mistake and its own reason: a folder below a plain file cannot be made,
    // and an http address does not serve for a socket.
    const std::pair<RunOptions, const char*> cases[] = {
        {{.dataFolder = taken}, "already running"},
        {{.dataFolder = folder.write("file", "") + "/below"}, "cannot create"},
        {{.dataFolder = data, .serverUrl = "http://example.com"}, "no server address"},
        {{.dataFolder = data, .settingsFile = data + "/missing.json"}, "cannot read"},
        {{.dataFolder = data, .settingsFile = folder.write("s.json", R"({"typo":""})")}, "no setting \"typo\""},
    };
    for (const auto& [options, reason] : cases) {
        EXPECT_THAT(GameRun{GameRun::Display::None}.prepare(options), Optional(HasSubstr(reason)));
    }
}

TEST(GameRun, AServerNamedInTheSettingsTakesThePlaceOfTheBuiltInOne)
{
    const support::TempFolder folder;
    GameRun run{GameRun::Display::None};
    const std::string settings = folder.write("s.json", R"({"serverUrl":"ws://127.0.0.1:9/ws"})");
    ASSERT_EQ(run.prepare({.dataFolder = folder.path(), .settingsFile = settings}), std::nullopt);
    EXPECT_EQ(run.localServer(), nullptr);
    // Derived from serverUrl: ws becomes http, host and port stay, and the path is cut down to the
    // root.
    EXPECT_EQ(deployment().objectStoreUrl, "http://127.0.0.1:9/");
}

TEST(GameRun, EachGameHasItsOwnTypeRulesAndPlayer)
{
    struct Case {
        const char* game;
        bool boardGame;
        int appGameType;
        const char* prefix;
        const char* folder;
    };
    const support::TempFolder folder;
    // No case names a data folder, so each run picks its own below this path.
    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    for (const Case& each : {Case{"ludo", true, GameConstant::kLudoApp, "ludo", "word-tavrun-ludo"},
                             Case{"parcheesi", true, GameConstant::kParcheesiApp, "parcheesi", "word-tavrun-parcheesi"},
                             Case{"word", false, GameConstant::kLudoApp, "tavrun", "word-tavrun"}}) {
        GameRun run{GameRun::Display::None};
        ASSERT_EQ(run.prepare({.game = each.game}), std::nullopt) << each.game;
        EXPECT_EQ(GameConstant::isBoardGame(), each.boardGame) << each.game;
        EXPECT_EQ(GameConstant::getGamePrefix(), each.prefix);
        EXPECT_EQ(engine::files().writablePath(), (folder.path() / each.folder).string() + "/");
        if (each.boardGame) {
            EXPECT_EQ(GameConstant::getAppGameType(), each.appGameType);
        }
    }
    unsetenv("XDG_DATA_HOME");
}

TEST(GameRun, StartsAsAFreshOrASeasonedPlayerOnTheBuiltInServer)
{
    const support::TempFolder folder;
    const auto recordOf = [](GameRun& run, bool social) {
        return *run.localServer()->players().identify(keptRandomId("device"), social ? keptRandomId("social") : "");
    };
    {
        // The block ends this run and with it the claim on the folder, which the fresh run below
        // needs again.
        GameRun run{GameRun::Display::None};
        ASSERT_EQ(run.prepare({.dataFolder = folder.path(), .game = "ludo", .profile = "seasoned"}), std::nullopt);
        const server::PlayerRecord seasoned = recordOf(run, true);
        EXPECT_GT(seasoned.coins, 100'000);
        EXPECT_GT(seasoned.gems, 0);
        EXPECT_EQ(seasoned.dice.size(), 2U);
        // Matches of each kind behind it, the lobby's brand earned, the tutorial done, and a face of the game's own.
        const server::BoardRecord& board = seasoned.board;
        EXPECT_GT(board.gamesPlayed, board.twoPlayerWins + board.fourPlayerWins + board.teamWins);
        EXPECT_GE(board.twoPlayerWins, 4);
        // The product is zero as soon as one of the three counts is.
        EXPECT_GT(board.fourPlayerWins * board.teamWins * board.winStreak, 0);
        EXPECT_GT(board.xp, 1'000);
        EXPECT_NE(board.tutorialStage, 0);
        EXPECT_TRUE(board.avatar.starts_with("avatar")) << board.avatar;
        EXPECT_TRUE(UserLocalStorage::getInstance()->isGameCentreEnabled()) << "it comes in through the social network";
    }
    GameRun run{GameRun::Display::None};
    ASSERT_EQ(run.prepare({.dataFolder = folder.path(), .game = "ludo", .profile = "fresh"}), std::nullopt);
    const server::PlayerRecord fresh = recordOf(run, false);
    // Equal to a record with nothing but an id set: every other field has its default, although a
    // seasoned player used this folder before.
    EXPECT_EQ(fresh, (server::PlayerRecord{.id = fresh.id}));
    EXPECT_FALSE(UserLocalStorage::getInstance()->isGameCentreEnabled());

    // A profile belongs to the built-in server's records, so it is refused together with another
    // server.
    EXPECT_THAT(GameRun{GameRun::Display::None}.prepare(
                    {.dataFolder = folder.path() / "other", .serverUrl = "ws://127.0.0.1:9/ws", .profile = "fresh"}),
                Optional(HasSubstr("built-in server")));
}

TEST(GameRun, KeepsADeepLinksInvitationForAMinute)
{
    const support::TempFolder folder;
    const std::string invitation = R"({"TY": "IV", "RI": "r1", "NM": "Sam", "snuid": "9", "RT": 1})";
    GameRun run{GameRun::Display::None};
    ASSERT_EQ(run.prepare({.dataFolder = folder.path(), .game = "ludo", .deepLink = invitation}), std::nullopt);
    const UserLocalStorage& storage = *UserLocalStorage::getInstance();
    EXPECT_EQ(storage.getBranchData(), invitation);
    // Milliseconds: 60,000 from now, with 1,000 allowed for the time that passes since prepare().
    EXPECT_NEAR(storage.getBranchDataExpiry(), static_cast<double>(Globals::millisecondNow() + 60'000), 1000);

    EXPECT_THAT(GameRun{GameRun::Display::None}.prepare({.dataFolder = folder.path() / "other", .deepLink = "[1]"}),
                Optional(HasSubstr("JSON object")));
}

using Shutdown = support::PuzzleScreenTest;

TEST_F(Shutdown, TheLastMessageReachesTheServer)
{
    // No frame follows the purchase of the hint.
    publish(Events::SHOW_HINT);
    // The restart ends the game before another frame could send the message. The player starts
    // with 200 coins, so 110 means that the server heard of the 90 spent.
    EXPECT_TRUE(play("restart\nserver coins 110"));
}

} // namespace
} // namespace tavrun::desktop
