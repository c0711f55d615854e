#pragma once

#include "Engine/Graphics/Picture.h"
#include "Engine/Scene/Node.h"

#include <vector>

namespace engine {

/// A picture, anchored in its middle. It takes the picture's size; given another, it stretches the picture, or only the
/// middle of one that has slice insets.
class Sprite : public Node {
public:
    explicit Sprite(Picture picture = {});

    /// Null when the frame or the file is missing.
    [[nodiscard]] static Sprite* withFrame(std::string_view frameName);
    [[nodiscard]] static Sprite* withFile(std::string_view fileName);

    /// These answer false, and leave the sprite as it was, when there is no such picture.
    bool setFrame(std::string_view frameName) { return setPicture(Picture::frame(frameName)); }
    bool setFile(std::string_view fileName) { return setPicture(Picture::file(fileName)); }
    bool setPicture(Picture picture);

    [[nodiscard]] const Picture& picture() const { return shown; }

    /// Shows only these quads of the picture, four corners each as shares of its box from the bottom left corner, or
    /// the whole of it when there are none. For a picture that is clear but for a few shapes, as a burst of rays: every
    /// clear pixel of a quad costs as much to blend as any other.
    void setPieces(std::vector<Vec2> shares) { pieces = std::move(shares); }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Picture shown;
    std::vector<Vec2> pieces;
};

} // namespace engine
