#pragma once

#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"

#include <string_view>

namespace tavrun {

/// The one door for analytics: counters go to our own telemetry, app events to the social network. It keeps nothing and
/// reports nothing back.
class AnalyticsController final : public Singleton<AnalyticsController> {
public:
    /// The five texts classify the event, from the broadest to the finest.
    void count(std::string_view counter, int value, std::string_view kingdom = {}, std::string_view phylum = {},
               std::string_view className = {}, std::string_view family = {}, std::string_view genus = {}) const;

    void logFbEvent(std::string_view name, const DynamicValueMap& parameters = {}) const;
    /// Adds the player's "id" and "coins", once there is a player.
    void logFbEventWithUserData(std::string_view name, DynamicValueMap parameters = {}) const;

    /// No service stands behind these three.
    void gaSetUser(std::string_view /*playerId*/) const {}
    void gaLogEvent(std::string_view /*category*/, std::string_view /*action*/, std::string_view /*label*/,
                    int /*value*/) const
    {
    }
    void gaLogScreen(std::string_view /*screen*/) const {}
};

} // namespace tavrun
