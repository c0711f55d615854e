#pragma once

#include "Engine/Scene/Layer.h"
#include "Views/Kit/CustomButtonEvent.h"
#include "Views/Kit/Listening.h"

namespace engine {
class Widget;
}

namespace tavrun {

/// A view as large as the screen: a page, a popup or a bar laid over a page.
class BaseLayer : public Listening<engine::Layer> {
public:
    /// The one-time set-up, called by the owner once the layout's members are bound.
    virtual void initChildren() = 0;
    virtual void onButtonClicked(engine::Widget* button, CustomButtonEvent event) = 0;

    /// A stubborn page is never cached; a stubborn popup stays open on a tap beside it and on the back key.
    [[nodiscard]] bool isStubborn() const { return stubborn; }

protected:
    bool stubborn = false;
};

} // namespace tavrun
