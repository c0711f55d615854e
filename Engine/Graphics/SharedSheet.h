#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Graphics/Texture.h"

namespace engine {

/// The texture that texts and plain fills share, so that they batch. It is filled shelf by shelf. When it is full it
/// starts anew, and the texts that are still shown find their places lost and ask again.
class SharedSheet {
public:
    /// Texture coordinates at which the sheet is white.
    static constexpr Vec2 kWhiteSpot{0, 0};
    /// The pixels round a bitmap that its place leaves out, so that filtering never reaches a neighbour.
    static constexpr int kRim = 1;

    struct Place {
        TextureRef texture;
        Rect uv;
        std::weak_ptr<const void> issuer;

        /// The pixels are only on the graphics card, and so also go with the display that the sheet belongs to.
        [[nodiscard]] bool isLost() const { return issuer.expired(); }
    };

    SharedSheet();

    [[nodiscard]] const TextureRef& texture() const { return sheet; }

    /// A bitmap that there is no room for gets a texture of its own.
    [[nodiscard]] Place add(Bitmap bitmap);
    /// To be called before every frame. Answers whether the sheet has started anew.
    [[nodiscard]] bool makeRoom();

private:
    [[nodiscard]] Place placeApart(Bitmap bitmap) const;
    void makeTexture();
    void startAnew();

    TextureRef sheet;
    std::shared_ptr<const void> life;
    int height = 512;
    bool isFull = false;
    /// In frames.
    std::int64_t age = 0;
    struct {
        int x = 0;
        int y = 0;
        int height = 0;
    } shelf;
};

} // namespace engine
