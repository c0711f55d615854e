#include "Views/Social/SocialBackdrop.h"

#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ColorLayer.h"

namespace tavrun {
namespace {

constexpr engine::Color kTop{146, 58, 112};
constexpr engine::Color kBottom{74, 25, 100};

} // namespace

void replaceBackdrop(engine::Node* background)
{
    engine::Node* parent = background != nullptr ? background->parent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    auto* gradient = engine::create<engine::GradientLayer>(kTop, kBottom);
    gradient->setSize(engine::stage().visibleSize());
    // Behind every sibling; the parent is a plain layer that draws nothing of its own.
    parent->addChild(gradient, background->zOrder() - 1);
    background->removeFromParent();
}

} // namespace tavrun
