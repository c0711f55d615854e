/*
 * Names the configuration sections in one place; since each text doubles as a file name, changing
 * one means renaming its file too.
 */
#pragma once

/// The configuration sections. Each is also the name of its file, without ".json".
namespace tavrun::ConfigNames {

// The file is "baseConfig.json"; the constant's own name appears nowhere in it.
inline constexpr auto Constants = "baseConfig";
inline constexpr auto Experiment = "experimentConfig";
inline constexpr auto DummyUser = "dummyBlob";
inline constexpr auto NewsForms = "newsForm";
inline constexpr auto RequirementConfig = "requirementConfig";
inline constexpr auto RewardConfig = "rewardConfig";
inline constexpr auto GiftConfig = "giftConfig";
inline constexpr auto GoalsConfig = "goalConfig";
inline constexpr auto StoreConfig = "storeConfig";
inline constexpr auto LevelConfig = "levelConfig";
inline constexpr auto ChatConfig = "chatConfig";
// The one text with an underscore: "taunt_config.json".
inline constexpr auto TauntConfig = "taunt_config";
inline constexpr auto UiConfig = "uiConfig";
inline constexpr auto AppConfig = "appConfig";

} // namespace tavrun::ConfigNames
