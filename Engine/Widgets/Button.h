#pragma once

#include "Engine/Widgets/Image.h"

namespace engine {

/// An image that is touchable from the start. Its caption or icon is a child; it may do without a picture of its own.
class Button : public Image {
public:
    Button() { setTouchable(true); }
};

} // namespace engine
