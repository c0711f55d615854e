#pragma once

#include "Engine/Graphics/Bitmap.h"

#include <string_view>

namespace engine {

/// Shapes single lines of UTF-8 in one font file, and the scripts that it lacks in the faces that have them. Lengths
/// are in pixels.
class Typeface {
public:
    /// A name that is no file stands for the system's font. So does a damaged file, which is logged once.
    explicit Typeface(std::string_view fontName);

    [[nodiscard]] int width(std::string_view line, int size) const;

    struct Pen {
        int size = 0;
        /// How far the letters are thickened on every side.
        int outline = 0;
        Color color;
    };
    void paint(Bitmap& target, std::string_view line, int left, int baseline, const Pen& pen) const;

private:
    std::string path;
};

} // namespace engine
