/*
 * Picks a numbering system by the player's currency and cuts an amount down to a short text.
 * `formatNumber` settles the small amounts and the currency, then hands over to the US or the
 * Indian variant, which differ only in the table they give to `shorten`. That works on the decimal
 * digits as text, so no floating-point rounding can creep in.
 */
#include "Core/DeviceController.h"

#include "Platform/DeviceInfoInterface.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace tavrun {
namespace {

constexpr std::int64_t kLargestShownInFull = 9999;

constexpr auto indianNumberingCurrencies =
    std::to_array<std::string_view>({"INR", "PKR", "NPR", "BDT", "BTN", "MVR", "LKR"});

/// How the amounts from `from` up to the row above are shown.
struct Band {
    std::int64_t from;
    std::size_t digitsCut;
    std::size_t decimals;
    const char* shortUnit;
    const char* longUnit;
};

// Rows run from the largest `from` down, since the first match wins. Each `from` must have more
// digits than `digitsCut`, or nothing would be left before the point.
constexpr auto kStandardBands = std::to_array<Band>({
    {1'000'000'000, 9, 1, " B", " Billion"},
    {100'000'000, 6, 1, " M", " Million"},
    {1'000'000, 6, 2, " M", " Million"},
    {100'000, 3, 1, " K", " Thousand"},
    {1'000, 3, 2, " K", " Thousand"},
});

constexpr auto kIndianBands = std::to_array<Band>({
    {100'000'000, 7, 1, " Cr", " Crore"},
    {10'000'000, 7, 2, " Cr", " Crore"},
    {100'000, 5, 2, " L", " Lakh"},
    {1'000, 3, 2, " K", " Thousand"},
});

std::string shorten(std::int64_t value, bool longForm, std::span<const Band> bands)
{
    std::string digits = std::to_string(value);
    const auto band = std::ranges::find_if(bands, [value](const Band& row) { return value >= row.from; });
    // Amounts below 1000, negative ones included, match no row and stay whole.
    if (band == bands.end()) {
        return digits;
    }
    // 12345 falls in the 1'000 row: five digits less three leave "12", and "34" follows as
    // decimals.
    const std::size_t cut = digits.size() - band->digitsCut;
    std::string text = digits.substr(0, cut);
    // "12.0 K" tells the player that there is a little more than "12 K".
    if (digits.find_first_not_of('0', cut) != std::string::npos) {
        std::string decimals = digits.substr(cut, band->decimals);
        // 12500 drops the last zero of "50" and gives "12.5 K"; 12001 keeps one zero of "00".
        if (decimals.size() > 1 && decimals.back() == '0') {
            decimals.pop_back();
        }
        text += "." + decimals;
    }
    return text + (longForm ? band->longUnit : band->shortUnit);
}

} // namespace

std::string DeviceController::formatNumber(std::int64_t value, bool longForm)
{
    if (value <= kLargestShownInFull) {
        return std::to_string(value);
    }
    // An empty answer is not kept: the host is asked again next time, and the standard units serve
    // meanwhile.
    if (currencyCode.empty()) {
        currencyCode = DeviceInfoInterface::getInstance()->getCurrencyCode();
    }
    const bool indian = std::ranges::count(indianNumberingCurrencies, currencyCode) > 0;
    return indian ? formatNumberIN(value, longForm) : formatNumberUS(value, longForm);
}

std::string DeviceController::formatNumberUS(std::int64_t value, bool longForm)
{
    return shorten(value, longForm, kStandardBands);
}

std::string DeviceController::formatNumberIN(std::int64_t value, bool longForm)
{
    return shorten(value, longForm, kIndianBands);
}

} // namespace tavrun
