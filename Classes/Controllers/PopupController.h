#pragma once

#include "Core/Singleton.h"
#include "Engine/Core/Ref.h"
#include "Models/Match/MatchTypes.h"
#include "Views/Kit/PopupConfig.h"
#include "Views/MatchPopups/CodeEntryType.h"
#include "Views/MatchPopups/GameEndPopupType.h"
#include "Views/MatchPopups/GameInviteType.h"
#include "Views/MatchPopups/MatchPopupTypes.h"
#include "Views/Popups/ShopType.h"
#include "Views/Social/FriendListPopupType.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {
class ColorLayer;
class Layer;
} // namespace engine

namespace tavrun {

class DynamicValueMap;
class EditUsernamePopup;
class EnterCodePopup;
class ExtraWordPopup;
class FeedbackPopup;
class GameConfig;
class GameEndPopup;
class GameInvitePopup;
class GenericPopup;
class GuestConnectPopup;
class GuidePopup;
class LevelEndPopup;
class OfflineStartPopup;
class Overlay;
class PaymentDonePopup;
class PopupLayer;
class RateUsFilterPopup;
class RateUsPopup;
class Reward;
class SettingsPopup;
class ShopPopup;
class TagTeamPopup;

/// The stack of open popups, each over an overlay of its own, and the busy layer. Every popup is opened here. It is
/// built at its first opening and kept until the controller goes; one that cannot be built is simply not shown.
class PopupController final : public Singleton<PopupController> {
public:
    using Callback = std::function<void()>;

    PopupController();
    ~PopupController();

    /// The parent of every overlay and popup, which the main scene lays over its pages.
    [[nodiscard]] engine::Layer* getBaseLayer();
    /// The busy layer dims the screen, but blocks no touches.
    [[nodiscard]] engine::ColorLayer* getSpinnerLayer();
    void showSpinnerLayer(std::string_view message);
    void hideSpinnerLayer();

    /// Does nothing for a popup that is open. One that is still on its way out is shown again once it has gone, with
    /// what it was given last. A popup that may not stand beside others closes every open popup first, except a
    /// stubborn message box, whose question waits for its answer under it.
    void showPopup(PopupLayer* popup, PopupConfig config);
    /// The popup has gone from the screen.
    void popupGone(PopupLayer* popup);
    /// Keys count up from 1 in the order of opening.
    void closePopup(int key);
    /// Also takes back an opening that waits for the popup to finish leaving.
    void closePopup(PopupLayer* popup);
    /// Closes every popup, the stubborn ones too, or only the top one.
    void closePopup(bool all);
    void hideTopPopup();
    void closePopupOfOverlay(const Overlay* overlay);

    [[nodiscard]] bool isPopupOpen() const { return !stack.empty(); }
    /// Knows one name, "tagteam": whether the online match set-up is on screen.
    [[nodiscard]] bool isPopupOpen(std::string_view name) const;
    [[nodiscard]] int countOpenPopups() const { return static_cast<int>(stack.size()); }
    [[nodiscard]] bool isTopPopup(const PopupLayer* popup) const;
    [[nodiscard]] bool isGenericPopupOnTop() const;
    /// Whether the message box is on top with the question of that header key.
    [[nodiscard]] bool isGenericPopupAsking(std::string_view header) const;
    /// The busy layer counts as a stubborn popup.
    [[nodiscard]] bool isTopPopupStubborn() const;
    /// The back key goes to the popups first: a stubborn top popup keeps it, any other is closed by it. Says whether
    /// the popups took the key; if not, the screen below has it.
    bool takeBackKey();

    /// The one way to open a popup: builds it at its first opening (`init`), hands the arguments to its
    /// `initialize`, and shows it over an overlay of its own, as the popup's `kPolicy` says (the default policy where
    /// it declares none). `initialize` runs even when the popup is still visible and so is not shown again.
    template <typename Popup, typename... Arguments>
    void open(Arguments&&... arguments)
    {
        if (!init<Popup>()) {
            return;
        }
        Popup* popup = cached<Popup>();
        popup->initialize(std::forward<Arguments>(arguments)...);
        PopupConfig policy = policyOf<Popup>();
        // Asked only now, because some popups decide it anew for each opening.
        policy.closeOnOverlayTap = policy.closeOnOverlayTap && !popup->isStubborn();
        showPopup(popup, policy);
    }

    /// Sees to it that the popup of that class exists, and answers whether it does. A popup that is handed in is kept
    /// as it is, unless there is one already; otherwise the popup builds itself, from its layout or in code.
    template <typename Popup>
    bool init(Popup* given = nullptr)
    {
        if (cached<Popup>() != nullptr) {
            return true;
        }
        Popup* popup = given;
        if (popup == nullptr) {
            if constexpr (requires { Popup::createFromCSB(); }) {
                popup = Popup::createFromCSB();
            } else {
                popup = engine::create<Popup>();
            }
            if (popup == nullptr) {
                return false;
            }
            popup->initChildren();
            popup->setVisible(false);
        }
        cache[typeid(Popup)] = popup;
        return true;
    }

    /// The popup of that class, open or not; null until it has been built.
    template <typename Popup>
    [[nodiscard]] Popup* cached() const
    {
        return static_cast<Popup*>(cachedPopup(typeid(Popup)));
    }

    /// The texts are localisation keys. A side without an action has no button, and no button closes the box itself.
    /// There is one box: a question asked while it is leaving waits in line until the one before has gone.
    void openGenericPopup(std::string_view header, std::string_view message, std::string_view leftLabel,
                          std::string_view rightLabel, Callback left, Callback right, bool stubborn);
    /// The same, for a question that is the only way on, as the offer to reload once the server has refused the
    /// device: from now until the popups are made anew, the box asks nothing else, and what else is asked, or waits in
    /// line, is dropped, since none of it can be answered in any other way than by going on as this question says.
    void insistOnGenericPopup(std::string_view header, std::string_view message, std::string_view leftLabel,
                              std::string_view rightLabel, Callback left, Callback right, bool stubborn);
    void openSettingsPopup(bool flag);
    void openShopPopup(ShopType type, std::string_view title);
    /// Credits the reward, which may be null, before it returns.
    void openPaymentDonePopup(std::string_view header, std::string_view message, const Reward* reward);
    void openRateUsPopup();
    void openRateUsFilterPopup();
    void openGuestConnectPopup();
    void openFeedbackPopup();
    void openEditUsernamePopup();
    void openInWebView(std::string_view url);
    void openGuidePopup();
    void openExtraWordPopup();
    void openLevelEndPop(int level);
    void openGameEndPopup(std::string_view message, const MatchStandings& result, GameEndPopupType type, bool home);
    /// The text is a localisation key.
    void openGenericMesssagePopup(BannerPlace place, std::string_view text);
    void openChatRulesPopup();
    void openAllRulesPopup(RulesTab rules);

    /// The match set-up popups. The invitee of the online set-up is a friend's social-network id, or "".
    void openTagTeamPopup(int players, RoomMode roomMode, GameMode gameMode, std::string_view invitee);
    void openTagTeamPopup(const GameConfig& config);
    void openOfflineStartPopup();
    /// The texts are localisation keys; the callback is kept but never called.
    void openEnterCodePopup(std::string_view header, std::string_view buttonText, Callback callback, CodeEntryType type,
                            std::string_view text);
    /// Opened again while it is on screen, it takes the new offer and slides in again. The stake is in coins.
    void openGameInvitePopup(GameInviteType type, std::string_view roomId, std::string_view name,
                             std::string_view socialId, RoomType roomType, RoomMode roomMode, GameMode gameMode,
                             std::int64_t stake, bool autoClose);
    void closeGameInvitePopup();
    [[nodiscard]] bool isTopGameInvite() const;

    // The social and reward popups of the board games.
    void openContestPopup();
    void openEditLangPopup();
    void openEditProfilePopup();
    /// Over the open popups. The title is a localisation key, or a text that is localised already.
    void openFriendListPopup(FriendListPopupType type, std::string_view title);
    /// The type of the friend list opened last, whether or not it is still open; `None` before the first.
    [[nodiscard]] FriendListPopupType getCurrentFriendListPopupType() const;
    /// Closes every other popup first.
    void openPlayerInfoPopup(std::string_view userId);
    /// The two numbers in the middle are not shown; `done` runs when the player closes the popup.
    void openLevelupPopup(int level, int unused1, int unused2, Callback done);
    void openLuckyDicePopup();
    /// Builds the lucky dice popup if need be.
    [[nodiscard]] bool isLuckyDicePopupOpen();
    void openMysteryBoxPopup();
    /// Hands the server's answer to a box opening to the magic box, once it has been built.
    void mysteryBoxResult(const DynamicValueMap& result);

    /// Closes the question on screen; those in line still come, since an answer often closes the box only after what
    /// it starts has asked the next.
    void closeGenericPopup();
    void closeShopPopup();
    /// Builds the level-end popup ahead of the end of the first level.
    void preloadPopup();
    /// The purchase of that product is over, one way or the other, so it can be bought again.
    void onBuyResponsePackageId(std::string_view packageId);

    /// Each is `init` for its popup.
    bool initGenericPopup(GenericPopup* popup);
    bool initSettingsPopup(SettingsPopup* popup);
    bool initShopPopup(ShopPopup* popup);
    bool initPaymentDonePopup(PaymentDonePopup* popup);
    bool initRateUsPopup(RateUsPopup* popup);
    bool initRateUsFilterPopup(RateUsFilterPopup* popup);
    bool initGuestConnnectPopup(GuestConnectPopup* popup);
    bool initFeedbackPopup(FeedbackPopup* popup);
    bool initEditUsernamePopup(EditUsernamePopup* popup);
    bool initGuidePopup(GuidePopup* popup);
    bool intExtraWordPopup(ExtraWordPopup* popup);
    bool initLevelEndPopup(LevelEndPopup* popup);
    bool initGameEndPopup(GameEndPopup* popup);

private:
    struct OpenPopup {
        engine::Ref<PopupLayer> popup;
        engine::Ref<Overlay> overlay;
        /// Its overlay darkens what lies under it.
        bool dims = false;

        void hide() const;
    };

    template <typename Popup>
    static constexpr PopupConfig policyOf()
    {
        if constexpr (requires { Popup::kPolicy; }) {
            return Popup::kPolicy;
        } else {
            return PopupPolicy::kDefault;
        }
    }

    [[nodiscard]] PopupLayer* cachedPopup(std::type_index type) const;
    [[nodiscard]] PopupLayer* topPopup() const;
    [[nodiscard]] bool isBusy() const;

    [[nodiscard]] bool isOnStack(const PopupLayer* popup) const;
    void closeAllButQuestion();

    std::map<int, OpenPopup> stack;
    /// A question for the message box that waits in line.
    struct Question {
        std::string header;
        std::string message;
        std::string leftLabel;
        std::string rightLabel;
        Callback left;
        Callback right;
        bool stubborn = false;
    };

    void comeBack(PopupLayer* popup);
    void askNextQuestion();

    /// Popups asked for while they were still leaving, and how to show them.
    std::map<PopupLayer*, PopupConfig> comingBack;
    std::deque<Question> questions;
    /// The header of the question that the box insists on, or "".
    std::string insistedHeader;
    int keyCounter = 0;
    std::map<std::type_index, engine::Ref<PopupLayer>> cache;
    engine::Ref<engine::Layer> baseLayer;
    engine::Ref<engine::ColorLayer> spinnerLayer;
};

} // namespace tavrun
