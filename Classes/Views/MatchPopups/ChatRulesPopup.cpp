/*
 * Shows the fixed chat rules sheet. Its text comes from the layout, so the code only binds the
 * content, applies the common popup design and closes on "closePopupBtn"; other buttons do
 * nothing.
 */
#include "Views/MatchPopups/ChatRulesPopup.h"

#include "Engine/Widgets/Widget.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {

ChatRulesPopup* ChatRulesPopup::createFromCSB()
{
    return loadView<ChatRulesPopup>();
}

bool ChatRulesPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("clipContent", clipContent);
}

void ChatRulesPopup::initChildren()
{
    ViewUtils::formPopupDesign(clipContent);
    PopupLayer::initChildren();
}

void ChatRulesPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "closePopupBtn") {
        close();
    }
}

} // namespace tavrun
