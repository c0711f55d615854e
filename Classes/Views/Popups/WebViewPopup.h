#pragma once

#include "Views/Kit/PopupLayer.h"

namespace engine {
class WebView;
}

namespace tavrun {

/// A web page over nearly the whole screen. It has no buttons: a tap on the margin, or the back key, closes it.
class WebViewPopup final : public PopupLayer {
public:
    static constexpr PopupConfig kPolicy = PopupPolicy::kExclusive;
    void initChildren() override {}
    /// Each opening gets a fresh web view.
    void initialize(std::string_view url);

    void show() override { setVisible(true); }
    void hide() override;
    void onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/) override {}

private:
    void dropWebView();

    engine::WebView* webView = nullptr;
};

} // namespace tavrun
