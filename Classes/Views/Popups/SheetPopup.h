#pragma once

#include "Views/Kit/PopupLayer.h"

namespace tavrun {

/// A popup that slides up from the bottom edge. Its layout is plain nodes without a class, so it finds its children by
/// name and wires its buttons in code.
class SheetPopup : public PopupLayer {
public:
    ~SheetPopup() override;

    void initChildren() final;
    void show() final;
    void hide() final;

protected:
    static constexpr float kSheetHeight = 200;

    /// The layout's name is a literal.
    SheetPopup(std::string_view layout, float entranceSeconds) : layout(layout), entranceSeconds(entranceSeconds) {}

    /// Called with the layout's root, once that is a child of the popup.
    virtual void setUpButtonsAndInitVar(engine::Node* root) = 0;
    /// Has the root's children of these names report to `onButtonClicked`.
    void wireButtons(engine::Node* root, const DynamicValueList& names);

private:
    std::string_view layout;
    float entranceSeconds;
};

} // namespace tavrun
