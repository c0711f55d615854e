/*
 * Keeps the one host that the game runs in and passes calls on to it. The helpers for addresses,
 * language and vibration go through askHost or tellHost, which derive the JNI signature from the
 * C++ types, and give a plain default or do nothing when the host has no answer.
 */
#include "Engine/Host/HostCall.h"

#include "Engine/Core/Log.h"

#include <chrono>

namespace engine {

namespace {

Host* currentHost = nullptr;

std::string_view typeCode(const HostValue& value)
{
    // In the order of HostValue's alternatives, as index() picks the code: a string and an int
    // with a void result give "(Ljava/lang/String;I)V".
    constexpr std::array<std::string_view, std::variant_size_v<HostValue>> kCodes{"V", "Z", "I", "Ljava/lang/String;"};
    return kCodes[value.index()];
}

} // namespace

void setHost(Host* host)
{
    currentHost = host;
}

Host* host()
{
    return currentHost;
}

std::optional<HostValue> callHost(const HostCall& call)
{
    if (currentHost == nullptr) {
        return std::nullopt;
    }
    std::optional<HostValue> result = currentHost->call(call);
    if (!result) {
        log::error("the host has no method {}.{}{}", call.className, call.method, call.signature);
    }
    return result;
}

std::string hostSignature(std::span<const HostValue> arguments, const HostValue& result)
{
    std::string signature = "(";
    for (const HostValue& argument : arguments) {
        signature += typeCode(argument);
    }
    return signature.append(")").append(typeCode(result));
}

Platform targetPlatform()
{
    return currentHost != nullptr ? currentHost->platform() : Platform::Unknown;
}

bool openAddress(std::string_view address)
{
    return askHost<bool>(kEngineSupportClass, "openAddress", address).value_or(false);
}

std::string deviceLanguageCode()
{
    return askHost<std::string>(kEngineSupportClass, "getCurrentLanguage").value_or("");
}

void vibrate(float seconds)
{
    // Rounds to the nearest millisecond, where a plain cast would cut: 0.0296 seconds become 30,
    // not 29.
    const auto length = std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<float>(seconds));
    tellHost(kEngineSupportClass, "vibrate", static_cast<int>(length.count()));
}

} // namespace engine
