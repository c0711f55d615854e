/*
 * Edits the player's name and picture and holds both back until Save. Pictures are known by place
 * number, which the buttons carry as tags: 0 is the social network's picture and n is entry n - 1
 * of the configured avatars. The children are wired once in initChildren, then initialize records
 * the opening name and place, and each later press or keystroke is compared with those to decide
 * whether Save is enabled. Saving updates the local player first, then sends the message to the
 * server and closes.
 */
#include "Views/Social/EditProfilePopup.h"

#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/Protocol.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Network/NetworkController.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Social/PlayerInfoPopup.h"
#include "Views/Social/PlayerPicture.h"
#include "Views/Social/ScrollableButton.h"

namespace tavrun {
namespace {

const NamedChild kDefault{EditProfilePopup::kView, "grid", "default"};
// Numbered from 1 to 18, since place 0 has a node of its own.
const NamedChild kAvatar{EditProfilePopup::kView, "grid", "dp", EditProfilePopup::kPlaces - 1};
const NamedChild kButton{EditProfilePopup::kView, "grid/default", "dpSelectedBtn"};
const NamedChild kHolder{EditProfilePopup::kView, "grid/default", "dpHolder"};
const NamedChild kBase{EditProfilePopup::kView, "grid/default", "base"};

constexpr float kPictureRadius = 20;
/// In bytes of UTF-8, as the server counts.
constexpr std::size_t kShortestName = 7;
constexpr engine::Color kSelectedBase{0, 255, 0};

// Nobody here keeps the list between calls: each caller asks the configuration again.
const DynamicValueList& avatars()
{
    return ConfigController::sharedController()->getValueForKeyInConfig("ACTIVE_AVATARS", "baseConfig").asValueVector();
}

} // namespace

EditProfilePopup* EditProfilePopup::createFromCSB()
{
    EditProfilePopupReader::registerReader();
    return loadView<EditProfilePopup>();
}

bool EditProfilePopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("clipContent", clipContent) || offered.bind("allProfilePics", allProfilePics)
        || offered.bind("selection", selection) || offered.bind("errorMsg", errorMsg)
        || offered.bind("saveBtn", saveBtn) || offered.bind("nameTextField", nameTextField);
}

// Can be null when the layout lacks the node, so callers check the result before using it.
engine::Node* EditProfilePopup::place(int index) const
{
    const engine::Node* grid = allProfilePics->find("grid");
    return index == 0 ? kDefault.in(grid) : kAvatar.in(grid, index);
}

/// "" for the social network's picture, and for a place that the configuration leaves without an avatar.
std::string EditProfilePopup::avatarAt(int index)
{
    // With 12 avatars configured, place 12 gives entry 11, while places 0 and 13 both give the
    // empty string.
    const DynamicValueList& list = avatars();
    return index >= 1 && index <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index - 1)].asString()
                                                                : "";
}

void EditProfilePopup::initChildren()
{
    ViewUtils::formPopupDesign(clipContent);
    PopupLayer::initChildren();
    allProfilePics->setScrollBarEnabled(false);
    nameTextField->setChangeHandler(std::bind_front(&EditProfilePopup::onTextFieldEvent, this));
    // Place 0 is not counted among the avatars, so 12 of them leave places 0 to 12 visible and
    // hide 13 to 18.
    const int configured = static_cast<int>(avatars().size());
    const User* user = UserController::sharedController()->getCurrentUser();
    for (int index = 0; index < kPlaces; ++index) {
        engine::Node* spot = place(index);
        if (spot == nullptr) {
            continue;
        }
        // Fewer avatars than places: the spare places are not offered.
        spot->setVisible(index <= configured);
        if (auto* button = kButton.in<engine::Widget>(spot)) {
            // All picture buttons share one name, so the tag is what tells a press which place was
            // meant.
            button->setTag(index);
            addScrollableButtonListener(button, this);
        }
        const std::string picture = index == 0 ? (user != nullptr ? User::getSNUID() : "") : avatarAt(index);
        showPlayerPicture(kHolder.in(spot), picture, kPictureRadius, false);
    }
}

void EditProfilePopup::initialize()
{
    // The social network's picture and the first avatars come first.
    allProfilePics->jumpToTop();
    enableSave(false);
    setError("");
    const User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr) {
        return;
    }
    const std::string& avatar = user->getAvatarId();
    // An empty avatar id and the social network's own id both mean the picture at place 0.
    if (avatar.empty() || avatar == User::getSNUID()) {
        openingAvatar = 0;
    } else {
        const DynamicValueList& list = avatars();
        // The second condition keeps the place within the grid: entry 17 becomes place 18, the
        // last one, and entries beyond it have no place to mark.
        for (std::size_t entry = 0; entry < list.size() && entry + 1 < kPlaces; ++entry) {
            if (list[entry].asString() == avatar) {
                openingAvatar = static_cast<int>(entry) + 1;
                break;
            }
        }
    }
    if (openingAvatar >= 0) {
        selectProfilePic(openingAvatar);
    }
    // Kept as the reference for telling whether the text was really changed.
    openingName = user->getAlias();
    nameTextField->setText(openingName);
}

void EditProfilePopup::hide()
{
    ZTEventListener::removeAllListenerForTarget(this);
    PopupLayer::hide();
    // Not when every popup goes at once, the card among them.
    PopupController* popups = PopupController::sharedController();
    // The player card may never have been created, in which case there is nothing to step back.
    if (PlayerInfoPopup* card = popups->cached<PlayerInfoPopup>(); card != nullptr && popups->isTopPopup(card)) {
        card->stepBack();
    }
}

// Visits every place rather than only the new one, so that the earlier choice loses its colour and
// can be pressed again. The chosen button is disabled, and selectedAvatar changes only when the
// place exists in the layout.
void EditProfilePopup::selectProfilePic(int index)
{
    for (int other = 0; other < kPlaces; ++other) {
        engine::Node* spot = place(other);
        if (spot == nullptr) {
            continue;
        }
        const bool chosen = other == index;
        if (auto* button = kButton.in<engine::Widget>(spot)) {
            button->setEnabled(!chosen);
        }
        if (engine::Node* base = kBase.in(spot)) {
            base->setColor(chosen ? kSelectedBase : engine::kWhite);
        }
        if (chosen) {
            selection->setPosition(spot->position());
            selectedAvatar = index;
        }
    }
}

void EditProfilePopup::onTextFieldEvent(engine::TextField* field, engine::TextField::Event event)
{
    // Other events of the field leave the text as it is and need no new check.
    if (event != engine::TextField::Event::TextInserted && event != engine::TextField::Event::TextDeleted) {
        return;
    }
    const std::string& text = field->text();
    // Six Latin letters are 6 bytes and refused, while four Cyrillic letters are 8 bytes and
    // accepted. A short name disables Save even when a new picture is chosen.
    if (text.size() < kShortestName) {
        enableSave(false);
        setError("Choose a name longer that 6 character");
    } else if (text != openingName) {
        enableSave(true);
        setError("");
    } else {
        // With the opening name back in the field, only a different picture is left to save.
        enableSave(selectedAvatar != openingAvatar);
        setError("");
    }
}

void EditProfilePopup::setError(std::string_view message)
{
    errorMsg->setVisible(!message.empty());
    if (!message.empty()) {
        errorMsg->setText(message);
    }
}

void EditProfilePopup::enableSave(bool enabled)
{
    ViewUtils::setButtonState(saveBtn, enabled);
}

void EditProfilePopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == Buttons::CLOSE_POPUP_BTN) {
        close();
    } else if (button->name() == "dpSelectedBtn") {
        // Must come before the comparison below, which reads the selectedAvatar set here.
        selectProfilePic(button->tag());
        const std::string& text = nameTextField->text();
        if (selectedAvatar != openingAvatar) {
            // A new picture does not make a name that is too short acceptable.
            enableSave(text.size() >= kShortestName || text == openingName);
        } else if (text == openingName) {
            // When the opening picture is chosen again but the name differs, neither branch runs
            // and Save keeps its state, which already reflects the length of the name.
            enableSave(false);
        }
    } else if (button == saveBtn) {
        save();
    }
}

void EditProfilePopup::save()
{
    // The player can be gone by the time Save is pressed; the popup then closes without sending
    // anything.
    User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr) {
        close();
        return;
    }
    const std::string text = nameTextField->text();
    // Stays empty when the name is unchanged, and is sent that way.
    std::string newName;
    // Nothing chosen is no change: the avatar stays as it is.
    std::string avatar = selectedAvatar < 0 ? user->getAvatarId() : avatarAt(selectedAvatar);
    // The local player is touched only for a real change, though the message below carries the
    // avatar in every case.
    if (selectedAvatar >= 0 && selectedAvatar != openingAvatar) {
        user->updateAvatarId(avatar);
    }
    // Save can also be enabled by a picture alone, so the name is tested again here before it
    // replaces the player's.
    if (text != openingName && !text.empty() && text.size() >= kShortestName) {
        newName = text;
        user->updateUsername(newName);
        nameTextField->detachKeyboard();
    }
    NetworkController::sharedController()->send(ROUTE_HEADER::USER, USER_URI::EDIT_PROFILE,
                                                {{"UN", newName}, {"AV", avatar}});
    close();
}

} // namespace tavrun
