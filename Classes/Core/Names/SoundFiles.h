/*
 * Lists sounds by bare file name, with the extension but no folder.
 */
#pragma once

/// Sound effects and music.
namespace tavrun::SoundFiles {

inline constexpr auto SWIFF_SOUND = "swiff.mp3";
inline constexpr auto TAP_SOUND = "tap.mp3";
inline constexpr auto COIN_COLLECT = "coin.mp3";
// The constant is shortened and the file is not: a renamed file needs its new name here, while
// users of the constant stay as they are.
inline constexpr auto SURR_MUSIC = "surround.mp3";
inline constexpr auto BUBBLE_SOUND = "bubble.mp3";
inline constexpr auto CHEST_OPEN_SOUND = "chestopen.mp3";
inline constexpr auto ERROR_SOUND = "error.mp3";
inline constexpr auto ATTEMPT_SOUND = "attempt.mp3";
inline constexpr auto WORD_FORMED_SOUND = "wordformed.mp3";
inline constexpr auto OPP_SOLVED_SOUND = "oppsolved.mp3";

} // namespace tavrun::SoundFiles
