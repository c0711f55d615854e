#pragma once

#include "Engine/Core/Clock.h"
#include "Engine/Core/Pollable.h"
#include "Engine/Scene/Node.h"

namespace tavrun::desktop {

/// A short message at the foot of the screen, above everything else, that takes no touches and fades by itself. It
/// keeps time by the clock, since a full reload cancels every timer.
class NoticeBar final : public engine::Pollable {
public:
    ~NoticeBar() override { hide(); }

    /// Takes the place of the notice that is showing. The detail, such as an address, is shown as it is.
    void show(std::string_view textKey, std::string_view detail = {});

    void poll() override;

private:
    void hide();

    engine::Ref<engine::Node> notice;
    engine::Clock::Seconds shownAt{};
    engine::Clock::Seconds goneAt{};
};

} // namespace tavrun::desktop
