#pragma once

#include "Engine/Graphics/Picture.h"
#include "Engine/Scene/Node.h"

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

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Picture shown;
};

} // namespace engine
