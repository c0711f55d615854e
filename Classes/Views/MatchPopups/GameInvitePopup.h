#pragma once

#include "Models/Match/MatchTypes.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"
#include "Views/MatchPopups/GameInviteType.h"

#include <cstdint>
#include <string>

namespace tavrun {

class GameConfig;

/// The panel that slides down from the top edge to offer a match: a challenge to a friend who has just come online,
/// or another player's invitation into a room. It blocks nothing under it. Accepting checks what has to be checked
/// and hands over to the online set-up or the match controller; the popup itself tells the server nothing.
class GameInvitePopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"GameInvitePopup", "game_invite_popup.csb",
                                           "Classes/Views/Popups/GameInvitePopup"};
    static constexpr PopupConfig kPolicy = PopupPolicy::kInvitation;
    using Type = GameInviteType;

    GameInvitePopup() { stubborn = true; }

    [[nodiscard]] static GameInvitePopup* createFromCSB() { return loadView<GameInvitePopup>(); }

    void initChildren() override {}
    /// A challenge keeps the room of the last invitation. With `autoClose` the panel goes by itself after a while.
    void initialize(Type type, std::string_view roomId, std::string_view name, std::string_view socialId,
                    RoomType roomType, RoomMode roomMode, GameMode gameMode, std::int64_t stake, bool autoClose);
    void show() override;
    void hide() override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

    [[nodiscard]] Type getType() const { return kind; }
    [[nodiscard]] const std::string& getRoomId() const { return roomId; }
    [[nodiscard]] std::int64_t getStake() const { return stake; }

private:
    void showComplete() override;
    void onlinePositiveAction() const;
    void invitePositiveAction();
    [[nodiscard]] GameConfig joinConfig(std::int64_t joinStake) const;
    [[nodiscard]] engine::Vec2 restingPlace() const;

    engine::Sprite* dpHolder = nullptr;
    engine::Text* message = nullptr;
    engine::Node* container = nullptr;
    engine::Button* negativeBtn = nullptr;
    engine::Button* positiveBtn = nullptr;

    Type kind = Type::None;
    std::string roomId;
    std::string socialId;
    RoomType roomType = RoomType::NONE;
    RoomMode roomMode = RoomMode::NORMAL;
    GameMode gameMode = GameMode::ONLINE;
    std::int64_t stake = 0;
};

using GameInvitePopupReader = ViewReader<GameInvitePopup>;

} // namespace tavrun
