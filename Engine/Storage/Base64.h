#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The standard alphabet, padded with "=", on one line.
[[nodiscard]] std::string encodeBase64(std::string_view bytes);

/// Nothing unless the whole text is in the form that `encodeBase64` writes.
[[nodiscard]] std::optional<std::string> decodeBase64(std::string_view text);

} // namespace engine
