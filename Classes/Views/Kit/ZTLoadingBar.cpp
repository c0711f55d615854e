/*
 * Resizes a layout's bar pieces to a share of one length that initialise measures once. Because
 * setPercent works from that length and not from the current sizes, repeated calls do not
 * compound.
 */
#include "Views/Kit/ZTLoadingBar.h"

#include "Core/Globals.h"
#include "Engine/Widgets/Text.h"

#include <algorithm>
#include <string>

namespace tavrun {

void ZTLoadingBar::initialise(engine::Node* node, Type type)
{
    orientation = type;
    // Holds the node while it has no parent, so that leaving the old one cannot destroy it before
    // addChild.
    const engine::Ref<engine::Node> adopted = node;
    adopted->removeFromParent(engine::Cleanup::Keep);
    addChild(adopted);
    for (const engine::Ref<engine::Node>& child : adopted->children()) {
        if (!Globals::startsWith(child->name(), "scale9")) {
            continue;
        }
        pieces.push_back(child);
        if (fullLength == 0) {
            fullLength = orientation == Type::Horizontal ? child->size().width : child->size().height;
        }
    }
    label = adopted->child<engine::Text>("percent");
}

void ZTLoadingBar::setPercent(float value)
{
    percent = std::clamp(value, 0.0f, 100.0f);
    const float length = percent / 100 * fullLength;
    for (const engine::Ref<engine::Node>& piece : pieces) {
        const engine::Size size = piece->size();
        piece->setSize(orientation == Type::Horizontal ? engine::Size{length, size.height}
                                                       : engine::Size{size.width, length});
    }
    if (label != nullptr) {
        // The cast drops the fraction, so 99.9 reads "99%" and "100%" appears only when the bar is
        // full.
        label->setLiteral(std::to_string(static_cast<int>(percent)) + "%");
    }
}

} // namespace tavrun
