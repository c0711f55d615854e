/*
 * Puts a text on one of two banners and plays the animation that belongs to it. initialize()
 * chooses the banner and must come before show(), because slideIn() picks the animation from the
 * stored place.
 */
#include "Views/MatchPopups/GenericMessagePopup.h"

#include "Controllers/AnalyticsController.h"
#include "Core/Globals.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Text.h"
#include "Views/Kit/NamedChild.h"

namespace tavrun {
namespace {

const NamedChild kTopMessage{GenericMessagePopup::kView, "topNode", "wrapper/message"};
const NamedChild kBottomMessage{GenericMessagePopup::kView, "bottomNode", "wrapper/message"};

constexpr float kTabletScale = 0.9f;

} // namespace

GenericMessagePopup* GenericMessagePopup::createFromCSB()
{
    return loadView<GenericMessagePopup>();
}

bool GenericMessagePopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("topNode", topNode) || offered.bind("bottomNode", bottomNode);
}

void GenericMessagePopup::initChildren()
{
    // The top banner is pinned to the visible height, which differs between screens; the bottom
    // one keeps its place from the layout.
    topNode->setY(engine::stage().visibleSize().height);
    if (Globals::isTablet()) {
        topNode->setScale(kTabletScale);
        bottomNode->setScale(kTabletScale);
    }
    timeline = runTimeline<GenericMessagePopup>(this);
}

void GenericMessagePopup::initialize(Type where, std::string_view text)
{
    place = where;
    // Only the chosen banner's label is written; the other keeps its earlier text.
    const NamedChild& message = place == Type::Top ? kTopMessage : kBottomMessage;
    if (auto* label = message.in<engine::Text>(place == Type::Top ? topNode : bottomNode)) {
        label->setText(text);
    }
    // A banner that is still up is not shown again, but slides in anew with its new text.
    if (isVisible()) {
        slideIn();
    }
}

void GenericMessagePopup::show()
{
    setVisible(true);
    slideIn();
}

void GenericMessagePopup::slideIn()
{
    // Without a timeline the banner is made visible but nothing moves.
    if (timeline) {
        timeline->play(place == Type::Top ? "showTop" : "showBottom");
    }
}

void GenericMessagePopup::onExit()
{
    if (timeline) {
        timeline->pause();
    }
    PopupLayer::onExit();
}

void GenericMessagePopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    // Clicks are counted before the name is looked at, so buttons that close nothing are counted
    // too.
    AnalyticsController::sharedController()->count("activity", 1, "magicbox", button->name(), "", "", "");
    if (button->name() == "closeBtn") {
        close();
    }
}

} // namespace tavrun
