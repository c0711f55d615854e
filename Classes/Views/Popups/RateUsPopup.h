#pragma once

#include "Views/PopupLayer.h"
#include "Views/View.h"

namespace tavrun {

/// Asks for a rating in the app store. A player who agrees counts as having rated, and is not asked again.
class RateUsPopup final : public PopupLayer, public NodeCallback {
public:
    RateUsPopup() { stubborn = true; }

    [[nodiscard]] static RateUsPopup* createFromCSB() { return loadView<RateUsPopup>("rateUsPopup.csb"); }

    void initialize() {}
    void show() override { playEntrance(1); }

    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;
};

using RateUsPopupReader = ViewReader<RateUsPopup>;

} // namespace tavrun
