/*
 * Creates a burst of sprites spread evenly by angle, with random distance and final size. Each
 * star runs its flight, growth and fade as separate parallel actions, so their lengths can be set
 * apart. pointOnCircle() turns angle and distance into the target, relative to the holder.
 */
#include "Views/Word/StarBurst.h"

#include "Core/Globals.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Sprite.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr float kLeadIn = 0.02f;
constexpr std::array<engine::Color, 4> kShades{{{216, 217, 15}, {240, 215, 67}, {255, 215, 134}, engine::kWhite}};

int draw(StarBurst::Chance chance)
{
    return static_cast<int>(Globals::getRand(chance.low, chance.high));
}

} // namespace

void StarBurst::playIn(engine::Node& holder) const
{
    holder.removeAllChildren();
    holder.setVisible(true);

    const int stars = draw(count);
    // `count` must never yield 0, since it divides here. The division drops the remainder: seven
    // stars stand 51 degrees apart, and the last gap is 54.
    const int degreesApart = 360 / stars;
    for (int i = 0; i < stars; ++i) {
        auto* star = engine::create<engine::Sprite>(engine::Picture::frame("star_blur.png"));
        star->setScale(firstScale);
        if (tinted) {
            // The upper bound is exclusive, so the index runs from 0 to 3, and 3 leaves the star
            // white.
            star->setColor(kShades.at(draw({0, kShades.size()})));
        }
        holder.addChild(star);

        const engine::Vec2 target = pointOnCircle(draw(distance), i * degreesApart);
        const float lastScale = static_cast<float>(draw(lastScaleInTenths)) / 10;
        star->run(sequence({delay(kLeadIn), moveTo(flightSeconds, target, Ease::BackOut)}));
        star->run(sequence({delay(flightSeconds / 6), fadeOut(fadeSeconds)}));
        star->run(sequence({delay(kLeadIn), scaleTo(flightSeconds / 2, lastScale)}));
    }
}

// Sine gives x and cosine gives y, so 0 degrees points up and 90 points right.
engine::Vec2 pointOnCircle(double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    return {static_cast<float>(radius * std::sin(radians)), static_cast<float>(radius * std::cos(radians))};
}

} // namespace tavrun
