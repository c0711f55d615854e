/*
 * Asks the host whether a video can be played and tells it to play one; no answer counts as no.
 */
#include "Platform/AdsInterface.h"

#include "Engine/Host/HostCall.h"
#include "Platform/HostClasses.h"

namespace tavrun {

bool AdsInterface::isAdAvailable() const
{
    return engine::askHost<bool>(HostClasses::kAds, "isAdAvailable").value_or(false);
}

void AdsInterface::playAd(std::string_view placement) const
{
    engine::tellHost(HostClasses::kAds, "playAd", placement);
}

} // namespace tavrun
