#pragma once

#include "Engine/Graphics/Picture.h"
#include "Engine/Graphics/Texture.h"

namespace engine {

struct Picture::Source {
    /// The margins that do not stretch, in design units.
    struct Slice {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
    };

    std::string name;
    TextureRef texture;
    /// From the picture's bottom left corner.
    Rect uv{{0, 1}, {1, -1}};
    Size size;
    Slice slice;
    bool opaque = false;
};

/// The frame of that name in the "frames.json" that the search paths lead to, or null.
[[nodiscard]] std::shared_ptr<const Picture::Source> findFrame(std::string_view name);

} // namespace engine
