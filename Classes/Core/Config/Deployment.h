#pragma once

#include "Core/Singleton.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavrun {

/// Everything that differs between one deployment of the game and another: addresses, store ids and which of our apps
/// this is. The defaults lead nowhere but this machine and the domains reserved for examples. The host may change
/// them before the game starts; a full reload keeps them.
struct Deployment final : Singleton<Deployment> {
    /// 0 is the Ludo app, 3 the Parcheesi app.
    int appGameType = 0;
    /// Whether this is one of the board games rather than the word game, which shares app type 0 with Ludo.
    bool boardGame = false;

    std::string serverUrl = "ws://127.0.0.1:443/ws";
    /// Ends in "/"; the bucket's name follows it.
    std::string objectStoreUrl = "https://store.example.com/";
    std::string ludoBucket = "tavrun";
    std::string parcheesiBucket = "tavrun-parcheesi";
    /// Ends in "/"; the player's social-network id follows it.
    std::string pictureUrl = "https://pictures.example.com/";
    std::string telemetryUrl = "https://telemetry.example.com/stats/s";

    std::string supportEmail = "support@example.com";
    std::string facebookPageUrl = "https://social.example.com/wordtavrun";
    std::string twitterPageUrl = "https://messages.example.com/corvellan";
    std::string ludoFeedbackFormUrl = "https://forms.example.com/tavrun";
    std::string parcheesiFeedbackFormUrl = "https://forms.example.com/parcheesi";
    std::string ludoRulesUrl = "https://www.example.com/rules/ludo";
    std::string parcheesiRulesUrl = "https://www.example.com/rules/parcheesi";

    /// The package name follows it.
    std::string storePageUrl = "market://details?id=";
    std::string packageName = "com.example.wordtavrun";
    std::string appStoreId = "1000000000";

    std::string ludoTwoPlayerLeaderboard = "CgkIexampleLudo2pQ";
    std::string ludoFourPlayerLeaderboard = "CgkIexampleLudo4pQ";
    std::string parcheesiTwoPlayerLeaderboard = "CgkIexampleParc2pQ";
    std::string parcheesiFourPlayerLeaderboard = "CgkIexampleParc4pQ";

    /// Takes the settings that a JSON object names, by the names above. Answers what is wrong with the text, if
    /// anything, and has then changed nothing.
    [[nodiscard]] std::optional<std::string> load(std::string_view json);

    /// A text setting by the name that `load` takes.
    struct TextSetting {
        std::string_view name;
        std::string Deployment::*member;
    };
    /// Every text setting; `appGameType` is the only other one.
    [[nodiscard]] static std::span<const TextSetting> textSettings();
};

[[nodiscard]] inline Deployment& deployment()
{
    return *Deployment::getInstance();
}

} // namespace tavrun
