#pragma once

#include "Engine/Runtime/Display.h"

namespace support {

/// The stage's picture as it is now, at its frame size.
[[nodiscard]] inline engine::Bitmap screenshot()
{
    // A scaled text takes a few frames to be set at the size it is shown.
    for (int frame = 0; frame < 3; ++frame) {
        (void)engine::Display::photograph();
    }
    return engine::Display::photograph();
}

/// Saves that picture as a PNG file.
inline bool screenshot(const std::string& path)
{
    return screenshot().savePng(path);
}

} // namespace support
