/*
 * Fixes the texts under which events are counted; a changed text would start a new counter beside
 * the old one.
 */
#pragma once

/// The analytics counters.
namespace tavrun::StatCounter {

inline constexpr auto Game = "game";
inline constexpr auto Payment = "payment";
inline constexpr auto Popup = "popup";
// Shortened, like "engage" below, so look for "perform" in the figures.
inline constexpr auto Performance = "perform";
inline constexpr auto Engagement = "engage";
inline constexpr auto Funnel = "funnel";
inline constexpr auto AdRevenue = "adRevenue";
inline constexpr auto Fraud = "fraud";
inline constexpr auto KFactor = "kfactor";
inline constexpr auto Economy = "economy";
inline constexpr auto Activity = "activity";
inline constexpr auto Debug = "debug";

} // namespace tavrun::StatCounter
