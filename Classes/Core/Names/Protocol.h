#pragma once

// The words of the server protocol. A code is unique only within its group: "GS" starts a match or a word duel.

/// The keys of the message envelope and of the join message.
namespace tavrun::MID {

inline constexpr auto ROUTE_HEADER = "RH";
inline constexpr auto USER_ID = "UI";
inline constexpr auto DEVICE_ID = "DD";
inline constexpr auto TIME = "TM";
inline constexpr auto SESSION_KEY = "SK";
inline constexpr auto PAYLOAD = "PY";
inline constexpr auto PAYLOAD_URI = "PU";

} // namespace tavrun::MID

/// The field keys of match and word-duel messages. Gems are "potions" on the wire.
namespace tavrun::FID {

inline constexpr auto GAME_TYPE = "GT";
inline constexpr auto GAME_MODE = "GM";
inline constexpr auto SNID = "snid";
inline constexpr auto SNUID = "snuid";
inline constexpr auto GAME_LENGTH = "GL";
inline constexpr auto OPP_LEFT_TIME = "OT";
inline constexpr auto USER_LEFT_TIME = "UT";
inline constexpr auto OPP_LEVEL = "OL";
inline constexpr auto OPP_NAME = "ON";
inline constexpr auto WORD_LIST = "WL";
inline constexpr auto POTION_USED = "po";
inline constexpr auto ATTEMPTS = "at";
inline constexpr auto FRIEND_CODE = "fc";
inline constexpr auto REWARD = "rw";
inline constexpr auto OPP_SCORE = "OS";
inline constexpr auto USER_SCORE = "US";
inline constexpr auto NOT_FOUND = "NF";
inline constexpr auto GAME_STATE = "GS";
inline constexpr auto TIME_STAMP = "TS";
inline constexpr auto START_TIME = "ST";
inline constexpr auto OPP_LEAD_TIME = "LT";
inline constexpr auto ERROR = "ER";
inline constexpr auto BONUS_TIME = "BT";
inline constexpr auto POINTS_PER_WORD = "BP";
inline constexpr auto USERNAME = "UN";
inline constexpr auto COINS = "CO";
inline constexpr auto POTIONS = "PO";
inline constexpr auto IS_REMATCH = "RM";

} // namespace tavrun::FID

/// The router types: which part of the server, or of the game, a message is for.
namespace tavrun::ROUTE_HEADER {

inline constexpr auto USER = "us";
inline constexpr auto GAME = "ga";
inline constexpr auto JOIN = "jo";
inline constexpr auto JOIN_ACK = "JO";
inline constexpr auto HEARTBEAT = "hb";
inline constexpr auto HEARTBEAT_ACK = "ha";
inline constexpr auto ROUTER = "ru";
inline constexpr auto STATUS = "st";
inline constexpr auto CONNECTION_REFUSED = "cr";
inline constexpr auto TIME_SYNC = "TS";
inline constexpr auto CLOSE = "cl";

} // namespace tavrun::ROUTE_HEADER

/// The payload types of match messages, on the router type `GAME`.
namespace tavrun::GAME_URI {

inline constexpr auto USER_JOIN = "UJ";
inline constexpr auto DICE_ROLL = "DR";
inline constexpr auto UNDO_DICE_ROLL = "UDR";
inline constexpr auto TOKEN_SELECT = "TS";
inline constexpr auto TOKEN_MOVE = "TM";
inline constexpr auto TOKEN_HIDE = "TH";
inline constexpr auto ROOM_CREATE = "RC";
inline constexpr auto ROOM_JOIN = "RJ";
inline constexpr auto ROOM_JOIN_ACK = "RJA";
inline constexpr auto NEXT_TURN = "NT";
inline constexpr auto LEFT = "LF";
inline constexpr auto LEAVE_GAME = "LG";
inline constexpr auto RECONNECT = "RE";
inline constexpr auto RECONNECT_ACK = "REA";
inline constexpr auto GAME_MSG = "GM";
inline constexpr auto GAME_GIFT = "GF";
inline constexpr auto GAME_OVER = "GO";
inline constexpr auto PLAYER_INFO = "PI";
inline constexpr auto TAUNT = "TA";
inline constexpr auto INVITE = "IV";
inline constexpr auto FORCE_START = "FS";
inline constexpr auto GET_DICE_ROLL = "GDR";
inline constexpr auto PRE_DICE_ROLL = "PR";
inline constexpr auto CONVERT_HUMAN = "CH";
inline constexpr auto CONVERT_BOT = "CB";
inline constexpr auto TAG_ROOM_JOIN = "TRJ";
inline constexpr auto TAG_ROOM_JOIN_ACK = "TRA";
inline constexpr auto TAG_RECONNECT_ACK = "TREA";
inline constexpr auto GAME_START = "GS";
/// Blocks or unblocks another player's chat.
inline constexpr auto BLOCK_USER = "BK";

} // namespace tavrun::GAME_URI

/// The payload types of plain user messages, on the router type `USER`. The server answers the last three under the
/// same type.
namespace tavrun::USER_URI {

inline constexpr auto CLEAR_LEVEL = "CL";
inline constexpr auto HINT = "WH";
inline constexpr auto EMPTY_JAR = "EWR";
inline constexpr auto MAGIC_CHEST = "MC";
inline constexpr auto PUSH_TOKEN = "TR";
inline constexpr auto PURCHASE_RECEIPT = "ps";
inline constexpr auto HOURLY_REWARD = "DB";
inline constexpr auto FTUE_STAGE = "fu";
inline constexpr auto GIFT_REDEEMED = "RGG";
/// A rewarded video watched to its end, with the coins it paid.
inline constexpr auto VIDEO_WATCHED = "CD";
inline constexpr auto EDIT_PROFILE = "EP";
inline constexpr auto LUCKY_DICE = "CRLD";
inline constexpr auto LUCKY_DICE_ROLL = "CLLD";
inline constexpr auto REDEEM_CODE = "RC";

} // namespace tavrun::USER_URI

/// The two fields of a typed user message.
namespace tavrun::PKT_FD {

inline constexpr auto PACKET_DATA = "PDT";
inline constexpr auto PACKET_TYPE = "PTY";

} // namespace tavrun::PKT_FD

/// The payload types of typed user messages.
namespace tavrun::PKT_ID {

inline constexpr auto PURCHASE = "PS";
inline constexpr auto PURCHASE_ACK = "PSA";
inline constexpr auto EDIT_USERNAME_PACKET = "EU";
inline constexpr auto REDEEM_REF_CODE_RESULT_PACKET = "RCS";
inline constexpr auto REDEEM_REF_CODE_PACKET = "RC";
inline constexpr auto ROOM_FIND_RESULT_PACKET = "RFS";
inline constexpr auto ROOM_FIND_PACKET = "RF";
inline constexpr auto GAME_CANCEL_PACKET = "GC";
inline constexpr auto GAME_RECONNECT_PACKET = "GRN";
inline constexpr auto GET_BOX_OPEN_PACKET = "mb";
inline constexpr auto BOX_OPEN_RESULT_PACKET = "MR";
inline constexpr auto USER_GET_RESPONSE_PACKET = "UR";
inline constexpr auto USER_GET_PACKET = "ug";
inline constexpr auto GAME_RESULT_PACKET = "GR";
inline constexpr auto WORD_LIST_PACKET = "WL";
inline constexpr auto OPP_TIME_UP = "OT";
inline constexpr auto OPP_SCORED_PACKET = "OS";
inline constexpr auto WORD_SOLVED_PACKET = "ws";
inline constexpr auto GET_WORD_PACKET = "gw";
inline constexpr auto GENERIC_GET_PACKET = "GG";
inline constexpr auto GAME_START_ACK_PACKET = "GSA";
inline constexpr auto GAME_START_PACKET = "GS";
inline constexpr auto GAME_JOIN_ACK_PACKET = "ja";
inline constexpr auto GAME_JOIN_PACKET = "jp";

} // namespace tavrun::PKT_ID
