#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Graphics/Texture.h"

namespace engine {

/// The texture that texts and plain fills share, so that they batch. It is filled shelf by shelf; when it is full a
/// new one takes its place, and the old one lasts as long as a text on it does.
class SharedSheet {
public:
    static constexpr int kSide = 1024;
    /// Texture coordinates at which every sheet is white.
    static constexpr Vec2 kWhiteSpot{1.0f / kSide, 1.0f / kSide};

    struct Place {
        TextureRef texture;
        Rect uv;
        std::weak_ptr<const void> issuer;

        /// The pixels are only on the graphics card, and so go with the display that the sheet belongs to.
        [[nodiscard]] bool isLost() const { return issuer.expired(); }
    };

    SharedSheet() { startAnew(); }

    [[nodiscard]] const TextureRef& texture() const { return sheet; }

    /// Finds room for a bitmap whose edge is transparent. A very large one gets a texture of its own.
    [[nodiscard]] Place add(Bitmap bitmap);

private:
    void startAnew();

    TextureRef sheet;
    std::shared_ptr<const void> life = std::make_shared<char>();
    struct {
        int x = 0;
        int y = 0;
        int height = 0;
    } shelf;
};

} // namespace engine
