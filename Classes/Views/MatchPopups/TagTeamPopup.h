#pragma once

#include "Engine/Animation/Timeline.h"
#include "Engine/Events/EventDispatcher.h"
#include "Models/Match/MatchTypes.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"
#include "Views/MatchPopups/SetUpScreen.h"

#include <cstdint>
#include <string>

namespace tavrun {

class GameConfig;
struct InvitationRecord;

/// The set-up of an online match before it is asked for: one against one, four players, a team of two, or a private
/// table for friends; the rules and one of six stakes. For a team it then waits, showing the team's code, while the
/// player invites friends. The popup is built once and kept, so its state outlasts an opening unless one resets it.
class TagTeamPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"TagTeamPopup", "tag_team_popup.csb", "Classes/Views/Popups/TagTeamPopup",
                                           "waiting"};
    static constexpr PopupConfig kPolicy = PopupPolicy::kSeeThrough;
    static constexpr int kStakeSteps = 6;

    enum class View { SetUp = 1, Waiting = 2 };

    [[nodiscard]] static TagTeamPopup* createFromCSB() { return loadView<TagTeamPopup>(); }

    void initChildren() override;
    /// The invitee is a friend's social-network id, invited as soon as the room has been joined; or "".
    void initialize(int players, RoomMode roomMode, GameMode gameMode, std::string_view invitee);
    /// The same from a match's configuration, whose code stands for the invitee.
    void initialize(const GameConfig& config);
    void show() override;
    void hide() override { hideComplete(); }
    void onEnter() override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

    /// For a player who has yet to play a match, a first one-against-one or four-player match starts at once.
    bool checkFTUE(int players, RoomMode roomMode, GameMode gameMode);
    /// "4_t_real": the player count, then normal or team, then real or private.
    [[nodiscard]] static std::string getGameAsString(int players, RoomMode roomMode, GameMode gameMode);

    [[nodiscard]] int getStakeStep() const { return stakeStep; }
    [[nodiscard]] RoomType getSelectedRoomType() const { return VariantButtons::roomTypeOf(selectedVariant); }
    [[nodiscard]] std::int64_t getRoomCostByIndex(int step) const;
    [[nodiscard]] std::int64_t getSelectedRoomCost() const { return getRoomCostByIndex(stakeStep); }
    [[nodiscard]] const std::string& getRoomCode() const { return roomCode; }
    [[nodiscard]] const std::string& getInvitee() const { return invitee; }
    /// The match that Play asks for.
    [[nodiscard]] GameConfig matchConfig() const;

private:
    void setDefaultView();
    void slideTo(View view, bool animate);
    void setPrizeValue(int step);
    void showMode();
    [[nodiscard]] bool isTagTeamChecked() const;
    void toggleTagTeamCheckBox(bool on) const;
    void play();
    void logEvent(std::string_view name) const;

    void onTagJoinAck(const DynamicValue& value);
    void setTeamInviteCode(std::string_view code);
    void inviteFriend(const DynamicValue& value) const;
    void addFriend() const;
    void whatsAppInvite() const;
    void onRoomJoinAck(const DynamicValue& value);
    [[nodiscard]] InvitationRecord invitation() const;
    void onButtonClicked(std::string_view name);
    void showTagTeamExitPopup(bool closing);
    void onKeyReleased(engine::Key key);

    engine::Node* background = nullptr;
    engine::Node* topMenu = nullptr;
    engine::Node* gameModeNode = nullptr;
    engine::Node* middleNode = nullptr;
    engine::Button* btnIncrease = nullptr;
    engine::Button* btnDecrease = nullptr;
    engine::Button* playBtn = nullptr;
    engine::Node* prizeContainer = nullptr;
    engine::Node* bottomMenu = nullptr;
    engine::Text* currentPrize = nullptr;
    engine::Sprite* board = nullptr;
    engine::Text* gameModeHeader = nullptr;
    engine::Button* modeInfoBtn = nullptr;
    engine::Text* selectVariationText = nullptr;
    engine::Text* warning = nullptr;
    engine::Sprite* dpHolder = nullptr;
    engine::Node* tagTeamCheckbox = nullptr;
    engine::Text* teamCode = nullptr;
    engine::Node* ludoVariants = nullptr;
    engine::Node* parcheesiVariants = nullptr;

    VariantButtons variants;
    engine::Ref<engine::Timeline> timeline;
    GameMode gameMode = GameMode::ONLINE;
    RoomMode roomMode = RoomMode::NORMAL;
    int playerCount = 2;
    int selectedVariant = 0;
    int stakeStep = 1;
    std::string roomCode;
    std::string invitee;
    bool inviteListOpened = false;
    bool variantChangeLogged = false;
};

using TagTeamPopupReader = ViewReader<TagTeamPopup>;

} // namespace tavrun
