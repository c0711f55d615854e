#include "Host/Desktop/Services/Services.h"

#include <SDL_power.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>

namespace tavrun::desktop {
namespace {

/// The game takes a desktop for a recent phone.
constexpr int kBuildVersion = 34;

constexpr int kCriticalBatteryPercent = 10;
constexpr int kLowBatteryPercent = 25;

struct Currency {
    std::string_view territory;
    std::string_view code;
};

/// For a locale that is asked for but not installed: where our languages are spoken, and where people count in lakhs.
constexpr auto kCurrencies = std::to_array<Currency>({
    {"BD", "BDT"},
    {"BR", "BRL"},
    {"BT", "BTN"},
    {"ES", "EUR"},
    {"FR", "EUR"},
    {"GB", "GBP"},
    {"ID", "IDR"},
    {"IN", "INR"},
    {"LK", "LKR"},
    {"MV", "MVR"},
    {"MX", "MXN"},
    {"NP", "NPR"},
    {"PK", "PKR"},
    {"PT", "EUR"},
    {"US", "USD"},
});

/// The locale that the environment names for a category, such as "pt_BR.UTF-8".
std::string localeFor(const char* category)
{
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        if (const char* name = std::getenv(variable); name != nullptr && *name != '\0') {
            return name;
        }
    }
    return "C";
}

std::string languageCode()
{
    const std::string locale = localeFor("LC_MESSAGES");
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "C" || language == "POSIX") {
        return "en";
    }
    // The game expects Java's code for Indonesian.
    return language == "id" ? "in" : language;
}

std::string currencyCode()
{
    const std::string locale = localeFor("LC_MONETARY");
    if (const locale_t installed = newlocale(LC_MONETARY_MASK, locale.c_str(), nullptr)) {
        const std::string symbol = nl_langinfo_l(INT_CURR_SYMBOL, installed);
        freelocale(installed);
        return symbol.substr(0, 3);
    }
    const std::string territory = locale.substr(locale.find('_') + 1, 2);
    const auto* const found = std::ranges::find(kCurrencies, territory, &Currency::territory);
    return found != kCurrencies.end() ? std::string(found->code) : "";
}

std::string chargingStatus()
{
    int percent = -1;
    if (SDL_GetPowerInfo(nullptr, &percent) != SDL_POWERSTATE_ON_BATTERY) {
        return "CHARGING";
    }
    if (percent < 0 || percent > kLowBatteryPercent) {
        return "NOT_CHARGING";
    }
    return percent > kCriticalBatteryPercent ? "NOT_CHARGING_LOW" : "NOT_CHARGING_CRITICAL";
}

} // namespace

void serveDevice(Services& host)
{
    using HostClasses::kDeviceInfo;
    host.methods.add(kDeviceInfo, "getUniqueDeviceId", [] { return keptRandomId("device"); });
    // A phone without its server is as good as offline, and the game shows why only when it is told so.
    host.methods.add(kDeviceInfo, "isConnected", [&host] { return host.connected && host.server.isReachable(); });
    host.methods.add(kDeviceInfo, "chargingStatus", chargingStatus);
    host.methods.add(kDeviceInfo, "getCurrencyCode", currencyCode);
    host.methods.add(kDeviceInfo, "getBuildVersion", [] { return kBuildVersion; });
    host.methods.add(engine::kEngineSupportClass, "getCurrentLanguage", languageCode);
}

} // namespace tavrun::desktop
