#include "Core/UserLocalStorage.h"

#include "Core/Globals.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/SettingsStore.h"
#include "Tests/Support/Game/GameTest.h"

namespace tavrun {
namespace {

class LocalStorage : public support::GameTest {
protected:
    static void restart()
    {
        UserLocalStorage::reset();
        engine::settings().open(engine::files().writablePath() + "settings.db");
    }

    static UserLocalStorage& storage() { return *UserLocalStorage::getInstance(); }
};

TEST_F(LocalStorage, OnlyTheFirstRunWritesTheDefaults)
{
    const std::int64_t installed = Globals::secondNow();
    EXPECT_TRUE(storage().getSound() && storage().getSFX() && storage().isNotificationAllowed());
    EXPECT_EQ(storage().getAppInstallTime(), 0);
    EXPECT_EQ(storage().getConfigVersion("appConfig"), -1);

    runFor(2);
    restart();

    EXPECT_TRUE(storage().getSound() && storage().getSFX() && storage().isNotificationAllowed());
    EXPECT_EQ(storage().getAppInstallTime(), installed);
}

TEST_F(LocalStorage, EverythingButTheAccessTokenOutlastsTheRun)
{
    using Storage = UserLocalStorage;
    struct Case {
        const char* key;
        void (*write)(Storage&);
        bool (*holds)(Storage&);
    };
    const Case cases[] = {
        {"VQ:user:sound", [](Storage& s) { s.setSound(false); }, [](Storage& s) { return !s.getSound(); }},
        {"VQ:user:sfx", [](Storage& s) { s.setSFX(false); }, [](Storage& s) { return !s.getSFX(); }},
        {"VQ:user:chat", [](Storage& s) { s.setChatDisabled(true); }, [](Storage& s) { return s.getChatDisabled(); }},
        {"VQ:user:notification", [](Storage& s) { s.setNotificationAllowed(false); },
         [](Storage& s) { return !s.isNotificationAllowed(); }},
        {"VQ:user:undo_disabled", [](Storage& s) { s.setUndo(true); }, [](Storage& s) { return s.isUndoDisabled(); }},
        {"VQ:user:ftuestage", [](Storage& s) { s.setFTUEStage(2); }, [](Storage& s) { return s.getFTUEStage() == 2; }},
        {"VQ:user:pid", [](Storage& s) { s.setPid("p"); }, [](Storage& s) { return s.getPid() == "p"; }},
        {"VQ:device:id", [](Storage& s) { s.setDeviceIdentifier("d"); },
         [](Storage& s) { return s.getDeviceIdentifier() == "d"; }},
        {"VQ:user:game_centre_type", [](Storage& s) { s.setSnid(3); }, [](Storage& s) { return s.getSnid() == 3; }},
        {"VQ:user:game_centre_id", [](Storage& s) { s.setSnuid("u"); }, [](Storage& s) { return s.getSnuid() == "u"; }},
        {"VQ:user:game_centre_name", [](Storage& s) { s.setName("n"); }, [](Storage& s) { return s.getName() == "n"; }},
        {"VQ:user:game_centre_account", [](Storage& s) { s.setEmail("e"); },
         [](Storage& s) { return s.getEmail() == "e"; }},
        {"VQ:user:game_centre_enabled", [](Storage& s) { s.markConnected(true); },
         [](Storage& s) { return s.isGameCentreEnabled(); }},
        {"VQ:user:ratingdone", [](Storage& s) { s.setRated(true); }, [](Storage& s) { return s.hasRated(); }},
        {"VQ:user:lastrateus", [](Storage& s) { s.setLastRateUsTimestamp(5000000001); },
         [](Storage& s) { return s.getLastRateUsTimestamp() == 5000000001; }},
        {"VQ:user:visit", [](Storage& s) { s.incrementVisitNumber(); },
         [](Storage& s) { return s.getVisitNumber() == 1; }},
        {"VQ:user:last_login_day", [](Storage& s) { s.setLastLoginDay(8); },
         [](Storage& s) { return s.getLastLoginDay() == 8; }},
        {"VQ:device:ad_watched:coin", [](Storage& s) { s.updateAdsWatched("coin", 4); },
         [](Storage& s) { return s.getAdsWatched("coin") == 4; }},
        {"VQ:device:ad_watched:gem", [](Storage& s) { s.updateAdsWatched("any", 5); },
         [](Storage& s) { return s.getAdsWatched("gem") == 5; }},
        {"VQ:device:last_watch_time", [](Storage& s) { s.resetLastAdWatchBeingTime(); },
         [](Storage& s) { return s.getLastAdWatchBeginTime() > 0; }},
        {"VQ:gamecount:2ludo", [](Storage& s) { s.setGameCount("2ludo", 6); },
         [](Storage& s) { return s.getGameCount("2ludo") == 6; }},
        {"VQ:gamecount:4ludo", [](Storage& s) { s.setGameCount("4ludo", 7); },
         [](Storage& s) { return s.getGameCount("4ludo") == 7; }},
        {"VQ:user:undo_ftue_used", [](Storage& s) { s.increaseUndoFTUECount(); },
         [](Storage& s) { return s.getUndoFTUECount() == 1; }},
        {"VQ:user:last_room_id", [](Storage& s) { s.setLastRoomId("r"); },
         [](Storage& s) { return s.getLastRoomId() == "r"; }},
        {"VQ:branch:expiry", [](Storage& s) { s.setBranchDataExpiry(1.5); },
         [](Storage& s) { return s.getBranchDataExpiry() == 1.5; }},
        {"VQ:user:config:a", [](Storage& s) { s.setConfigVersion("a", 9); },
         [](Storage& s) { return s.getConfigVersion("a") == 9; }},
        {"VQ:user:word_game_state",
         [](Storage& s) {
             s.setUserWordGameState({{"level", 4}});
         },
         [](Storage& s) { return s.getUserWordGameState().get("level") == 4; }},
    };
    for (const Case& row : cases) {
        EXPECT_FALSE(row.holds(storage())) << row.key;
        row.write(storage());
        EXPECT_TRUE(row.holds(storage())) << row.key;
    }
    storage().setAccessToken("secret");

    restart();

    for (const Case& row : cases) {
        EXPECT_TRUE(engine::settings().contains(row.key)) << row.key;
        EXPECT_TRUE(row.holds(storage())) << row.key;
    }
    EXPECT_EQ(storage().getAccessToken(), "");
}

TEST_F(LocalStorage, AFlushingWriteTakesThePendingOnesWithIt)
{
    storage().saveOfflineGame("{}");
    EXPECT_FALSE(storage().hasPendingWrite());
    storage().setSound(false);
    EXPECT_TRUE(storage().hasPendingWrite());
    storage().setGameCount("chess", 1);
    EXPECT_FALSE(storage().hasPendingWrite());
    EXPECT_EQ(storage().getGameCount("chess"), 0);
}

TEST_F(LocalStorage, KeepsItsSmallDocuments)
{
    storage().addBlockUser("7");
    storage().addBlockUser("7");
    storage().addBlockUser("8");
    storage().removeBlockUser("7");
    storage().removeBlockUser("8");
    storage().removeBlockUser("9");
    storage().updateLuckyDiceSentTime("ann,bob,");
    storage().setPidLastGiftTime("ann", 1);
    storage().setPidLastGiftTime("bob", 2);

    restart();

    EXPECT_TRUE(storage().isBlocked("7"));
    EXPECT_EQ(engine::settings().getString("VQ:user:blocked_users"), "[\"7\"\n]");
    EXPECT_EQ(storage().getLastLuckyDiceSentTime("bob"), Globals::secondNow());
    EXPECT_EQ(storage().getLastLuckyDiceSentTime(""), 0);
    EXPECT_EQ(engine::settings().getString("VQ:user:pid_last_gift_time"), R"({"ann":1,"bob":2})");
}

} // namespace
} // namespace tavrun
