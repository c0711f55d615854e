/*
 * Forwards each event to the host as a name, a key and a whole number.
 */
#include "Platform/FabricAnswersInterface.h"

#include "Engine/Host/HostCall.h"
#include "Platform/HostClasses.h"

namespace tavrun {

void FabricAnswersInterface::logEvent(std::string_view name, std::string_view key, int value) const
{
    engine::tellHost(HostClasses::kFabricAnswers, "logEvent", name, key, value);
}

} // namespace tavrun
