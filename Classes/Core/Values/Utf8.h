#pragma once

#include <string_view>

namespace tavrun {

/// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. Text from outside that fails is never kept,
/// since a strict parser would refuse every later message that carries it.
[[nodiscard]] bool isUtf8(std::string_view text);

} // namespace tavrun
