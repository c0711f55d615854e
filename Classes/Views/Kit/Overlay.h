#pragma once

#include "Engine/Scene/Layer.h"

namespace tavrun {

/// The tinted sheet under one popup, from its opening to its closing. It claims every touch that the popup lets
/// through.
class Overlay final : public engine::Layer {
public:
    void initChildren(engine::Color color, bool swallows, bool closesOnTap);
    /// The colour stays as it is.
    void resetChildren(engine::Color color, bool swallows, bool closesOnTap);
    void addListeners(bool swallows);
    void resetListeners(bool swallows);

    void show() { setVisible(true); }
    /// Leaves the screen at once.
    void hide();

    void onExit() override;

private:
    void onTouchEnded() const;

    bool swallowTouches = false;
    bool closeOnOverlayTap = false;
};

} // namespace tavrun
