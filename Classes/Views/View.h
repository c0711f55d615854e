#pragma once

// What the header of a view that is built from a layout needs. Popups/GenericPopup is a small example of one.

#include "Views/Listening.h"
#include "Views/MemberBinding.h"
#include "Views/NodeCallback.h"
#include "Views/ViewReader.h"

namespace engine {
class Button;
class CheckBox;
class Image;
class LoadingBar;
class ParticleSystem;
class Sprite;
class Text;
} // namespace engine
