/*
 * Lets each tile follow the finger by itself. Touch start and movement share one handler, which
 * tests for a hit only while the tile is untouched, so a tile joins a gesture once however long
 * the finger stays on it; the lift makes it ready for the next.
 */
#include "Views/Word/Letter.h"

#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Events/Touch.h"

namespace tavrun {
namespace {

/// The side of the square that takes touches, from the picture's bottom left corner.
constexpr float kHitSide = 40;
constexpr engine::Color kTouchedTint{166, 166, 166};

} // namespace

Letter::Letter()
{
    engine::TouchListener watcher;
    watcher.began = watcher.moved = [this](const engine::Touch& touch) {
        if (!touched) {
            checkOverlap(touch);
        }
    };
    watcher.ended = [this](const engine::Touch&) { onFingerLifted(); };
    addTouchListener(std::move(watcher));
}

std::string Letter::frameFor(std::string_view letter)
{
    return "letter_" + std::string(letter) + ".png";
}

bool Letter::checkOverlap(const engine::Touch& touch)
{
    const engine::Vec2 local = toLocal(touch.location);
    // The borders do not count: x at 0 or 40 misses, while 1 or 39 hits if y is inside too.
    if (local.x <= 0 || local.x >= kHitSide || local.y <= 0 || local.y >= kHitSide) {
        return false;
    }
    touched = true;
    setColor(kTouchedTint);
    publish(Events::NEW_LETTER_TOUCHED, DynamicValueMap{{"x", position().x}, {"y", position().y}, {"letter", name()}});
    return true;
}

void Letter::onFingerLifted()
{
    touched = false;
    setColor(engine::kWhite);
    publish(Events::LETTER_UNTOUCHED);
}

} // namespace tavrun
