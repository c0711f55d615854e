/*
 * Draws random ids and keeps one per name; the file is asked first, and the settings store only
 * when the file's text is not 32 characters long.
 */
#include "Host/Desktop/Services/Services.h"

#include "Engine/Storage/Files.h"
#include "Engine/Storage/SettingsStore.h"

#include <fmt/core.h>

#include <random>

namespace tavrun::desktop {

std::string randomId()
{
    std::random_device source;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

std::string keptRandomId(std::string_view name)
{
    constexpr std::size_t kDigits = 32;
    const std::string key = fmt::format("desktop:{}:id", name);
    const std::string file = fmt::format("{}{}.id", engine::files().writablePath(), name);

    std::string id = engine::files().read(file);
    if (id.size() != kDigits) {
        // The new id is only the fallback for a key that the settings do not hold.
        id = engine::settings().getString(key, randomId());
        engine::files().write(file, id);
    }
    engine::settings().setString(key, id);
    return id;
}

} // namespace tavrun::desktop
