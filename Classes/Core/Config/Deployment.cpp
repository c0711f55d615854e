/*
 * Fills the deployment settings from one JSON text. `load` parses the text, has it checked as a
 * whole against a table that ties the name of each text setting to its field, and only then writes
 * the fields, so a refused text changes nothing. The check and the assignment share that table,
 * and `textSettings` shows it to callers. The game type is a number, so it has no row there and is
 * handled by its own branch in both steps.
 */
#include "Core/Config/Deployment.h"

#include "Core/Values/JsonController.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace tavrun {
namespace {

constexpr std::string_view kAppGameType = "appGameType";

using TextSetting = Deployment::TextSetting;

// A name without a row here is refused, so a new text setting needs a row as well as its field.
constexpr auto kTextSettings = std::to_array<TextSetting>({
    {"serverUrl", &Deployment::serverUrl},
    {"objectStoreUrl", &Deployment::objectStoreUrl},
    {"ludoBucket", &Deployment::ludoBucket},
    {"parcheesiBucket", &Deployment::parcheesiBucket},
    {"pictureUrl", &Deployment::pictureUrl},
    {"telemetryUrl", &Deployment::telemetryUrl},
    {"supportEmail", &Deployment::supportEmail},
    {"facebookPageUrl", &Deployment::facebookPageUrl},
    {"twitterPageUrl", &Deployment::twitterPageUrl},
    {"ludoFeedbackFormUrl", &Deployment::ludoFeedbackFormUrl},
    {"parcheesiFeedbackFormUrl", &Deployment::parcheesiFeedbackFormUrl},
    {"ludoRulesUrl", &Deployment::ludoRulesUrl},
    {"parcheesiRulesUrl", &Deployment::parcheesiRulesUrl},
    {"storePageUrl", &Deployment::storePageUrl},
    {"packageName", &Deployment::packageName},
    {"appStoreId", &Deployment::appStoreId},
    {"ludoTwoPlayerLeaderboard", &Deployment::ludoTwoPlayerLeaderboard},
    {"ludoFourPlayerLeaderboard", &Deployment::ludoFourPlayerLeaderboard},
    {"parcheesiTwoPlayerLeaderboard", &Deployment::parcheesiTwoPlayerLeaderboard},
    {"parcheesiFourPlayerLeaderboard", &Deployment::parcheesiFourPlayerLeaderboard},
});

const TextSetting* findTextSetting(std::string_view name)
{
    const auto* const found = std::ranges::find(kTextSettings, name, &TextSetting::name);
    return found != kTextSettings.end() ? found : nullptr;
}

// Returns the first mistake met, or nothing when the settings can be applied. An empty object has
// no mistakes.
std::optional<std::string> findMistake(const DynamicValue& settings)
{
    if (!settings.isMap()) {
        return "not a JSON object";
    }
    for (const auto& [name, value] : settings.asValueMap()) {
        if (name == kAppGameType) {
            // Nothing is converted, so a number written in quotes is refused.
            if (value.getType() != DynamicValue::Type::Int) {
                return fmt::format("\"{}\" must be a whole number", name);
            }
        } else if (findTextSetting(name) == nullptr) {
            return fmt::format("there is no setting \"{}\"", name);
        } else if (!value.isString()) {
            return fmt::format("\"{}\" must be a text", name);
        }
    }
    return std::nullopt;
}

} // namespace

std::span<const TextSetting> Deployment::textSettings()
{
    return kTextSettings;
}

std::optional<std::string> Deployment::load(std::string_view json)
{
    const DynamicValue settings = JsonController::getValueFromJson(json);
    if (auto mistake = findMistake(settings)) {
        return mistake;
    }
    // Settings that the text leaves out keep their values, so a second load can override just a
    // few of them.
    for (const auto& [name, value] : settings.asValueMap()) {
        if (name == kAppGameType) {
            appGameType = value.asInt();
        } else {
            // The look-up cannot give null here, because `findMistake` has already refused unknown
            // names.
            this->*findTextSetting(name)->member = value.asString();
        }
    }
    return std::nullopt;
}

} // namespace tavrun
