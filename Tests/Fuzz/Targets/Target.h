#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace tavrun::fuzz {

/// A part of the system that reads what others write. It is set up once and then fed any number of scripts; a broken
/// promise is a GoogleTest failure, inside a test or not. A process has one at a time.
class Target {
public:
    virtual ~Target() = default;
    virtual void feed(std::string_view script) = 0;
};

[[nodiscard]] std::unique_ptr<Target> makeFrameTarget();
[[nodiscard]] std::unique_ptr<Target> makeRouterTarget();
[[nodiscard]] std::unique_ptr<Target> makeListenerTarget();
[[nodiscard]] std::unique_ptr<Target> makeArchiveTarget();
[[nodiscard]] std::unique_ptr<Target> makeGameRouteTarget();
[[nodiscard]] std::unique_ptr<Target> makeSavedMatchTarget();
[[nodiscard]] std::unique_ptr<Target> makeLayoutTarget();

struct NamedTarget {
    /// Also the name of its folder of seeds.
    std::string_view name;
    std::unique_ptr<Target> (*make)();
};

inline constexpr std::array kTargets{
    NamedTarget{"frame", makeFrameTarget},
    NamedTarget{"router", makeRouterTarget},
    // The same, on the game route: matches at the server's tables.
    NamedTarget{"table", makeRouterTarget},
    NamedTarget{"listener", makeListenerTarget},
    NamedTarget{"archive", makeArchiveTarget},
    NamedTarget{"match", makeGameRouteTarget},
    NamedTarget{"saved", makeSavedMatchTarget},
    NamedTarget{"layout", makeLayoutTarget},
};

} // namespace tavrun::fuzz
