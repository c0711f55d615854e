#pragma once

#include "Views/Kit/BaseLayer.h"

namespace tavrun {

/// What the main scene shows below the popups, one at a time.
class Page : public BaseLayer {
public:
    /// Called when the page is opened again and the caller wants it afresh.
    virtual void reload() = 0;
};

} // namespace tavrun
