#pragma once

#include "Engine/Graphics/Picture.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

/// A widget that shows a picture stretched over its box. It takes the size of its first picture unless it has one.
class Image : public Widget {
public:
    [[nodiscard]] const Picture& picture() const { return shown; }
    /// These answer false, and leave the widget as it was, when there is no such picture.
    bool setFrame(std::string_view frameName) { return setPicture(Picture::frame(frameName)); }
    bool setPicture(Picture picture);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Picture shown;
};

} // namespace engine
