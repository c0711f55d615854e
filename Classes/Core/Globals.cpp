/*
 * Gives the game static helpers for time, random draws, device facts and texts. Both secondNow and
 * serverMillisecondNow derive from millisecondNow, one dividing by 1000 and the other subtracting
 * serverTimeDelta. formatTimeEasy and formatTimeSimple share the split made by Duration, while
 * getTimeZeroZeroFormat does its own, without hours.
 */
#include "Core/Globals.h"

#include "Core/TimeUnits.h"
#include "Engine/Core/Clock.h"
#include "Engine/Host/HostCall.h"
#include "Engine/Runtime/Stage.h"

#include <fmt/core.h>

#include <cstdlib>
#include <random>

namespace tavrun {
namespace {

// Width over height of an upright frame: 1080 by 1920 gives 0.5625, a phone, and 768 by 1024 gives
// 0.75, a tablet. A 2:3 frame, at 0.667, is still a phone.
constexpr float kWidestPhone = 0.67F;

struct Duration {
    // Each smaller unit is cut from the remainder of the larger one, so 93784 seconds become 1
    // day, 2 hours, 3 minutes and 4 seconds.
    explicit Duration(std::int64_t total)
        : days(total / TimeUnits::ONE_DAY),
          hours(total % TimeUnits::ONE_DAY / TimeUnits::ONE_HOUR),
          minutes(total % TimeUnits::ONE_HOUR / TimeUnits::ONE_MINUTE),
          seconds(total % TimeUnits::ONE_MINUTE)
    {
    }

    std::int64_t days;
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

std::string counted(std::int64_t count, std::string_view unit)
{
    return count > 0 ? fmt::format("{} {}{} ", count, unit, count == 1 ? "" : "s") : "";
}

} // namespace

std::string Globals::getInstallOS()
{
    switch (engine::targetPlatform()) {
    case engine::Platform::Android:
        return "gplay";
    case engine::Platform::IPhone:
    case engine::Platform::IPad:
        return "iOS";
    case engine::Platform::WindowsRuntime:
    case engine::Platform::WindowsPhone:
        return "windows";
    default:
        return "unknown";
    }
}

std::string Globals::getDeviceResAsString()
{
    switch (deviceResolutionType) {
    case 2:
        return "hd";
    case 1:
        return "sd";
    default:
        return "ld";
    }
}

bool Globals::isTablet()
{
    const engine::Size frame = engine::stage().frameSize();
    return frame.width / frame.height > kWidestPhone;
}

std::int64_t Globals::secondNow()
{
    return millisecondNow() / std::milli::den;
}

std::int64_t Globals::millisecondNow()
{
    // The count is a bare number of the clock's ticks, so the wall time has to stay in
    // milliseconds for secondNow and the server time to hold.
    return engine::clock().wallTime().time_since_epoch().count();
}

std::int64_t Globals::serverMillisecondNow()
{
    return millisecondNow() - serverTimeDelta;
}

long Globals::getRand(long min, long max)
{
    // Equal bounds return early because a remainder by zero is undefined. For 3 and 7 the
    // remainder is 0 to 3 and the result 3 to 6; `max` must not lie below `min`.
    return min == max ? min : min + lrand48() % (max - min);
}

int Globals::getUniformRand(int min, int max)
{
    if (engine::clock().isStepped()) {
        // getRand leaves out its upper bound, so one is added to make `max` itself possible.
        return static_cast<int>(getRand(min, max + 1L));
    }
    std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution{min, max}(generator);
}

std::string Globals::replaceTokens(std::string_view text, const Tokens& tokens)
{
    std::string result{text};
    for (const auto& [token, value] : tokens) {
        if (token.empty()) {
            // An empty token matches at every position, so the loop below would never end.
            continue;
        }
        // The search goes on behind the inserted value, so a value may contain its own token:
        // "%A%" can become "%A%!" without being replaced again.
        for (auto at = result.find(token); at != std::string::npos; at = result.find(token, at + value.size())) {
            result.replace(at, token.size(), value);
        }
    }
    return result;
}

bool Globals::startsWith(std::string_view text, std::string_view prefix)
{
    return text.starts_with(prefix);
}

DynamicValueList Globals::splitString(std::string_view text, char separator)
{
    DynamicValueList pieces;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        // With no separator left, the piece was the whole rest and the loop ends. "a,,b," gives
        // "a", "" and "b"; an empty text gives an empty list.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return pieces;
}

bool Globals::checkInValueMap(const DynamicValueMap& map, std::string_view key)
{
    return map.contains(key);
}

bool Globals::checkInValueMapWithType(const DynamicValueMap& map, std::string_view key, DynamicValue::Type type)
{
    return map.contains(key) && map.get(key).getType() == type;
}

std::string Globals::formatTimeEasy(std::int64_t seconds)
{
    const Duration time{seconds};
    if (time.days > 0) {
        return fmt::format("{}d {:02} : {:02}", time.days, time.hours, time.minutes);
    }
    if (time.hours > 0) {
        return fmt::format("{:02} : {:02}: {:02}", time.hours, time.minutes, time.seconds);
    }
    if (time.minutes > 0) {
        return fmt::format("{:02}: {:02}", time.minutes, time.seconds);
    }
    return fmt::format(": {:02}", time.seconds);
}

std::string Globals::formatTimeSimple(std::int64_t seconds)
{
    const Duration time{seconds};
    return counted(time.days, "Day") + counted(time.hours, "Hr") + counted(time.minutes, "Min");
}

std::string Globals::getTimeZeroZeroFormat(float seconds)
{
    const int whole = DynamicValue{seconds}.asInt();
    return fmt::format("{:02}:{:02}", whole / TimeUnits::ONE_MINUTE, whole % TimeUnits::ONE_MINUTE);
}

} // namespace tavrun
