#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

class Reward;

/// Tells the player what a purchase or a gift brought. It credits that as it opens, so that nothing is lost if the app
/// ends before the popup is closed.
class PaymentDonePopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr PopupConfig kPolicy = PopupPolicy::kDark;
    static constexpr ViewDeclaration kView{"PaymentDonePopup", "payment_popup.csb",
                                           "Classes/Views/Popups/PaymentDonePopup"};
    PaymentDonePopup() { stubborn = true; }

    [[nodiscard]] static PaymentDonePopup* createFromCSB() { return loadView<PaymentDonePopup>(); }

    void initChildren() override;
    /// The reward may be null, and is not kept.
    void initialize(std::string_view header, std::string_view message, const Reward* reward);
    /// Only the coins come and go; the other pictures stay as the layout has them.
    void showNode(std::string_view kind);

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void credit(const Reward& reward);
    void hideComplete() override;

    engine::Node* clipContent = nullptr;
    engine::Text* paymentMessage = nullptr;
    engine::Text* headerText = nullptr;
    engine::Node* coinNode = nullptr;
    engine::Node* gemNode = nullptr;
    engine::Node* bothNode = nullptr;
    engine::Node* boxNode = nullptr;
    engine::Node* boosterNode = nullptr;
    bool hasBoosterToAnnounce = false;
};

using PaymentDonePopupReader = ViewReader<PaymentDonePopup>;

} // namespace tavrun
