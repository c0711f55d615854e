#pragma once

#include "Core/Singleton.h"

#include <cstdint>
#include <string>

namespace tavrun {

/// Shortens amounts for display, in the units that go with the player's money: "12.34 K", "1.23 M" or "12.34 L".
/// Decimals are cut, never rounded, so nobody is shown more than they have.
class DeviceController final : public Singleton<DeviceController> {
public:
    /// Up to 9999 an amount is shown in full. The long form spells its unit out.
    [[nodiscard]] std::string formatNumber(std::int64_t value, bool longForm);

    /// In thousands, millions and billions.
    [[nodiscard]] static std::string formatNumberUS(std::int64_t value, bool longForm);
    /// In thousands, lakhs and crores.
    [[nodiscard]] static std::string formatNumberIN(std::int64_t value, bool longForm);

private:
    /// Empty until the host has named one.
    std::string currencyCode;
};

} // namespace tavrun
