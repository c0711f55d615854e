/*
 * Declares a popup that keeps the name and picture it opened with beside the current choice, so
 * that it can tell whether there is anything to save.
 */
#pragma once

#include "Engine/Widgets/TextField.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace engine {
class ScrollView;
} // namespace engine

namespace tavrun {

/// The player's name and picture: the social network's own picture or one of the configured avatars. Save changes the
/// player at once and tells the server.
class EditProfilePopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"EditProfilePopup", "edit_profile_popup.csb",
                                           "Classes/Views/Popups/EditProfilePopup"};
    // Place 0 for the social network's picture and places 1 to 18 for configured avatars; avatars
    // beyond the eighteenth are not shown.
    static constexpr int kPlaces = 19;

    [[nodiscard]] static EditProfilePopup* createFromCSB();

    void initChildren() override;
    // Needs the members bound and the children set up, as it writes to the widgets directly.
    void initialize();
    void hide() override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void selectProfilePic(int index);
    void onTextFieldEvent(engine::TextField* field, engine::TextField::Event event);
    void setError(std::string_view message);
    void enableSave(bool enabled);
    void save();
    [[nodiscard]] static std::string avatarAt(int index);
    [[nodiscard]] engine::Node* place(int index) const;

    engine::Node* clipContent = nullptr;
    engine::ScrollView* allProfilePics = nullptr;
    engine::Sprite* selection = nullptr;
    engine::Text* errorMsg = nullptr;
    engine::Button* saveBtn = nullptr;
    engine::TextField* nameTextField = nullptr;

    // The place of the picture the player already has, or -1 as long as none has been matched.
    int openingAvatar = -1;
    std::string openingName;
    // The place marked now, or -1 before the first mark; save then keeps the player's avatar.
    int selectedAvatar = -1;
};

using EditProfilePopupReader = ViewReader<EditProfilePopup>;

} // namespace tavrun
