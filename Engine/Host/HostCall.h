#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// An argument or result of a host method: void, boolean, int or String (as UTF-8).
using HostValue = std::variant<std::monostate, bool, int, std::string>;

/// One call of a static method of the host, named as JNI names it.
struct HostCall {
    /// With its package, such as "com/example/Store".
    std::string_view className;
    std::string_view method;
    /// Such as "(Ljava/lang/String;I)V".
    std::string_view signature;
    std::span<const HostValue> arguments;
};

enum class Platform { Unknown, Android, IPhone, IPad, Mac, WindowsRuntime, WindowsPhone };

/// The program that the game runs in. A host never calls back into the game from inside a call: its answers to come
/// arrive on a later frame, on the main thread.
class Host {
public:
    virtual ~Host() = default;

    /// The method's result, or nothing when there is no such method.
    virtual std::optional<HostValue> call(const HostCall& call) = 0;

    [[nodiscard]] virtual Platform platform() const { return Platform::Android; }
};

/// The host is not owned, and must be replaced or unset (null) before it is destroyed. Without one, every method is
/// missing.
void setHost(Host* host);
[[nodiscard]] Host* host();

/// The method's result, or nothing when there is no such method. A host that lacks the method is logged as an error.
std::optional<HostValue> callHost(const HostCall& call);

/// The JNI signature of a method that takes these arguments and answers in the type of `result`.
[[nodiscard]] std::string hostSignature(std::span<const HostValue> arguments, const HostValue& result);

namespace detail {

template <typename Argument>
[[nodiscard]] HostValue toHostValue(const Argument& argument)
{
    if constexpr (std::is_convertible_v<Argument, std::string_view>) {
        return std::string(argument);
    } else {
        return argument;
    }
}

} // namespace detail

/// Calls a method that answers a bool, an int or a string; its signature follows from the types. Nothing when there is
/// no such method.
template <typename Result, typename... Arguments>
[[nodiscard]] std::optional<Result> askHost(std::string_view className, std::string_view method,
                                            const Arguments&... arguments)
{
    const std::array<HostValue, sizeof...(Arguments)> values{detail::toHostValue(arguments)...};
    const std::optional<HostValue> answer = callHost({className, method, hostSignature(values, Result{}), values});
    const Result* result = answer ? std::get_if<Result>(&*answer) : nullptr;
    return result != nullptr ? std::optional(*result) : std::nullopt;
}

/// Calls a void method. False when there is no such method.
template <typename... Arguments>
bool tellHost(std::string_view className, std::string_view method, const Arguments&... arguments)
{
    return askHost<std::monostate>(className, method, arguments...).has_value();
}

/// The host class that serves the engine's own needs, below.
inline constexpr std::string_view kEngineSupportClass = "engine/EngineSupport";

[[nodiscard]] Platform targetPlatform();

/// Opens the address in the system's browser or store: `boolean openAddress(String)`.
bool openAddress(std::string_view address);

/// The device's language as a code such as "en", or "": `String getCurrentLanguage()`.
[[nodiscard]] std::string deviceLanguageCode();

/// `void vibrate(int milliseconds)`.
void vibrate(float seconds);

} // namespace engine
