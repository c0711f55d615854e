#pragma once

#include "Core/Singleton.h"

#include <string>
#include <string_view>

namespace tavrun {

/// What the host knows about the device, and the way to the crash report's log. A question that the host cannot answer
/// gives false, 0 or "".
class DeviceInfoInterface final : public Singleton<DeviceInfoInterface> {
public:
    /// The host's first answer is stored, and holds for the life of the installation.
    [[nodiscard]] std::string getUniqueDeviceId() const;
    [[nodiscard]] bool isConnected() const;
    /// "NOT_CHARGING_CRITICAL", "NOT_CHARGING_LOW", or any other text when there is power enough.
    [[nodiscard]] std::string getChargingStatus() const;
    /// The ISO 4217 code of the locale's currency.
    [[nodiscard]] std::string getCurrencyCode() const;
    /// The Android API level.
    [[nodiscard]] int getBuildVersion();

    /// Leaves a breadcrumb for the next crash report; it is dropped while there is no crash reporter.
    void sendCrashlyticsLog(std::string_view line) const;

private:
    /// 0 until the host has named one.
    int buildVersion = 0;
};

} // namespace tavrun
