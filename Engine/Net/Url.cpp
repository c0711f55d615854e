/*
 * Splits an address into scheme, host, port and target by cutting pieces off the front of one
 * string view, and escapes text for use inside an address. A part that cannot be read makes the
 * whole parse answer nothing.
 */
#include "Engine/Net/Url.h"

#include <arpa/inet.h>
#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

bool isLetterOrDigit(char letter)
{
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9');
}

std::string inLowerCase(std::string_view text)
{
    std::string lowered(text);
    for (char& letter : lowered) {
        letter = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return lowered;
}

std::optional<std::uint16_t> parsePort(std::string_view digits)
{
    std::uint16_t port = 0;
    // An empty text or 65536 gives a problem, and "80a" stops before the end; none of them counts
    // as a port.
    const auto [end, problem] = std::from_chars(digits.begin(), digits.end(), port);
    return problem == std::errc() && end == digits.end() ? std::optional(port) : std::nullopt;
}

} // namespace

std::optional<Url> Url::parse(std::string_view text)
{
    constexpr std::string_view kSeparator = "://";
    const std::size_t schemeEnd = text.find(kSeparator);
    const auto isBlankOrControl = [](unsigned char byte) { return byte <= ' '; };
    // The predicate takes unsigned bytes, so UTF-8 bytes above 127 do not pass for control
    // characters.
    if (schemeEnd == 0 || schemeEnd == std::string_view::npos || std::ranges::any_of(text, isBlankOrControl)) {
        return std::nullopt;
    }
    Url url{.scheme = inLowerCase(text.substr(0, schemeEnd))};

    text.remove_prefix(schemeEnd + kSeparator.size());
    text = text.substr(0, text.find('#'));
    std::string_view host = text.substr(0, text.find_first_of("/?"));
    text.remove_prefix(host.size());
    url.target = fmt::format("{}{}", text.starts_with('/') ? "" : "/", text);

    // The colons inside a bare "[::1]" start no port, while "[::1]:8080" is cut at its last colon.
    if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos && !host.ends_with(']')) {
        url.port = parsePort(host.substr(colon + 1));
        // A bad port blanks the host, which makes the final check reject the address.
        host = url.port ? host.substr(0, colon) : "";
    }
    if (host.starts_with('[') && host.ends_with(']')) {
        host = host.substr(1, host.size() - 2);
    }
    url.host = inLowerCase(host);
    return host.empty() || host.find('@') != std::string_view::npos ? std::nullopt : std::optional(url);
}

bool Url::isLoopback() const
{
    in_addr address{};
    const bool isNumeric = inet_pton(AF_INET, host.c_str(), &address) == 1;
    return isNumeric ? ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET
                     : host == "localhost" || host == "::1";
}

std::string percentEncode(std::string_view text)
{
    constexpr std::string_view kUnreservedMarks = "-._~";
    std::string encoded;
    for (const char letter : text) {
        if (isLetterOrDigit(letter) || kUnreservedMarks.find(letter) != std::string_view::npos) {
            encoded += letter;
        } else {
            // Without the cast, a byte above 127 could be formatted as a negative number.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(letter));
        }
    }
    return encoded;
}

} // namespace engine
