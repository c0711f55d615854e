#include "Views/Popups/WebViewPopup.h"

#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/WebView.h"

namespace tavrun {
namespace {

constexpr engine::Size kMargins{40, 80};

} // namespace

void WebViewPopup::initialize(std::string_view url)
{
    dropWebView();
    const engine::Size screen = engine::stage().visibleSize();
    webView = engine::create<engine::WebView>();
    webView->setPosition(screen.center());
    webView->setSize({screen.width - kMargins.width, screen.height - kMargins.height});
    addChild(webView);
    webView->load(url);
}

void WebViewPopup::hide()
{
    dropWebView();
    hideComplete();
}

void WebViewPopup::dropWebView()
{
    if (webView != nullptr) {
        std::exchange(webView, nullptr)->removeFromParent();
    }
}

} // namespace tavrun
