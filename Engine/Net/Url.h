#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The parts of an address of the form scheme://host[:port][/path][?query].
struct Url {
    /// Nothing when the text is not such an address.
    [[nodiscard]] static std::optional<Url> parse(std::string_view text);

    /// Whether the host is this machine's loopback interface.
    [[nodiscard]] bool isLoopback() const;

    /// In lower case.
    std::string scheme;
    /// An IPv6 address comes without its brackets.
    std::string host;
    /// Nothing when the address names none.
    std::optional<std::uint16_t> port;
    /// The path and the query; at least "/".
    std::string target;
};

/// Writes every byte but letters, digits and "-._~" as %XX, so that the text can stand in any part of an address.
[[nodiscard]] std::string percentEncode(std::string_view text);

} // namespace engine
