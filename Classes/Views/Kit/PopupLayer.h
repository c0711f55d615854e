#pragma once

#include "Views/Kit/BaseLayer.h"
#include "Views/Kit/PopupConfig.h"

namespace tavrun {

/// A popup. The popup controller builds it once, keeps it hidden and detached between openings, and alone calls `show`
/// and `hide`. Those play the standard entrance and exit; a popup that differs overrides them, or one of their ends.
class PopupLayer : public BaseLayer {
public:
    /// Centres the popup and fits it to the screen.
    void initChildren() override;

    virtual void show() { playEntrance(popupScale); }
    virtual void hide() { playExit(1); }

    /// Shrinks the popup on a screen that is shorter, for its width, than the design.
    virtual void responsiveUI();

    /// The scale at which the popup stands once it is open.
    [[nodiscard]] float getPopupScale() const { return popupScale; }
    void setPopupScale(float scale) { popupScale = scale; }

protected:
    /// Springs up from nothing to `scale`, then calls `showComplete`.
    void playEntrance(float scale);
    /// Swells a little beyond `scale` and shrinks a little below it while it fades, then calls `hideComplete`.
    void playExit(float scale);

    virtual void showComplete() {}
    /// Hides and detaches the popup, ready for its next opening. Overrides call it.
    virtual void hideComplete();

    /// Takes this popup off the stack.
    void close();

private:
    float popupScale = 1;
};

} // namespace tavrun
