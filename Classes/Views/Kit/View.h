#pragma once

// What the header of a view that is built from a layout needs. Popups/GenericPopup is a small example of one.

#include "Views/Kit/Listening.h"
#include "Views/Kit/MemberBinding.h"
#include "Views/Kit/NodeCallback.h"
#include "Views/Kit/ViewReader.h"

namespace engine {
class Button;
class CheckBox;
class Image;
class LoadingBar;
class ParticleSystem;
class Sprite;
class Text;
} // namespace engine
