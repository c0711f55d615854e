/*
 * Loads a sheet's layout, hands its root to the subclass for wiring, and moves the sheet in and
 * out by its fixed height.
 */
#include "Views/Popups/SheetPopup.h"

#include "Engine/Animation/Actions.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr float kExitSeconds = 0.1f;

} // namespace

// The button listeners are bound to this popup's address, so they have to go with it.
SheetPopup::~SheetPopup()
{
    if (ViewUtils* registry = ViewUtils::existing()) {
        registry->removeAllListenerByTarget(this);
    }
}

void SheetPopup::initChildren()
{
    if (engine::Node* root = engine::layouts::load(layout)) {
        addChild(root);
        setUpButtonsAndInitVar(root);
    }
}

void SheetPopup::wireButtons(engine::Node* root, const DynamicValueList& names)
{
    ViewUtils::addListenerToButtons(root, names, std::bind_front(&SheetPopup::onButtonClicked, this), this);
}

void SheetPopup::show()
{
    stopAllActions();
    setVisible(true);
    setPosition({0, -kSheetHeight});
    run(moveTo(entranceSeconds, {0, 0}, Ease::BackOut));
}

// hideComplete runs only once the slide down has ended.
void SheetPopup::hide()
{
    run(sequence({moveTo(kExitSeconds, {0, -kSheetHeight}), call([this] { hideComplete(); })}));
}

} // namespace tavrun
