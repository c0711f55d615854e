#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// Asks for one to five stars first: a happy player is sent to the app store, any other to the feedback form. The
/// choice survives between openings.
class RateUsFilterPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"RateUsFilterPopup", "rateus_filter_popup.csb",
                                           "Classes/Views/Popups/RateUsFilterPopup"};
    RateUsFilterPopup() { stubborn = true; }

    [[nodiscard]] static RateUsFilterPopup* createFromCSB() { return loadView<RateUsFilterPopup>(); }

    void initChildren() override;
    void initialize() {}
    void show() override { playEntrance(1); }

    /// 3 for "3starRating"; 0 for a name that is no rating's.
    [[nodiscard]] static int getStarForString(std::string_view name);
    void setStarsEnabled(std::string_view rating, bool on);

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void choose(std::string_view rating);
    void submit();

    engine::Node* clipContent = nullptr;
    engine::Text* headerText = nullptr;
    engine::Text* messageText = nullptr;
    engine::Node* starContent = nullptr;
    int selectedStar = 0;
};

using RateUsFilterPopupReader = ViewReader<RateUsFilterPopup>;

} // namespace tavrun
