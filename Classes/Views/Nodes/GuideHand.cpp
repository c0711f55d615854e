#include "Views/Nodes/GuideHand.h"

namespace tavrun {
namespace {

constexpr auto kLayout = "guide_hand.csb";

} // namespace

GuideHand* GuideHand::createFromCSB()
{
    // Start-up registers only the readers of the word game.
    GuideHandReader::registerAs("GuideHandReader");
    return loadView<GuideHand>(kLayout);
}

void GuideHand::initChildren()
{
    timeline = runTimeline(kLayout, this);
}

void GuideHand::show()
{
    setVisible(true);
    if (!timeline) {
        return;
    }
    // A view that was cleaned up while it held the hand has stopped its timeline.
    if (!hasActions()) {
        run(timeline);
    }
    timeline->play("tap", engine::Playback::Loop);
}

} // namespace tavrun
