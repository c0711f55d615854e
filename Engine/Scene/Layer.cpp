#include "Engine/Scene/Layer.h"

#include "Engine/Runtime/Stage.h"

namespace engine {

Layer::Layer()
{
    placeByCorner();
    setAnchor(kCenter);
    setSize(stage().visibleSize());
}

} // namespace engine
