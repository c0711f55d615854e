/*
 * Runs the player's settings against a real settings file and simulates a new launch by dropping
 * the storage object and opening the file again. The tests walk the list of declared settings, so
 * a newly declared one is covered without a test of its own. They check what survives a launch,
 * which writes wait and which go out at once, and that the stored keys and forms stay as they are.
 */
#include "Core/UserLocalStorage.h"

#include "Core/Globals.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/SettingsStore.h"
#include "Tests/Support/Game/GameTest.h"

#include <map>
#include <set>

namespace tavrun {
namespace {

class LocalStorage : public support::GameTest {
protected:
    // Stands for the next launch on the same data folder. The old instance is dropped first, so
    // the next storage() call works on the reopened store and cannot answer from the old one's
    // memory.
    static void restart()
    {
        UserLocalStorage::reset();
        engine::settings().open(engine::files().writablePath() + "settings.db");
    }

    // Asks for the instance on every call, because restart() replaces it and a reference held
    // across that would belong to the old one.
    static UserLocalStorage& storage() { return *UserLocalStorage::getInstance(); }
};

TEST_F(LocalStorage, OnlyTheFirstRunWritesTheDefaults)
{
    const std::int64_t installed = Globals::secondNow();
    EXPECT_TRUE(storage().getSound() && storage().getSFX() && storage().isNotificationAllowed());
    // The install time is still 0 during the first run, and the time of that run is seen from the
    // second one on.
    EXPECT_EQ(storage().getAppInstallTime(), 0);
    EXPECT_EQ(storage().getConfigVersion("appConfig"), -1);

    // The clock has to move before the restart: if the second run wrote its defaults again, the
    // install time would come out later than `installed`.
    runFor(2);
    restart();

    EXPECT_TRUE(storage().getSound() && storage().getSFX() && storage().isNotificationAllowed());
    EXPECT_EQ(storage().getAppInstallTime(), installed);
}

/// A value that is not the fallback, and for all but the switches one that no other setting is given, so that two
/// settings sharing a key would show.
template <typename Value>
Value sampleFor(const SettingRules<Value>& rules, int serial)
{
    if constexpr (std::same_as<Value, bool>) {
        return !rules.fallback;
    } else if constexpr (std::same_as<Value, int>) {
        return rules.fallback + 100 + serial;
    } else if constexpr (std::same_as<Value, std::int64_t>) {
        return 5'000'000'000 + serial; // beyond an int, so that it must go in as a double
    } else if constexpr (std::same_as<Value, double>) {
        return 1.5 + serial;
    } else if constexpr (std::same_as<Value, std::string>) {
        return "text" + std::to_string(serial);
    } else if constexpr (std::same_as<Value, DynamicValueMap>) {
        return DynamicValueMap{{"serial", serial}};
    } else {
        return DynamicValueList{DynamicValue{std::to_string(serial)}};
    }
}

// Gives every declared setting its own sample, restarts, and expects the same samples back. Both
// loops walk the list in the same order with the serial starting at 0, which is how the second one
// knows what the first one stored.
TEST_F(LocalStorage, EveryDeclaredSettingOutlastsTheRunUnderItsOwnKey)
{
    std::set<std::string_view> keys;
    int serial = 0;
    for (const StoredSettings::Declared& each : storage().declaredSettings().all()) {
        std::visit(
            [&](auto* setting) {
                const auto& rules = setting->rules();
                EXPECT_TRUE(keys.insert(rules.key).second) << rules.key << " is declared twice";
                // Clears whatever earlier settings left waiting, so that the pending state checked
                // below comes from this one set() alone.
                storage().save();
                setting->set(sampleFor(rules, serial));
                // A setting whose rule is Flush::pending leaves its write waiting; with any other
                // rule nothing may be waiting once set() returns.
                EXPECT_EQ(storage().hasPendingWrite(), rules.flush == Flush::pending) << rules.key;
                EXPECT_EQ(setting->get(), sampleFor(rules, serial)) << rules.key;
            },
            each);
        ++serial;
    }
    // These setters take part of their key from the caller, so the declared list does not cover
    // them and they are checked by hand. The long value is beyond a 32-bit int, so a narrowing on
    // the way would show.
    storage().setConfigVersion("a", 9);
    storage().setCountForKey("vq:count", 3);
    storage().setLongValueForKey("vq:time", 5'000'000'001);
    storage().setAccessToken("secret");

    restart();

    serial = 0;
    for (const StoredSettings::Declared& each : storage().declaredSettings().all()) {
        std::visit(
            [&](auto* setting) {
                const auto& rules = setting->rules();
                // A failed ASSERT leaves only this lambda, so the loop still goes on to the next
                // setting.
                ASSERT_TRUE(engine::settings().contains(rules.key)) << rules.key;
                EXPECT_EQ(setting->get(), sampleFor(rules, serial)) << rules.key;
                // A kept setting answers from memory; any other finds the store empty now.
                engine::settings().remove(rules.key);
                // An int with fallback 0 at serial 4 was stored as 104. With its key removed it
                // still reads 104 if it is kept, and 0 if it is not.
                EXPECT_EQ(setting->get(), rules.kept ? sampleFor(rules, serial) : rules.fallback) << rules.key;
            },
            each);
        ++serial;
    }
    // The serial has counted the settings and the set holds their distinct keys, so equal numbers
    // mean that no key is shared.
    EXPECT_EQ(serial, keys.size());
    EXPECT_TRUE(engine::settings().contains("VQ:user:config:a"));
    EXPECT_EQ(storage().getConfigVersion("a"), 9);
    EXPECT_EQ(storage().getCountForKey("vq:count"), 3);
    EXPECT_EQ(storage().getLongValueForKey("vq:time"), 5'000'000'001);
    // The access token must not outlast the run, unlike the values set beside it.
    EXPECT_EQ(storage().getAccessToken(), "");
}

TEST_F(LocalStorage, KeepsTheKeysAndFormsThatInstalledGamesHold)
{
    // The files on players' devices hold these: a key may be added, never renamed, and never stored another way.
    const std::map<std::string_view, std::string_view> installed = {
        {"ZT:lastWrittenTime", "text"},
        {"VQ:device:app_install_time", "double"},
        {"VQ:user:sound", "bool"},
        {"VQ:user:sfx", "bool"},
        {"VQ:user:chat", "bool"},
        {"VQ:user:notification", "bool"},
        {"VQ:user:undo_disabled", "bool"},
        {"VQ:user:pid", "text"},
        {"VQ:device:id", "text"},
        {"VQ:user:deviceToken", "text"},
        {"VQ:user:game_centre_type", "int"},
        {"VQ:user:game_centre_id", "text"},
        {"VQ:user:game_centre_name", "text"},
        {"VQ:user:game_centre_account", "text"},
        {"VQ:user:game_centre_enabled", "bool"},
        {"branch_referral_code", "text"},
        {"VQ:branch:dataJson", "text"},
        {"VQ:branch:expiry", "double"},
        {"VQ:user:visit", "int"},
        {"VQ:user:last_login_day", "double"},
        {"VQ:user:ratingdone", "bool"},
        {"VQ:user:lastrateus", "double"},
        {"VQ:user:ftuestage", "int"},
        {"VQ:user:undo_ftue_used", "int"},
        {"VQ:device:ad_watched:coin", "int"},
        {"VQ:device:ad_watched:gem", "int"},
        {"VQ:device:last_watch_time", "double"},
        {"VQ:gamecount:2ludo", "int"},
        {"VQ:gamecount:4ludo", "int"},
        {"VQ:user:last_room_id", "text"},
        {"VQ:user:invite_room_id", "text"},
        {"offline", "text"},
        {"ZT:game:delta", "text"},
        {"ZT:game:reward", "text"},
        {"VQ:user:word_game_state", "JSON object"},
        {"VQ:user:unanswered_jars", "JSON array"},
        {"VQ:user:unanswered_levels", "JSON array"},
        {"VQ:user:blocked_users", "JSON array"},
        {"VQ:user:snuid_last_lucky_dice_time", "JSON object"},
        {"VQ:user:pid_last_gift_time", "JSON object"},
    };
    std::map<std::string_view, std::string_view> declared;
    for (const StoredSettings::Declared& each : storage().declaredSettings().all()) {
        std::visit(
            [&](const auto* setting) {
                using Value = std::remove_cvref_t<decltype(setting->rules().fallback)>;
                // The last branch takes both double and std::int64_t, since a 64-bit setting is
                // stored as a double.
                const std::string_view form = std::same_as<Value, bool> ? "bool"
                    : std::same_as<Value, int>                          ? "int"
                    : std::same_as<Value, std::string>                  ? "text"
                    : std::same_as<Value, DynamicValueMap>              ? "JSON object"
                    : std::same_as<Value, DynamicValueList>             ? "JSON array"
                                                                        : "double";
                declared.emplace(setting->rules().key, form);
            },
            each);
    }
    // The maps must match in both directions, so a new setting fails here until its key and form
    // are added to the table above.
    EXPECT_EQ(declared, installed);
}

TEST_F(LocalStorage, AFlushingWriteTakesThePendingOnesWithIt)
{
    storage().saveOfflineGame("{}");
    EXPECT_FALSE(storage().hasPendingWrite());
    storage().setSound(false);
    EXPECT_TRUE(storage().hasPendingWrite());
    // "chess" has no count among the declared keys, so nothing is kept for it and it reads 0
    // below. The call flushes all the same and takes the waiting sound setting along.
    storage().setGameCount("chess", 1);
    EXPECT_FALSE(storage().hasPendingWrite());
    EXPECT_EQ(storage().getGameCount("chess"), 0);
}

TEST_F(LocalStorage, KeepsItsSmallDocuments)
{
    // A repeated add makes a second entry and a removal takes one away: 7,7,8 becomes 7,8 and then
    // 7, and removing the absent 9 changes nothing. Hence "7" is still blocked after the restart.
    storage().addBlockUser("7");
    storage().addBlockUser("7");
    storage().addBlockUser("8");
    storage().removeBlockUser("7");
    storage().removeBlockUser("8");
    storage().removeBlockUser("9");
    // The names come as one comma-separated text. The comma at the end must not create an entry
    // for an empty name, which is why "" reads 0 below.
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
