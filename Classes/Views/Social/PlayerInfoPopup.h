#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// A player's card: name, picture, id, level and title, winnings and the wins of each kind of match. The player's own
/// card comes from the record and offers the profile editor in the lobby; another player's comes from the match, and
/// offers to block that player.
class PlayerInfoPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"PlayerInfoPopup", "player_info_popup.csb",
                                           "Classes/Views/Popups/PlayerInfoPopup"};
    static constexpr PopupConfig kPolicy = PopupPolicy::kExclusive;

    [[nodiscard]] static PlayerInfoPopup* createFromCSB();

    void initChildren() override;
    void initialize(std::string_view userId);
    void onEnter() override;
    /// The profile editor stands where the card stands: the card fades while the editor springs up, so that one ribbon
    /// and one close button show, and comes back as the editor leaves.
    void stepAside();
    void stepBack();

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void displayPlayerInfo(const DynamicValueMap& card);
    void onPlayerInfoFetched(const DynamicValue& value);
    void toggleEditBtns(bool visible);
    void onUserAliasUpdate();
    void onUserAvatarUpdate();
    void toggleBlock();
    void showCard();
    void setName(std::string_view name);

    engine::Node* clipContent = nullptr;
    engine::Text* headerText = nullptr;
    engine::Node* spinner = nullptr;
    engine::Node* infoNode = nullptr;
    engine::Node* allLabelsInfo = nullptr;
    engine::Node* allLabelsStats = nullptr;
    engine::Node* profilePic = nullptr;
    engine::Button* editNameBtn = nullptr;
    engine::Button* reportBtn = nullptr;
    engine::Text* userid = nullptr;
    engine::Text* name = nullptr;

    std::string shownId;
};

using PlayerInfoPopupReader = ViewReader<PlayerInfoPopup>;

} // namespace tavrun
