#include "Views/Match/GuideHand.h"

namespace tavrun {
GuideHand* GuideHand::createFromCSB()
{
    // Start-up registers only the readers of the word game.
    GuideHandReader::registerReader();
    return loadView<GuideHand>();
}

void GuideHand::initChildren()
{
    timeline = runTimeline<GuideHand>(this);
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
