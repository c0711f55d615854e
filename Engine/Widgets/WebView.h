#pragma once

#include "Engine/Widgets/Widget.h"

namespace engine {

/// The place of a web page. The engine carries no browser, so the page opens in the system's, and the widget shows
/// where the player was sent.
class WebView : public Widget {
public:
    void load(std::string_view url);
    [[nodiscard]] const std::string& url() const { return address; }

private:
    std::string address;
};

} // namespace engine
