/*
 * Shows friends to invite, challenge or send lucky dice to, as one plain list or as two tabs,
 * depending on the type given to initialize. The update methods check the permission, fetch a list
 * from the friend services and lay out its cards, while setPopupState decides which panel is
 * visible. The cards rest on vectors that the services reload, so show subscribes to the reload
 * events, and hide drops the subscriptions and the cards together. Invitations and requests leave
 * the popup as published events.
 */
#include "Views/Social/FriendListPopup.h"

#include "Controllers/PopupController.h"
#include "Controllers/Social/FriendController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Models/Social/FriendScrollData.h"
#include "Models/Social/FriendsFile.h"
#include "Models/Social/InvitableFriendCollector.h"
#include "Platform/FacebookInterface.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Lists/DynamicScrollView.h"
#include "Views/Lists/FriendScrollCard.h"

#include <algorithm>
#include <optional>

namespace tavrun {
namespace {

using State = FriendListPopup::State;

constexpr auto kPlainPanel = "focusWidget/mainContent/inAppFriendList";
constexpr auto kTabPanel = "focusWidget/mainContent/tabularFriendList";
const NamedChild kPlainTemplate{FriendListPopup::kView, kPlainPanel, "templateScrollView"};
const NamedChild kPlainShare{FriendListPopup::kView, kPlainPanel, "shareInviteLinkBtn"};
const NamedChild kGameRequest{FriendListPopup::kView, kPlainPanel, "fbShareGameRequestBtn"};
const NamedChild kGameRequestLabel{FriendListPopup::kView,
                                   "focusWidget/mainContent/inAppFriendList/fbShareGameRequestBtn", "text"};
const NamedChild kNoFriendsShare{FriendListPopup::kView, "focusWidget/mainContent/noFriendNode", "shareInviteLinkBtn"};
const NamedChild kTabTemplate{FriendListPopup::kView, kTabPanel, "templateScrollView"};
const NamedChild kTabs{FriendListPopup::kView, kTabPanel, "tabs"};
const NamedChild kPlayingTab{FriendListPopup::kView, "focusWidget/mainContent/tabularFriendList/tabs", "tab5"};
const NamedChild kInvitableTab{FriendListPopup::kView, "focusWidget/mainContent/tabularFriendList/tabs", "tab6"};
const NamedChild kPlayingTabBase{FriendListPopup::kView, "focusWidget/mainContent/tabularFriendList/tabs/tab5", "base"};
const NamedChild kInvitableTabBase{FriendListPopup::kView, "focusWidget/mainContent/tabularFriendList/tabs/tab6",
                                   "base"};
const NamedChild kNoPlayingFriend{FriendListPopup::kView, kTabPanel, "noInAppFriend"};
const NamedChild kNoInvitableFriend{FriendListPopup::kView, kTabPanel, "noFacebookFriend"};
const NamedChild kRequestButton{FriendListPopup::kView, kTabPanel, "sendLuckyDiceRequestBtn"};
const NamedChild kSendAllButton{FriendListPopup::kView, kTabPanel, "sendAllBtn"};

/// A text that the host may split at its commas, and no longer than one request takes.
constexpr int kMostRecipients = 50;
constexpr int kSelectedTabOpacity = 50;
constexpr int kOpenTabOpacity = 100;

/// Where the plain panel's buttons stand: the challenge list has no share link, so its request button takes the
/// middle.
constexpr float kLoneRequestX = 150;
constexpr float kPairedRequestX = 200;

/// How the lucky-dice tab lays out its own, by whether it has friends and how many of them may get dice now. Two or
/// more may be sent to at once.
struct TabArrangement {
    // The first two fields show the message for an empty tab, one for each tab, so at most one of
    // them is set.
    bool noPlaying;
    bool noInvitable;
    bool list;
    bool request;
    // No value leaves the button at the x it has, which is used only where the button is hidden.
    std::optional<float> requestX;
    bool sendAll;
    std::optional<float> sendAllX;
};

// Chooses the layout from the tab, then from whether it is empty, then from the number of eligible
// friends. With 3 eligible, the playing tab shows only the send-all button, at 150, and the
// invitable tab shows the request button at 95 with send-all at 205. With 0 or 1, send-all is
// hidden and the invitable tab's request button moves to 150.
TabArrangement arrangementOf(State tab, bool hasItems, int eligible)
{
    const bool playing = tab == State::PlayingTab;
    if (!hasItems) {
        return playing ? TabArrangement{true, false, false, true, 150, false, std::nullopt}
                       : TabArrangement{false, true, false, false, 95, false, std::nullopt};
    }
    if (eligible >= 2) {
        return playing ? TabArrangement{false, false, true, false, 95, true, 150}
                       : TabArrangement{false, false, true, true, 95, true, 205};
    }
    return playing ? TabArrangement{false, false, true, false, std::nullopt, false, std::nullopt}
                   : TabArrangement{false, false, true, true, 150, false, std::nullopt};
}

// Accepts null, so a node that the layout lacks, or a list not yet created, needs no check by the
// caller.
void place(engine::Node* node, bool shown, std::optional<float> x = std::nullopt)
{
    if (node == nullptr) {
        return;
    }
    node->setVisible(shown);
    if (x) {
        node->setX(*x);
    }
}

// May be null, which the callers treat like an empty list.
const DynamicScrollList* playingFriends()
{
    return FriendController::sharedController()->getFriendList();
}

const DynamicScrollList* invitableFriends()
{
    return InvitableFriendCollector::getInstance()->getInvitableFriendList();
}

bool hasFriendsPermission()
{
    return FacebookInterface::getInstance()->hasGivenFriendsPermission();
}

void clearInvitedMarks(const DynamicScrollList* list)
{
    if (list == nullptr) {
        return;
    }
    for (const engine::Ref<DynamicScrollData>& item : *list) {
        // Items of another kind can share the list type and are skipped.
        if (auto* person = dynamic_cast<FriendScrollData*>(item.get())) {
            person->setInvited(false);
        }
    }
}

} // namespace

FriendListPopup* FriendListPopup::createFromCSB()
{
    return loadView<FriendListPopup>();
}

bool FriendListPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("headerText", headerText) || offered.bind("clipContent", clipContent)
        || offered.bind("mainContent", mainContent) || offered.bind("inAppFriendList", inAppFriendList)
        || offered.bind("tabularFriendList", tabularFriendList)
        || offered.bind("notEnoughPermission", notEnoughPermission) || offered.bind("noFriendNode", noFriendNode)
        || offered.bind("loginWithFb", loginWithFb) || offered.bind("spinner", spinner)
        || offered.bind("inviteFriendMessage", inviteFriendMessage)
        || offered.bind("sendMoreFriendBtn", sendMoreFriendBtn);
}

void FriendListPopup::initChildren()
{
    ViewUtils::formPopupDesign(clipContent);
    PopupLayer::initChildren();
    // No panel matches this state, so all of them and the spinner are hidden until initialize
    // picks one.
    setPopupState(State::None);
    inviteFriendMessage->setLiteral(
        ViewUtils::setLocalizedString("INVITE_FRIENDS_MESSAGE", {{"%GAME_NAME%", GameConstant::getGameName()}}));
}

void FriendListPopup::initialize(FriendListPopupType listType, std::string_view title)
{
    headerText->setText(title);
    // Stored before the first change of state, because arrangePlainPanel reads the type while the
    // state is being set.
    type = listType;
    // Without a connection neither list is fetched, and only the login panel is shown.
    if (!UserLocalStorage::getInstance()->isGameCentreEnabled()) {
        setPopupState(State::NotConnected);
        return;
    }
    // The update methods called below always end in a state of their own, so Loading lasts only
    // when no list type was given.
    setPopupState(State::Loading);
    switch (type) {
    case FriendListPopupType::SeatInvite:
    case FriendListPopupType::Challenge:
    case FriendListPopupType::MatchInvite:
        updateFriendList();
        break;
    case FriendListPopupType::LuckyDice:
        updateTabFriendList(State::PlayingTab);
        break;
    case FriendListPopupType::None:
        break;
    }
}

void FriendListPopup::show()
{
    // The friend services reload their vectors on the same events. They must have subscribed first, so that the lists
    // here are laid out from the new vectors and never from the freed ones.
    (void)FriendController::sharedController();
    (void)InvitableFriendCollector::getInstance();
    subscribe(this, kPlayingFriendsFile.updatedEvent, [this] { onFriendsUpdated(); });
    subscribe(this, kInvitableFriendsFile.updatedEvent, [this] { onInvitableFriendsUpdated(); });
    PopupLayer::show();
}

void FriendListPopup::hide()
{
    ZTEventListener::removeAllListenerForTarget(this);
    // From now on no refresh reaches the popup, so the lists must not keep vectors that a refresh would free.
    emptyLists();
    PopupLayer::hide();
}

void FriendListPopup::hideComplete()
{
    // An opening while the popup was on its way out laid the lists out again, but hears no refresh.
    emptyLists();
    PopupLayer::hideComplete();
    // The marks belong to the services' items and outlive the popup, so they are cleared in both
    // lists before the next opening.
    clearInvitedMarks(playingFriends());
    clearInvitedMarks(invitableFriends());
}

void FriendListPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    const std::string& name = button->name();
    if (name == Buttons::CLOSE_POPUP_BTN) {
        close();
    } else if (name == "fbGrantAccessBtn") {
        FacebookInterface::getInstance()->login(false);
        // The spinner replaces the permission panel once the login has been started, whereas the
        // login button below leaves the state alone.
        setPopupState(State::Loading);
    } else if (name == "loginWithFb") {
        FacebookInterface::getInstance()->login(false);
    } else if (name == "fbShareGameRequestBtn" || name == "sendLuckyDiceRequestBtn") {
        publish(Events::EVENT_FRIEND_ADD);
    } else if (name == "shareInviteLinkBtn") {
        // The plain panel and the no-friends panel each have a button of this name, and both are
        // answered here.
        publish(Events::EVENT_WHATSAPP_INVITE);
    } else if (name == "tab5") {
        updateTabFriendList(State::PlayingTab);
    } else if (name == "tab6") {
        updateTabFriendList(State::InvitableTab);
    } else if (name == "sendAllBtn") {
        sendAll();
    }
}

// Creates the list view of a panel on first use and stores it through the reference, so later
// calls return the same one. The caller must pair inAppFriendList with plainList and
// tabularFriendList with tabbedList, as the template is chosen by the panel.
DynamicScrollView* FriendListPopup::listIn(engine::Node* panel, DynamicScrollView*& list)
{
    if (list != nullptr) {
        return list;
    }
    auto* placeholder = (panel == inAppFriendList ? kPlainTemplate : kTabTemplate).in<engine::ScrollView>(panel);
    list = engine::create<DynamicScrollView>();
    // Without a placeholder the list keeps its default position and scale.
    if (placeholder != nullptr) {
        list->setPosition(placeholder->position());
        // The cards are as wide as the screen; the layout shrinks the list to the parchment.
        list->setScale(placeholder->scaleX(), placeholder->scaleY());
    }
    panel->addChild(list);
    list->setScrollBarEnabled(false);
    list->initChildren(placeholder, FriendScrollCard::kCardType);
    return list;
}

void FriendListPopup::updateFriendList()
{
    // Checked on each update, so a refresh also leaves the permission panel once access has been
    // granted.
    if (!hasFriendsPermission()) {
        setPopupState(State::NoPermission);
        return;
    }
    DynamicScrollView* list = listIn(inAppFriendList, plainList);
    const DynamicScrollList* friends = playingFriends();
    if (friends == nullptr || friends->empty()) {
        // An empty vector lays out nothing, so the cards of the last one would stay behind.
        list->restoreCardList();
        setPopupState(State::NoFriends);
        return;
    }
    // The panel is made visible before the cards are laid out in it.
    setPopupState(State::Friends);
    list->initCards(friends, false);
}

void FriendListPopup::updateTabFriendList(State tab)
{
    if (!hasFriendsPermission()) {
        setPopupState(State::NoPermission);
        return;
    }
    // Both tabs share this one list view, so switching tabs replaces its cards with those of the
    // other vector.
    DynamicScrollView* list = listIn(tabularFriendList, tabbedList);
    const DynamicScrollList* friends = tab == State::PlayingTab ? playingFriends() : invitableFriends();
    const bool hasItems = friends != nullptr && !friends->empty();
    int eligible = 0;
    if (hasItems) {
        // Counts the friends who can get dice now; the others keep their cards but do not count
        // towards the send-all button.
        eligible = static_cast<int>(std::ranges::count_if(*friends, [](const engine::Ref<DynamicScrollData>& item) {
            const auto* person = dynamic_cast<const FriendScrollData*>(item.get());
            return person != nullptr && person->canReceiveLuckyDice();
        }));
        setPopupState(tab);
        list->initCards(friends, false);
    } else {
        // Takes away the cards of the other tab or of an earlier vector, which would otherwise
        // remain under the message for an empty tab.
        list->restoreCardList();
        setPopupState(tab);
    }
    // Comes last, so that it decides whether the list itself is shown within the panel.
    arrangeTabPanel(tab, hasItems, eligible);
}

// The single place where the state changes. Each panel's visibility is worked out afresh from the
// new state, so any state may follow any other.
void FriendListPopup::setPopupState(State next)
{
    state = next;
    spinner->setVisible(state == State::Loading);
    // Stopped even when Loading follows Loading, so that a second spin is not added to one still
    // running.
    spinner->stopAllActions();
    if (state == State::Loading) {
        ViewUtils::spinMe(spinner);
    }
    loginWithFb->setVisible(state == State::NotConnected);
    inAppFriendList->setVisible(state == State::Friends);
    notEnoughPermission->setVisible(state == State::NoPermission);
    noFriendNode->setVisible(state == State::NoFriends);
    // Two states share this panel, and selectTab tells them apart by marking the tab.
    tabularFriendList->setVisible(state == State::PlayingTab || state == State::InvitableTab);
    if (state == State::PlayingTab || state == State::InvitableTab) {
        selectTab(state);
        return;
    }
    arrangePlainPanel();
}

void FriendListPopup::arrangePlainPanel()
{
    // The lucky-dice popup lays out its buttons through arrangeTabPanel, and without a type there
    // is nothing to arrange.
    if (type == FriendListPopupType::LuckyDice || type == FriendListPopupType::None) {
        return;
    }
    const bool challenge = type == FriendListPopupType::Challenge;
    place(kPlainShare.in(inAppFriendList), !challenge);
    // For a challenge the button stands at 150 and reads ADD; for the other plain types it stands
    // at 200, beside the share link, and reads INVITE.
    if (engine::Node* request = kGameRequest.in(inAppFriendList)) {
        request->setX(challenge ? kLoneRequestX : kPairedRequestX);
        if (auto* label = kGameRequestLabel.in<engine::Text>(request)) {
            label->setText(challenge ? "ADD" : "INVITE");
        }
    }
    if (state == State::NoFriends) {
        // The message asks for what the share button does, so it goes with it.
        place(kNoFriendsShare.in(noFriendNode), !challenge);
        place(inviteFriendMessage, !challenge);
    }
}

void FriendListPopup::selectTab(State tab)
{
    engine::Node* tabs = kTabs.in(tabularFriendList);
    const struct {
        State tab;
        const NamedChild& button;
        const NamedChild& base;
    } rows[] = {{State::PlayingTab, kPlayingTab, kPlayingTabBase},
                {State::InvitableTab, kInvitableTab, kInvitableTabBase}};
    for (const auto& row : rows) {
        auto* button = row.button.in<engine::Widget>(tabs);
        // A tab missing from the layout does not keep the other from being updated.
        if (button == nullptr) {
            continue;
        }
        // The tab that is shown cannot be pressed again.
        const bool selected = row.tab == tab;
        button->setEnabled(!selected);
        if (engine::Node* base = row.base.in(button)) {
            base->setOpacity(selected ? kSelectedTabOpacity : kOpenTabOpacity);
        }
    }
}

void FriendListPopup::arrangeTabPanel(State tab, bool hasItems, int eligible)
{
    const TabArrangement shown = arrangementOf(tab, hasItems, eligible);
    place(kNoPlayingFriend.in(tabularFriendList), shown.noPlaying);
    place(kNoInvitableFriend.in(tabularFriendList), shown.noInvitable);
    // The list view was created by listIn before this runs; it is hidden when the tab has no
    // friends.
    place(tabbedList, shown.list);
    place(kRequestButton.in(tabularFriendList), shown.request, shown.requestX);
    place(kSendAllButton.in(tabularFriendList), shown.sendAll, shown.sendAllX);
}

// Joins the ids of the friends who can get dice now with commas and publishes them as one text, in
// the order of the list. The list is that of the tab in view, so state must still name that tab.
void FriendListPopup::sendAll() const
{
    const DynamicScrollList* friends = state == State::PlayingTab ? playingFriends() : invitableFriends();
    std::string ids;
    int count = 0;
    if (friends != nullptr) {
        for (const engine::Ref<DynamicScrollData>& item : *friends) {
            const auto* person = dynamic_cast<const FriendScrollData*>(item.get());
            // Only recipients added are counted, not friends looked at. With 60 eligible friends
            // the first 50 are sent and the rest are left out.
            if (count == kMostRecipients) {
                break;
            }
            if (person != nullptr && person->canReceiveLuckyDice()) {
                // A comma follows each id, so two ids give "11,12," here and the last comma is cut
                // off below.
                ids += person->getSnuid() + ",";
                ++count;
            }
        }
    }
    // Removing the last character of an empty string is undefined, hence the check.
    if (!ids.empty()) {
        ids.pop_back();
    }
    // Even an empty choice is announced; whoever hears it sends nothing for it.
    publish(Events::EVENT_FRIEND_INVITE, DynamicValue(ids));
}

void FriendListPopup::onFriendsUpdated()
{
    // The event means that the vectors were reloaded, so both lists give up their old cards before
    // anything is laid out again.
    emptyLists();
    updateFriendList();
}

void FriendListPopup::onInvitableFriendsUpdated()
{
    // Only the tabs show invitable friends; the plain list's vector is still there.
    if (tabbedList != nullptr) {
        tabbedList->restoreCardList();
    }
    // In the other states the cards have been dropped but the visible panel stays; the tab is laid
    // out anew when it is next opened.
    if (state == State::PlayingTab || state == State::InvitableTab) {
        updateTabFriendList(state);
    }
}

void FriendListPopup::emptyLists()
{
    // Either pointer is null until its panel has first been used.
    for (DynamicScrollView* list : {plainList, tabbedList}) {
        if (list != nullptr) {
            list->restoreCardList();
        }
    }
}

} // namespace tavrun
