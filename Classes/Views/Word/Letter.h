#pragma once

#include "Engine/Scene/Sprite.h"

#include <string>
#include <string_view>

namespace engine {
struct Touch;
}

namespace tavrun {

/// A tile of the letter wheel, named after its letter. It watches every touch by itself: when the finger first reaches
/// it, it turns grey and publishes `Events::NEW_LETTER_TOUCHED` with its "letter", "x" and "y". When any touch ends,
/// every tile, touched or not, publishes `Events::LETTER_UNTOUCHED`.
class Letter final : public engine::Sprite {
public:
    Letter();

    /// The name of the frame that shows the letter's tile.
    [[nodiscard]] static std::string frameFor(std::string_view letter);

    bool initWithLetter(std::string_view letter) { return setFrame(frameFor(letter)); }

    /// Takes the tile into the gesture if the touch is on it, and answers whether it was.
    bool checkOverlap(const engine::Touch& touch);

private:
    void onFingerLifted();

    bool touched = false;
};

} // namespace tavrun
