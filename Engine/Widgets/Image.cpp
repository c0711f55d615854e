/*
 * Ignores an empty picture, and lets a new one set the widget's size only while that is still the
 * default.
 */
#include "Engine/Widgets/Image.h"

namespace engine {

bool Image::setPicture(Picture picture)
{
    if (!picture) {
        return false;
    }
    shown = std::move(picture);
    if (size() == Size{}) {
        setSize(shown.size());
    }
    return true;
}

void Image::draw(Renderer& renderer, const DrawState& state)
{
    shown.draw(renderer, state, {{}, size()});
}

} // namespace engine
