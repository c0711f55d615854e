/*
 * Looks nodes up the way a scenario names them and reads what they show. A search walks the
 * running scene and then the overlay in drawing order, and reverses the result so that the
 * frontmost node leads. The pointers returned are borrowed from the stage.
 */
#include "Tools/Drive/Screen.h"

#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

#include <algorithm>

namespace tavrun::drive::screen {
namespace {

bool isOpenToView(const engine::Node& node)
{
    return node.isVisible() && node.opacity() > 0 && node.scaleX() != 0 && node.scaleY() != 0;
}

/// In drawing order.
void collect(engine::Node& node, std::string_view path, std::vector<engine::Node*>& found)
{
    if (!isOpenToView(node)) {
        // Hiding a node hides its whole branch, so nothing below it is searched.
        return;
    }
    const std::string_view step = path.substr(0, path.find('/'));
    const bool matches = node.name() == step || node.customProperty() == step;
    // Only the node at the end of the path needs its centre inside the frame.
    if (matches && step == path && engine::Rect{{}, engine::stage().visibleSize()}.contains(centreOf(node))) {
        found.push_back(&node);
    }
    // A match uses up one step; otherwise the path goes down unchanged. So "option2/buyBtn" also
    // finds a buyBtn several levels below option2.
    const std::string_view below = matches && step != path ? path.substr(step.size() + 1) : path;
    for (const engine::Ref<engine::Node>& child : node.children()) {
        collect(*child, below, found);
    }
}

} // namespace

std::vector<engine::Node*> findAll(std::string_view path)
{
    std::vector<engine::Node*> found;
    if (engine::Scene* scene = engine::stage().runningScene()) {
        collect(*scene, path, found);
    }
    collect(engine::stage().overlay(), path, found);
    std::ranges::reverse(found);
    return found;
}

engine::Node* find(std::string_view path)
{
    const std::vector<engine::Node*> found = findAll(path);
    return found.empty() ? nullptr : found.front();
}

engine::Vec2 centreOf(const engine::Node& node)
{
    return node.toWorld(node.size().center());
}

std::vector<std::string> textsOf(const engine::Node& node)
{
    // A field answers with its own text alone, without the nodes below it.
    if (const auto* field = dynamic_cast<const engine::TextField*>(&node)) {
        return {field->text()};
    }
    std::vector<std::string> texts;
    if (const auto* label = dynamic_cast<const engine::Text*>(&node)) {
        texts.push_back(label->text());
    }
    for (const engine::Ref<engine::Node>& child : node.children()) {
        if (isOpenToView(*child)) {
            std::ranges::move(textsOf(*child), std::back_inserter(texts));
        }
    }
    return texts;
}

std::string pathOf(const engine::Node& node)
{
    const std::string own = node.name().empty() ? "(unnamed)" : node.name();
    // Leaves out the root: a button in a panel of the scene gives "panel/button".
    const bool hasNamedWay = node.parent() != nullptr && node.parent()->parent() != nullptr;
    return hasNamedWay ? pathOf(*node.parent()) + "/" + own : own;
}

} // namespace tavrun::drive::screen
