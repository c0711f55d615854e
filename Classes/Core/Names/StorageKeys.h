/*
 * Lists the texts under which values are kept between runs. A value saved under one text is not
 * found under another, so an edited key would make an existing player's value look as if it had
 * never been set. Constants may be renamed freely; the texts may not. The store also holds keys
 * from elsewhere, such as "CurrentLanguage", so a new text must differ from those as well.
 */
#pragma once

/// The keys of `UserLocalStorage` in the settings store. Installed games hold them, so they never change.
namespace tavrun {

inline constexpr auto LS_KEY_SOUND = "VQ:user:sound";
inline constexpr auto LS_KEY_SFX = "VQ:user:sfx";
inline constexpr auto LS_KEY_CHAT = "VQ:user:chat";
inline constexpr auto LS_KEY_NOTIFICATION_ALLOWED = "VQ:user:notification";
inline constexpr auto LS_KEY_UNDO_DISABLED = "VQ:user:undo_disabled";
inline constexpr auto LS_KEY_FTUE_STAGE = "VQ:user:ftuestage";
inline constexpr auto LS_KEY_PID = "VQ:user:pid";
inline constexpr auto LS_KEY_DEVICE = "VQ:device:id";
// The four texts from here on and the "enabled" one say "centre" where the constant says CENTER or
// CENTRE; the stored spelling is the one that counts.
inline constexpr auto LS_KEY_GAME_CENTER_TYPE = "VQ:user:game_centre_type";
inline constexpr auto LS_KEY_GAME_CENTER_ID = "VQ:user:game_centre_id";
inline constexpr auto LS_KEY_GAME_CENTER_NAME = "VQ:user:game_centre_name";
inline constexpr auto LS_KEY_GAME_CENTER_ACCOUNT = "VQ:user:game_centre_account";
inline constexpr auto LS_KEY_GAME_CENTRE_ENABLED = "VQ:user:game_centre_enabled";
inline constexpr auto LS_KEY_RATING_DONE = "VQ:user:ratingdone";
inline constexpr auto LS_KEY_LAST_RATE_US_TS = "VQ:user:lastrateus";
inline constexpr auto LS_KEY_VISIT = "VQ:user:visit";
inline constexpr auto LS_KEY_LAST_LOGIN_DAY = "VQ:user:last_login_day";
inline constexpr auto LS_APP_INSTALL_TIME = "VQ:device:app_install_time";
// Has no "VQ:" prefix, unlike the other two branch keys, so a search by "VQ:branch:" misses it.
inline constexpr auto LS_BRANCH_REFERRAL_CODE = "branch_referral_code";
inline constexpr auto LS_KEY_AD_WATCHED_COIN = "VQ:device:ad_watched:coin";
inline constexpr auto LS_KEY_AD_WATCHED_GEM = "VQ:device:ad_watched:gem";
inline constexpr auto LS_KEY_LAST_AD_WATCH_TIME = "VQ:device:last_watch_time";
// Games of two and of four are counted under separate keys, so a total has to add both.
inline constexpr auto LS_GAME_COUNT_2LUDO = "VQ:gamecount:2ludo";
inline constexpr auto LS_GAME_COUNT_4LUDO = "VQ:gamecount:4ludo";
inline constexpr auto LS_KEY_UNDO_USED_FTUE = "VQ:user:undo_ftue_used";
inline constexpr auto LS_KEY_LAST_ROOM_ID = "VQ:user:last_room_id";
inline constexpr auto LS_KEY_INVITE_ROOM_ID = "VQ:user:invite_room_id";
// Filed under "user" although it names a device, and written in camel case where its neighbours
// use underscores.
inline constexpr auto LS_KEY_DEVICE_TOKEN = "VQ:user:deviceToken";
inline constexpr auto LS_KEY_BRANCH_DATA = "VQ:branch:dataJson";
inline constexpr auto LS_KEY_WORD_GAME_STATE = "VQ:user:word_game_state";
inline constexpr auto LS_KEY_UNANSWERED_JARS = "VQ:user:unanswered_jars";
inline constexpr auto LS_KEY_UNANSWERED_LEVELS = "VQ:user:unanswered_levels";
inline constexpr auto LS_KEY_BLOCKED_USER = "VQ:user:blocked_users";
inline constexpr auto LS_SNUIDS_LAST_LUCKY_DICE_TIME = "VQ:user:snuid_last_lucky_dice_time";
inline constexpr auto LS_PID_LAST_GIFT_TIME = "VQ:user:pid_last_gift_time";
inline constexpr auto LS_KEY_BRANCH_EXPIRY = "VQ:branch:expiry";
// Only the beginning of a key, as the final colon shows: a name has to follow it. No other key
// here starts with this text, and a new one should not either.
inline constexpr auto LS_KEY_CONFIG_VERSION_PREFIX = "VQ:user:config:";
// A bare word without a prefix, so it is the easiest of these keys to take twice by accident.
inline constexpr auto LS_KEY_OFFLINE_GAME = "offline";
// The three "ZT:" keys form a group apart from "VQ:"; the text speaks of a last written time, the
// constant of a first run.
inline constexpr auto LS_KEY_FIRST_RUN_MARKER = "ZT:lastWrittenTime";
inline constexpr auto LS_KEY_DELTA_FLUSHED = "ZT:game:delta";
inline constexpr auto LS_KEY_REWARD_FLUSHED = "ZT:game:reward";

} // namespace tavrun
