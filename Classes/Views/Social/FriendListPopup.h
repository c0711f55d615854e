#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"
#include "Views/Social/FriendListPopupType.h"

namespace tavrun {

class DynamicScrollView;

/// The player's friends from the social network, so that the view that opened the list can invite, challenge or send
/// lucky dice to them. The popup sends nothing itself: its buttons and the friend cards announce the choice on the
/// event bus, and the opener, which listens ahead of the lobby, acts on it. Without a friend account, without the
/// friends permission or without friends it says so instead; for lucky dice it has two tabs, friends who play and
/// friends who may be invited.
///
/// The lists show the vectors of the friend services, which a refresh of the friends files replaces. So a list holds
/// them only while the popup is open, and lays them out anew after every refresh.
class FriendListPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"FriendListPopup", "friend_list_popup.csb",
                                           "Classes/Views/Popups/FriendListPopup"};
    static constexpr PopupConfig kPolicy = PopupPolicy::kDark;

    /// Which panel shows. The two tabs are the states of their numbers.
    enum class State {
        None = 0,
        Loading = 1,
        Friends = 2,
        NoPermission = 3,
        NoFriends = 4,
        PlayingTab = 5,
        InvitableTab = 6,
        NotConnected = 7,
    };

    [[nodiscard]] static FriendListPopup* createFromCSB();

    void initChildren() override;
    /// The title is a localisation key, or a text that is localised already.
    void initialize(FriendListPopupType listType, std::string_view title);
    void show() override;
    void hide() override;
    [[nodiscard]] FriendListPopupType getType() const { return type; }

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

protected:
    void hideComplete() override;

private:
    void updateFriendList();
    void updateTabFriendList(State tab);
    void setPopupState(State next);
    void arrangePlainPanel();
    void selectTab(State tab);
    void arrangeTabPanel(State tab, bool hasItems, int eligible);
    void sendAll() const;
    void onFriendsUpdated();
    void onInvitableFriendsUpdated();
    /// Gives every card back and forgets the vector shown, which a refresh may free.
    void emptyLists();
    [[nodiscard]] DynamicScrollView* listIn(engine::Node* panel, DynamicScrollView*& list);

    engine::Text* headerText = nullptr;
    engine::Node* clipContent = nullptr;
    engine::Node* mainContent = nullptr;
    engine::Node* inAppFriendList = nullptr;
    engine::Node* tabularFriendList = nullptr;
    engine::Node* notEnoughPermission = nullptr;
    engine::Node* noFriendNode = nullptr;
    engine::Node* loginWithFb = nullptr;
    engine::Sprite* spinner = nullptr;
    engine::Text* inviteFriendMessage = nullptr;
    engine::Button* sendMoreFriendBtn = nullptr;

    /// Children of their panels, made at their first use.
    DynamicScrollView* plainList = nullptr;
    DynamicScrollView* tabbedList = nullptr;
    State state = State::None;
    FriendListPopupType type = FriendListPopupType::None;
};

using FriendListPopupReader = ViewReader<FriendListPopup>;

} // namespace tavrun
