#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Graphics/Texture.h"

namespace engine {

/// The texture that texts and plain fills share, so that they batch. It is filled shelf by shelf. When it is full an
/// empty one takes its place, and the texts that are still shown find theirs lost and ask again.
class SharedSheet {
public:
    /// Texture coordinates at which every sheet is white.
    static constexpr Vec2 kWhiteSpot{0, 0};

    struct Place {
        /// For a bitmap that the sheet has no room for.
        TextureRef ownTexture;
        Rect uv;
        std::weak_ptr<const void> sheet;

        /// The pixels are only on the graphics card, and so also go with the display that the sheet belongs to.
        [[nodiscard]] bool isLost() const { return !ownTexture && sheet.expired(); }
    };

    SharedSheet() { startAnew(); }

    [[nodiscard]] const TextureRef& texture() const { return sheet; }
    [[nodiscard]] const TextureRef& textureOf(const Place& place) const
    {
        return place.ownTexture ? place.ownTexture : sheet;
    }

    /// Finds room for a bitmap whose edge is transparent.
    [[nodiscard]] Place add(Bitmap bitmap);
    void beginFrame() { ++age; }

private:
    void startAnew();

    TextureRef sheet;
    std::shared_ptr<const void> life;
    int height = 512;
    /// In frames.
    std::int64_t age = 0;
    struct {
        int x = 0;
        int y = 0;
        int height = 0;
    } shelf;
};

} // namespace engine
