// Where the configuration learns which versions the player's record names, and how it fetches the others.

#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/UserLocalStorage.h"
#include "Models/Player/User.h"
#include "Startup/DownloadController.h"

namespace tavrun {
namespace {

int versionInRecord(std::string_view section)
{
    const User* user = UserController::sharedController()->getCurrentUser();
    return user != nullptr ? user->getVersionForConfig(section) : UserLocalStorage::kNoVersion;
}

void download(const std::vector<std::string>& paths)
{
    DownloadController::sharedController()->downloadConfigs(paths);
}

/// Before start-up can ask for a version.
[[maybe_unused]] const bool kRegistered = [] {
    ConfigSources& sources = ConfigController::sources();
    sources.serverVersion = versionInRecord;
    sources.download = download;
    return true;
}();

} // namespace
} // namespace tavrun
