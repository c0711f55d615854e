#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The standard alphabet, padded with "=", on one line.
[[nodiscard]] std::string encodeBase64(std::string_view bytes);
/// The same onto the end of `text`, which keeps its room for the next: a server writes thousands of frames a second.
void appendBase64(std::string& text, std::string_view bytes);
[[nodiscard]] constexpr std::size_t base64Size(std::size_t byteCount)
{
    return (byteCount + 2) / 3 * 4;
}

/// Nothing unless the whole text is in the form that `encodeBase64` writes.
[[nodiscard]] std::optional<std::string> decodeBase64(std::string_view text);
/// The same into `bytes`, whose room is kept; false, with `bytes` left in no particular state, where that has nothing.
[[nodiscard]] bool decodeBase64(std::string_view text, std::string& bytes);

} // namespace engine
