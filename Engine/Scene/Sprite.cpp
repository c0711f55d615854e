/*
 * Draws one picture over the node's box, whole or as a list of quads, and turns down an empty
 * picture both when a sprite is made and when its picture is changed.
 */
#include "Engine/Scene/Sprite.h"

namespace engine {

namespace {

Sprite* spriteOf(Picture picture)
{
    return picture ? create<Sprite>(std::move(picture)) : nullptr;
}

} // namespace

Sprite::Sprite(Picture picture)
{
    setAnchor(kCenter);
    setPicture(std::move(picture));
}

Sprite* Sprite::withFrame(std::string_view frameName)
{
    return spriteOf(Picture::frame(frameName));
}

Sprite* Sprite::withFile(std::string_view fileName)
{
    return spriteOf(Picture::file(fileName));
}

bool Sprite::setPicture(Picture picture)
{
    if (!picture) {
        return false;
    }
    shown = std::move(picture);
    // Undoes any stretching; the pieces stay, being shares of the box.
    setSize(shown.size());
    return true;
}

void Sprite::draw(Renderer& renderer, const DrawState& state)
{
    if (pieces.empty()) {
        shown.draw(renderer, state, {{}, size()});
    } else {
        shown.drawPieces(renderer, state, {{}, size()}, pieces);
    }
}

} // namespace engine
