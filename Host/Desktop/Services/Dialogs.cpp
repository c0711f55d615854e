/*
 * Shows questions on the stage's overlay and keeps them in a list, the newest at the back. Buttons
 * and the back key both end in `answer`, which takes the dialog off the list and the screen before
 * it runs the chosen action; `close` removes dialogs without running one.
 */
#include "Host/Desktop/Services/Dialogs.h"

#include "Engine/Animation/Actions.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Text.h"

#include <algorithm>

namespace tavrun::desktop {
namespace {

constexpr float kEntranceSeconds = 0.2f;
constexpr float kEntranceScale = 0.85f;
constexpr engine::Color kPressedTint{210, 210, 210};

} // namespace

Dialogs::~Dialogs()
{
    // The filter holds a pointer to this object, and the overlay still holds the nodes, so both
    // have to be let go here.
    engine::stage().setKeyFilter({});
    for (const Open& each : open) {
        each.node->removeFromParent();
    }
}

void Dialogs::show(Dialog dialog)
{
    engine::Node* node = engine::layouts::load("hostDialog.csb");
    if (node == nullptr) {
        // The loader has said why. The game must not wait for an answer for ever.
        dialog.cancel.action();
        return;
    }
    node->setName(dialog.name);
    node->find<engine::Text>("dialogTitle")->setText(dialog.title);
    node->find<engine::Text>("dialogMessage")->setText(dialog.message);
    node->find<engine::Text>("dialogDetail")->setLiteral(dialog.detail);
    wireButton(node, "confirmBtn", dialog.confirm.label, &Dialog::confirm);
    wireButton(node, "cancelBtn", dialog.cancel.label, &Dialog::cancel);

    engine::stage().overlay().addChild(node);
    // Each call replaces the filter with an equal one. It stays set after the last dialog has
    // gone; `takeKey` then returns false and the back key is left unclaimed.
    engine::stage().setKeyFilter([this](engine::Key key) { return key == engine::Key::Back && takeKey(); });
    open.push_back({node, std::move(dialog)});

    engine::Node* panel = node->find("dialogPanel");
    panel->setScale(kEntranceScale);
    panel->run(engine::actions::scaleTo(kEntranceSeconds, 1.0f, engine::Ease::BackOut));
}

void Dialogs::close(std::string_view name)
{
    std::erase_if(open, [name](const Open& each) {
        const bool closes = each.dialog.name == name;
        if (closes) {
            each.node->removeFromParent();
        }
        return closes;
    });
}

void Dialogs::wireButton(engine::Node* node, std::string_view buttonName, const std::string& label, Answer choice)
{
    auto* button = node->find<engine::Widget>(buttonName);
    button->find<engine::Text>("caption")->setText(label);
    button->setTouchHandler([this, node, choice](engine::Widget* sender, engine::TouchPhase phase) {
        // Only a touch that ends on the button answers. Any phase other than these two gives the
        // button its plain colour back.
        const bool held = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
        sender->setColor(held ? kPressedTint : engine::kWhite);
        if (phase == engine::TouchPhase::Ended) {
            answer(node, choice);
        }
    });
}

void Dialogs::answer(const engine::Node* node, Answer choice)
{
    // A dialog that was already answered or closed is no longer in the list, so its action cannot
    // run a second time.
    const auto found = std::ranges::find(open, node, [](const Open& each) { return each.node.get(); });
    if (found == open.end()) {
        return;
    }
    // Moved out first, because the action may show or close dialogs and so change the list. The
    // local copy also keeps the node alive while its own button's touch handler is still running.
    const Open answered = std::move(*found);
    open.erase(found);
    answered.node->removeFromParent();
    (answered.dialog.*choice).action();
}

bool Dialogs::takeKey()
{
    if (open.empty()) {
        return false;
    }
    answer(open.back().node, &Dialog::cancel);
    return true;
}

} // namespace tavrun::desktop
