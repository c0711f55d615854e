#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// Asks for a rating in the app store. A player who agrees counts as having rated, and is not asked again.
class RateUsPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"RateUsPopup", "rateUsPopup.csb", "Classes/Views/Popups/RateUsPopup"};
    RateUsPopup() { stubborn = true; }

    [[nodiscard]] static RateUsPopup* createFromCSB() { return loadView<RateUsPopup>(); }

    void initialize() {}
    void show() override { playEntrance(1); }

    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;
};

using RateUsPopupReader = ViewReader<RateUsPopup>;

} // namespace tavrun
