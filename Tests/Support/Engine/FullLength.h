#pragma once

#include <cstdlib>
#include <string_view>

namespace support {

/// Whether the long tests run at their full length, as under `./test --full`, or only a short slice of it.
[[nodiscard]] inline bool isFullLength()
{
    const char* setting = std::getenv("TAVRUN_FULL_LENGTH");
    return setting != nullptr && std::string_view(setting) == "1";
}

} // namespace support
