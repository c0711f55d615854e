/*
 * Passes an address on to be opened, then shows that same address in a centred label that replaces
 * all earlier children.
 */
#include "Engine/Widgets/WebView.h"

#include "Engine/Host/HostCall.h"
#include "Engine/Widgets/Text.h"

namespace engine {

void WebView::load(std::string_view url)
{
    address = url;
    openAddress(address);

    auto* label = create<Text>();
    label->setStyle({.size = 12, .outlineWidth = 1.5f, .fit = {size().width, 0}});
    label->setLiteral(address);
    label->setPosition(size().center());
    removeAllChildren();
    addChild(label);
}

} // namespace engine
