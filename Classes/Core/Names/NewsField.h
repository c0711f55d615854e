/*
 * Holds the keys under which an item's values are found, so each text must equal the key in the
 * data. Many are shortened, and the constant gives the longer word.
 */
#pragma once

/// The keys of a news or inbox item.
namespace tavrun::NewsField {

inline constexpr auto TYPE = "type";
inline constexpr auto SUB_TYPE = "sub";
inline constexpr auto CODE = "code";
inline constexpr auto FRIEND_NAME = "frnName";
inline constexpr auto FRIEND_PIC = "frnPic";
inline constexpr auto FRIEND_LEVEL = "frnLvl";
inline constexpr auto TIMESTAMP = "time";
inline constexpr auto FORM = "form";
inline constexpr auto TEXT = "text";
inline constexpr auto TITLE = "title";
inline constexpr auto COUNT = "count";
inline constexpr auto WON = "won";
inline constexpr auto LOSS = "loss";
inline constexpr auto EXPIRE = "expire";
inline constexpr auto PRIORITY = "prior";
inline constexpr auto POINT = "point";
inline constexpr auto ISLAND = "island";
// A key separate from "point", and all in small letters, unlike "frnName".
inline constexpr auto UR_POINT = "urpoint";
inline constexpr auto READ = "read";

} // namespace tavrun::NewsField
