#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// Asks a guest to log in with the social network. Its button works once, and again only after a failed login.
class GuestConnectPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"GuestConnectPopup", "guest_connect_popup.csb",
                                           "Classes/Views/Popups/GuestConnectPopup"};
    [[nodiscard]] static GuestConnectPopup* createFromCSB() { return loadView<GuestConnectPopup>(); }

    void initChildren() override;
    void initialize() {}
    void onEnter() override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    engine::Node* clipContent = nullptr;
    engine::Button* loginButton = nullptr;
};

using GuestConnectPopupReader = ViewReader<GuestConnectPopup>;

} // namespace tavrun
