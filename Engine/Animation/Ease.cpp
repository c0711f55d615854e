#include "Engine/Animation/Ease.h"

namespace engine {

namespace {

/// Swings about a tenth of the way backwards before it sets off.
float backIn(float t)
{
    constexpr float kOvershoot = 1.70158f;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

/// A fall and three rebounds, each half as long as the one before.
float bounceOut(float t)
{
    const float time = t * 2.75f;
    if (time < 1) {
        return time * time;
    }
    float start = 1;
    float length = 1;
    while (time > start + length && length > 0.25f) {
        start += length;
        length /= 2;
    }
    return 1 - (time - start) * (start + length - time);
}

} // namespace

float eased(Ease ease, float t)
{
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    switch (ease) {
    case Ease::Linear:
        break;
    case Ease::In:
        return t * t;
    case Ease::Out:
        return t * (2 - t);
    case Ease::InOut:
        return t * t * (3 - 2 * t);
    case Ease::BackIn:
        return backIn(t);
    case Ease::BackOut:
        return 1 - backIn(1 - t);
    case Ease::BounceOut:
        return bounceOut(t);
    }
    return t;
}

} // namespace engine
