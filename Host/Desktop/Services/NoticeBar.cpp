/*
 * Shows one notice at a time on the overlay and fades it in and out. `show` lays the bar out and
 * sets its start and end times; `poll` works out the opacity from these and takes the notice away
 * when its time is up.
 */
#include "Host/Desktop/Services/NoticeBar.h"

#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Text.h"

#include <algorithm>

namespace tavrun::desktop {
namespace {

using Seconds = engine::Clock::Seconds;

constexpr Seconds kFade{0.2};
constexpr Seconds kPlainStay{3.5};
/// Time enough to note an address.
constexpr Seconds kDetailStay{7};

constexpr int kAboveDialogs = 1;
constexpr float kPadding = 10;

} // namespace

void NoticeBar::show(std::string_view textKey, std::string_view detail)
{
    hide();
    notice = engine::layouts::load("hostNotice.csb");
    if (!notice) {
        return;
    }
    auto* text = notice->find<engine::Text>("noticeText");
    auto* smallPrint = notice->find<engine::Text>("noticeDetail");
    text->setText(textKey);
    smallPrint->setLiteral(detail);

    // Both stand on their bottom edge, and the bar grows upwards round them.
    smallPrint->setY(kPadding);
    // The texts are set before this because their heights decide the layout. With a detail 20 high
    // and a text 30 high, the detail stands at 10, the text at 30, and the bar is 70 high.
    text->setY(kPadding + (detail.empty() ? 0 : smallPrint->size().height));
    notice->setSize({notice->size().width, text->position().y + text->size().height + kPadding});

    notice->setOpacity(0);
    engine::stage().overlay().addChild(notice, kAboveDialogs);
    shownAt = engine::clock().now();
    goneAt = shownAt + (detail.empty() ? kPlainStay : kDetailStay);
}

void NoticeBar::poll()
{
    if (!notice) {
        return;
    }
    const Seconds now = engine::clock().now();
    if (now >= goneAt) {
        hide();
    } else {
        // The nearest of the time since the start, the time left and the fade length decides. At
        // 0.1 s, or with 0.1 s left, the opacity is about 127; in between it stays at 255.
        notice->setOpacity(static_cast<int>(255 * (std::min({now - shownAt, goneAt - now, kFade}) / kFade)));
    }
}

void NoticeBar::hide()
{
    if (notice) {
        notice->removeFromParent();
        notice.reset();
    }
}

} // namespace tavrun::desktop
