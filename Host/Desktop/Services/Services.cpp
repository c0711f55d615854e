#include "Host/Desktop/Services/Services.h"

#include "Engine/Storage/SettingsStore.h"

#include <fmt/core.h>

#include <random>

namespace tavrun::desktop {

std::string randomId()
{
    std::random_device source;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

std::string keptRandomId(std::string_view settingsKey)
{
    std::string id = engine::settings().getString(settingsKey);
    if (id.empty()) {
        id = randomId();
        engine::settings().setString(settingsKey, id);
    }
    return id;
}

} // namespace tavrun::desktop
