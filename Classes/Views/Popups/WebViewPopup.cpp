/*
 * Builds a web view with a frame behind it for each opening, and removes both on closing.
 */
#include "Views/Popups/WebViewPopup.h"

#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/WebView.h"

namespace tavrun {
namespace {

constexpr engine::Size kMargins{40, 80};
constexpr float kFrameRoom = 40;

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

    auto* frame = engine::create<engine::Sprite>(engine::Picture::frame("panel.png"));
    // On a screen of 800 by 600 the web view takes 760 by 520 and the frame 800 by 560. As a
    // child, the frame is placed in the web view's own coordinates and leaves the scene with it.
    frame->setSize({webView->size().width + kFrameRoom, webView->size().height + kFrameRoom});
    frame->setPosition(webView->size().center());
    webView->addChild(frame, -1);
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
