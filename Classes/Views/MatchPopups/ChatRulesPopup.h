#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// What the match chat allows, and what happens to a player who abuses it. The rules are the layout's own text.
class ChatRulesPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"ChatRulesPopup", "abuse_protect_popup.csb",
                                           "Classes/Views/Popups/ChatRulesPopup"};

    [[nodiscard]] static ChatRulesPopup* createFromCSB();

    void initChildren() override;
    void initialize() {}

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    engine::Node* clipContent = nullptr;
};

using ChatRulesPopupReader = ViewReader<ChatRulesPopup>;

} // namespace tavrun
