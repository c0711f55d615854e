#pragma once

#include "Core/Values/DynamicValue.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tavrun {

struct CrashlyticsContext;

/// Small services that every part of the game uses: the time, random numbers, texts and facts about the device.
class Globals {
public:
    /// From a token, such as "%AMOUNT%", to what stands in for it.
    using Tokens = std::map<std::string, std::string>;

    /// How far our clock is ahead of the server's, in milliseconds.
    static inline std::int64_t serverTimeDelta = 0;
    /// Chosen at launch from the frame's height: 0 low, 1 medium, 2 high.
    static inline int deviceResolutionType = 0;
    /// Null until the crash reporter has started.
    static inline CrashlyticsContext* crashlytics_global_context = nullptr;

    Globals() = delete;

    [[nodiscard]] static constexpr bool isDebug() { return false; }
    /// The protocol version that the server is told.
    [[nodiscard]] static constexpr int getClientVersion() { return 6; }
    [[nodiscard]] static std::string getInstallOS();
    [[nodiscard]] static std::string getDeviceResAsString();
    [[nodiscard]] static bool isTablet();

    /// Since the epoch.
    [[nodiscard]] static std::int64_t secondNow();
    [[nodiscard]] static std::int64_t millisecondNow();
    [[nodiscard]] static std::int64_t serverMillisecondNow();

    /// From `min` up to but not including `max`, drawn from the generator that the host seeds.
    [[nodiscard]] static long getRand(long min, long max);
    /// From `min` to `max`, both included, drawn from the system's random source. On the stepped clock, where a
    /// run has to replay, it follows the seed too.
    [[nodiscard]] static int getUniformRand(int min, int max);

    /// Tokens are taken in key order, so what one puts in is searched for the later ones.
    [[nodiscard]] static std::string replaceTokens(std::string_view text, const Tokens& tokens);
    [[nodiscard]] static bool startsWith(std::string_view text, std::string_view prefix);
    /// Empty pieces are kept, except the one after a final separator.
    [[nodiscard]] static DynamicValueList splitString(std::string_view text, char separator);

    [[nodiscard]] static bool checkInValueMap(const DynamicValueMap& map, std::string_view key);
    [[nodiscard]] static bool checkInValueMapWithType(const DynamicValueMap& map, std::string_view key,
                                                      DynamicValue::Type type);

    /// ": 05", "01: 05", "01 : 02: 05" or "1d 01 : 01".
    [[nodiscard]] static std::string formatTimeEasy(std::int64_t seconds);
    /// "1 Day 2 Hrs 3 Mins ", and nothing below a minute.
    [[nodiscard]] static std::string formatTimeSimple(std::int64_t seconds);
    /// "01:05"; the minutes go on past 59.
    [[nodiscard]] static std::string getTimeZeroZeroFormat(float seconds);

    /// Markers around a task, for a profiler to hook.
    static void profileStart(std::string_view /*task*/) {}
    static void profileStop(std::string_view /*task*/) {}
};

} // namespace tavrun
