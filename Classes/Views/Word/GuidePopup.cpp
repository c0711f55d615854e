/*
 * Teaches the game on two pages, the first of which plays a demonstration. Each timeline step
 * starts the next from its end callback, and turnTo() is where the page changes, refreshing
 * contents and buttons before any demonstration. initialize() needs the children and the timeline,
 * so initChildren() must run first.
 */
#include "Views/Word/GuidePopup.h"

#include "Controllers/AnalyticsController.h"
#include "Engine/Widgets/Button.h"
#include "Views/Kit/NamedChild.h"

namespace tavrun {
namespace {

constexpr int kPages = 2;

const NamedChild kPage{GuidePopup::kView, "mainContent", "content", kPages};

} // namespace

GuidePopup* GuidePopup::createFromCSB()
{
    return loadView<GuidePopup>();
}

bool GuidePopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("startBtn", startBtn) || offered.bind("prevBtn", prevBtn) || offered.bind("nextBtn", nextBtn)
        || offered.bind("mainContent", mainContent);
}

void GuidePopup::initChildren()
{
    PopupLayer::initChildren();
    timeline = runTimeline<GuidePopup>(mainContent);
    timeline->onEnd("ftue1", [this] { onTextShown(); });
    timeline->onEnd("loopSwipe", [this] { onSwipeTuteShown(); });
    timeline->onEnd("ftue2", [this] { onBoardShown(); });
}

void GuidePopup::initialize()
{
    AnalyticsController::sharedController()->logFbEventWithUserData("ftueOpen", {});
    turnTo(1);
}

void GuidePopup::playDemonstration()
{
    // A count left at 2 from an earlier showing would end the swipes after one play.
    swipePlays = 0;
    timeline->rewind();
    timeline->play("ftue1");
}

void GuidePopup::onTextShown()
{
    timeline->play("loopSwipe");
}

void GuidePopup::onSwipeTuteShown()
{
    ++swipePlays;
    // The first end counts 1 and repeats the swipe; the second counts 2 and moves on to the board.
    timeline->play(swipePlays > 1 ? "ftue2" : "loopSwipe");
}

void GuidePopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "startBtn") {
        AnalyticsController::sharedController()->logFbEventWithUserData("ftueClose", {});
        close();
    } else if (button == nextBtn) {
        // No range check is needed here because updateBtns() hides this button on the last page
        // and the other on the first.
        turnTo(page + 1);
    } else if (button == prevBtn) {
        turnTo(page - 1);
    }
}

void GuidePopup::turnTo(int number)
{
    page = number;
    showContent();
    updateBtns();
    if (page == 1) {
        playDemonstration();
    }
}

void GuidePopup::showContent()
{
    for (int number = 1; number <= kPages; ++number) {
        // A page whose node is not found is passed over.
        if (engine::Node* content = kPage.in(mainContent, number)) {
            content->setVisible(number == page);
        }
    }
    startBtn->setVisible(page == kPages);
}

void GuidePopup::updateBtns()
{
    nextBtn->setVisible(page != kPages);
    prevBtn->setVisible(page != 1);
}

} // namespace tavrun
