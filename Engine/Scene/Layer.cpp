/*
 * Gives a new layer the size of the screen, read once at construction, so a later setScreenSize
 * leaves existing layers unchanged.
 */
#include "Engine/Scene/Layer.h"

#include "Engine/Core/Immortal.h"

namespace engine {

namespace {

struct Screen {
    Size size{600, 900};
};

} // namespace

Layer::Layer()
{
    placeByCorner();
    setAnchor(kCenter);
    setSize(screenSize());
}

Size Layer::screenSize()
{
    return immortal<Screen>().size;
}

void Layer::setScreenSize(Size size)
{
    immortal<Screen>().size = size;
}

} // namespace engine
