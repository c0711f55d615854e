/*
 * Answers questions about the device by asking the host. The device id is kept in UserLocalStorage
 * and the build version in a field, so these two are asked for only until an answer is held; the
 * other questions go to the host each time.
 */
#include "Platform/DeviceInfoInterface.h"

#include "Core/UserLocalStorage.h"
#include "Engine/Host/HostCall.h"
#include "Platform/CrashlyticsContext.h"
#include "Platform/HostClasses.h"

namespace tavrun {

using engine::askHost;
using HostClasses::kDeviceInfo;

std::string DeviceInfoInterface::getUniqueDeviceId() const
{
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    // Empty means that no id is held yet. Without an answer nothing is stored, so the caller gets
    // the empty text and the next call asks again.
    if (storage->getDeviceIdentifier().empty()) {
        if (const auto id = askHost<std::string>(kDeviceInfo, "getUniqueDeviceId")) {
            storage->setDeviceIdentifier(*id);
        }
    }
    return storage->getDeviceIdentifier();
}

bool DeviceInfoInterface::isConnected() const
{
    return askHost<bool>(kDeviceInfo, "isConnected").value_or(false);
}

std::string DeviceInfoInterface::getChargingStatus() const
{
    return askHost<std::string>(kDeviceInfo, "chargingStatus").value_or("");
}

std::string DeviceInfoInterface::getCurrencyCode() const
{
    return askHost<std::string>(kDeviceInfo, "getCurrencyCode").value_or("");
}

int DeviceInfoInterface::getBuildVersion()
{
    // 0 marks the version as unknown, so a failed question is repeated on the next call, while an
    // answer such as 34 is kept.
    if (buildVersion == 0) {
        buildVersion = askHost<int>(kDeviceInfo, "getBuildVersion").value_or(0);
    }
    return buildVersion;
}

void DeviceInfoInterface::sendCrashlyticsLog(std::string_view line) const
{
    if (const CrashlyticsContext* reporter = CrashlyticsContext::current()) {
        reporter->log(line);
    }
}

} // namespace tavrun
