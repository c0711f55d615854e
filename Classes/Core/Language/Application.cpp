/*
 * Decides the language from the stored number, then from the device's code, and otherwise takes
 * English. Nothing is cached here, so each call sees the latest choice. A change is stored first
 * and then announced by two events, since whoever reacts to them asks getCurrentLanguage again.
 */
#include "Core/Language/Application.h"

#include "Core/Language/LocalizedString.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Host/HostCall.h"
#include "Engine/Storage/SettingsStore.h"
#include "Engine/Widgets/Text.h"

#include <algorithm>
#include <array>

namespace tavrun {
namespace {

constexpr std::string_view kLanguageKey = "CurrentLanguage";

struct DeviceLanguage {
    std::string_view code;
    LanguageType language;
};

/// Java still calls Indonesian "in".
constexpr auto kDeviceLanguages = std::to_array<DeviceLanguage>({
    {"es", LanguageType::Spanish},
    {"fr", LanguageType::French},
    {"hi", LanguageType::Hindi},
    {"in", LanguageType::Indonesian},
    {"pt", LanguageType::Portuguese},
});

} // namespace

LanguageType Application::getCurrentLanguage()
{
    // The language numbers begin at 1, so 0 or less counts as no choice.
    if (const int chosen = engine::settings().getInt(kLanguageKey); chosen > 0) {
        return static_cast<LanguageType>(chosen);
    }
    const auto* const found = std::ranges::find(kDeviceLanguages, engine::deviceLanguageCode(), &DeviceLanguage::code);
    return found != kDeviceLanguages.end() ? found->language : LanguageType::English;
}

void Application::setCurrentLanguage(LanguageType language)
{
    engine::settings().setInt(kLanguageKey, static_cast<int>(language));
    engine::settings().flush();
    // This event must come first: it empties the table of LocalizedString, and texts refreshed
    // before that would still find the old language.
    engine::events().dispatch(kBeforeLocaleChanged);
    engine::events().dispatch(engine::kAfterLocaleChanged);
}

} // namespace tavrun
