/*
 * Draws a round picture through ViewUtils, then puts the game's own avatar frame in its place when
 * the id names one.
 */
#include "Views/Social/PlayerPicture.h"

#include "Engine/Graphics/Picture.h"
#include "Engine/Scene/Sprite.h"
#include "Views/Kit/ViewUtils.h"

#include <string>

namespace tavrun {

void showPlayerPicture(engine::Node* holder, std::string_view id, float radius, bool isAddress)
{
    ViewUtils::setImageInsideCircle(holder, id, radius, isAddress);
    const std::string avatar = std::string(id) + ".png";
    if (isAddress || holder == nullptr || holder->parent() == nullptr || id.empty()
        || !engine::Picture::hasFrame(avatar)) {
        return;
    }
    const engine::Node* clipper = holder->parent()->child(holder->name() + "clipper");
    if (clipper == nullptr || clipper->children().empty()) {
        return;
    }
    if (auto* picture = dynamic_cast<engine::Sprite*>(clipper->children().front().get())) {
        picture->setFrame(avatar);
        if (picture->size().height > 0) {
            // The height is fitted to the circle's diameter: with radius 22 and a frame 88 high,
            // the scale is 44 / 88 = 0.5.
            picture->setScale(2 * radius / picture->size().height);
        }
    }
}

} // namespace tavrun
