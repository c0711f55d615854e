#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Match/MatchTypes.h"
#include "Views/Kit/Page.h"
#include "Views/Kit/View.h"

namespace engine {
class ListView;
class RadialProgress;
class ScrollView;
} // namespace engine

namespace tavrun {

class HudLayer;

/// The home screen of Ludo and Parcheesi, the page "lobbyPage". On its game-select screen the player picks how to play
/// from a scrolling column of cards (LobbyMatchEntry.cpp); its bottom bar holds the daily box, the game service, the
/// friends and the settings (LobbySideFeatures.cpp). A room-select screen, which nothing opens yet, lists the rooms
/// with their stakes. The top bar belongs to `HudController` and is only moved here on entry.
class LobbyPage final : public Page, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"LobbyPage", "lobby_ludo.csb", "Classes/Views/Pages/LobbyPage",
                                           "enterGameSelect,enterRoomSelect,collect,restGameSelect"};

    void initChildren() override;
    void reload() override {}
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

    void openGameSelect();
    void openRoomSelect(int players);
    [[nodiscard]] bool isAtGameSelect() const { return atGameSelect; }

private:
    // The page.
    void responsiveUI();
    /// Makes the column of cards up to `room` units taller, as far as it has cards to show; answers by how much.
    float growCardColumn(float room);
    void pageViewTouchHandler();
    void addPageViewButtonListener(engine::Widget* button);
    void onGameSelectAnimDone();
    void initListeners();
    void onKeyReleased();

    // Match entry.
    void onGameCard(std::string_view name);
    void updateRoomView(int players);
    void onRoomButton(const engine::Widget& button);
    void inviteFriend(const DynamicValue& friendId);
    void checkBranchData();

    // Side features.
    void checkBonusView();
    void restAtGameSelect();
    /// A ready box waves only while no popup covers the lobby: behind one, each of its frames would have the whole
    /// popup drawn anew.
    void holdWaveWhileCovered();
    void onFacebookLogin();
    void onFacebookLoginFailed();
    void onFacebookLoginSuccess(const DynamicValue& profile);
    void onFriendList();
    void onFriendStatusUpdate();
    static void addFriend();
    void setBottomMenuToDefault();
    /// The game-service panels lie under every popup: the back key closes an open one before it asks to leave.
    bool closeGameServicePanel();
    [[nodiscard]] static bool isButtonOpen(const engine::Node* button);
    static void setButtonView(engine::Node* button, bool open);
    static void setGplayContainerView(engine::Node* container);
    static void animateInTooltipContainer(engine::Node* container);
    void togglePanel(engine::Node* button, engine::Node* panel, engine::Node* otherButton, engine::Node* otherPanel);
    void onGameServiceButton(std::string_view name);
    void gameServiceLoginResult();
    void onGiftCountUpdated(const DynamicValue& count);
    void rateTheApp();
    void promptRateUs();
    void showBanNotice();
    void checkSpecialRewardDispense();

    engine::Image* radialGradient = nullptr;
    engine::ListView* roomList = nullptr;
    engine::ScrollView* gameSelectNode = nullptr;
    engine::Sprite* timerStencil = nullptr;
    engine::Button* fbLoginButton = nullptr;
    engine::Button* dailyBonusBtn = nullptr;
    engine::Node* gplayOptionContainer = nullptr;
    engine::Node* gplayGiftContainer = nullptr;
    engine::Node* giftCounter = nullptr;
    engine::Node* friendsOnlineCounter = nullptr;
    engine::Button* gplayOptionBtn = nullptr;
    engine::Button* gplayGiftBtn = nullptr;
    engine::Node* inboxGiftCount = nullptr;

    engine::Ref<engine::Timeline> timeline;
    HudLayer* hudLayer = nullptr;
    engine::RadialProgress* chestTimer = nullptr;
    engine::Node* gameLogo = nullptr;
    bool dragged = false;
    bool atGameSelect = true;
    bool animating = false;
    /// The timeline stands still in the pose of the game select.
    bool resting = false;
    /// A popup stopped the ready box's wave, which its closing plays again.
    bool waveHeld = false;
    int selectedPlayers = 0;
    GameMode selectedGameMode = GameMode::ONLINE;
};

using LobbyPageReader = ViewReader<LobbyPage>;

} // namespace tavrun
