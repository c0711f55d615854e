/*
 * Passes counters on to `StatsController` and app events, with their parameters as JSON text, to
 * `FacebookInterface`; nothing is held back or queued here.
 */
#include "Controllers/AnalyticsController.h"

#include "Controllers/StatsController.h"
#include "Controllers/UserController.h"
#include "Core/Values/JsonController.h"
#include "Platform/FacebookInterface.h"

namespace tavrun {

void AnalyticsController::count(std::string_view counter, int value, std::string_view kingdom, std::string_view phylum,
                                std::string_view className, std::string_view family, std::string_view genus) const
{
    StatsController::sharedController()->count(counter, value, kingdom, phylum, className, family, genus, false);
}

void AnalyticsController::logFbEvent(std::string_view name, const DynamicValueMap& parameters) const
{
    FacebookInterface::getInstance()->logFBEvent(name, JsonController::getJsonStringFromValueMap(parameters));
}

// The map is taken by value, so the additions do not reach the caller's own.
void AnalyticsController::logFbEventWithUserData(std::string_view name, DynamicValueMap parameters) const
{
    // With no current user the event still goes out, just without the two entries. With one, they
    // replace entries of the same name.
    if (const User* user = UserController::sharedController()->getCurrentUser()) {
        parameters["id"] = user->getPid();
        parameters["coins"] = user->getCoins();
    }
    logFbEvent(name, parameters);
}

} // namespace tavrun
