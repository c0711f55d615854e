/*
 * Runs the taunt and chat panels of a match. Loading binds the layout's nodes to members, and
 * initChildren then builds the chat list and edit box and fills the taunt grids. Panel changes go
 * through setView, which shows one panel at most and prepares the chat when it opens. Taps arrive
 * in onButtonClicked and are told apart by the button's name. A sent line or taunt goes to the
 * game controller and is also published locally, and the panel closes. chatDirty carries the need
 * for a new list from one opening of the chat to the next.
 */
#include "Views/Match/Layers/TauntLayer.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Names/Protocol.h"
#include "Engine/Graphics/Picture.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Player/User.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Lists/ChatScrollCard.h"
#include "Views/Lists/DynamicScrollView.h"

#include <string>

namespace tavrun {
namespace {

using engine::Node;

const NamedChild kChatBackground{TauntLayer::kView, "chatNode", "background"};
const NamedChild kBlockNotice{TauntLayer::kView, "chatNode", "blockNotice"};
const NamedChild kListTemplate{TauntLayer::kView, "chatNode/mainContainer", "scrollView"};
const NamedChild kEditBoxBase{TauntLayer::kView, "chatNode/mainContainer", "editboxBase"};

/// The strip at the top of the screen that the match HUD keeps.
constexpr float kTopStrip = 70;
// Taken once from the box's width and twice from the width its text must fit: a base 200 wide
// gives a box of 195 and a text width of 185.
constexpr float kEditBoxInset = 5;
constexpr float kChatFontSize = 12;
constexpr auto kEditBoxFrame = "field.png";
constexpr engine::Color kPlaceholderColor{150, 150, 150};
constexpr engine::Color kDimmed = engine::kBlack;
constexpr int kDimmedOpacity = 120;

constexpr auto kTauntGroup = "taunt";
constexpr auto kEmojiGroup = "emoji";

void setShown(Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

/// The match is the current one until its page has gone.
Game* currentGame()
{
    return GameController::sharedController()->getCurrentGame();
}

// Without a current match the answer is kNoSeat, so callers get a value to send rather than a null
// to check.
int ownSeat()
{
    const Game* game = currentGame();
    return game != nullptr ? game->getSelfIndex() : kNoSeat;
}

} // namespace

TauntLayer* TauntLayer::createFromCSB()
{
    return loadView<TauntLayer>();
}

bool TauntLayer::onLocateMemberCallback(std::string_view name, Node* node)
{
    // The chain stops at the first bind that accepts the name, and a name that none accepts gives
    // false. A new member needs its own link here, or it stays null.
    const MemberBinding offered{kView, name, node};
    return offered.bind("openerMenu", openerMenu) || offered.bind("allTaunts", allTaunts)
        || offered.bind("allEmojis", allEmojis) || offered.bind("tauntOpenBtn", tauntOpenBtn)
        || offered.bind("chatOpenBtn", chatOpenBtn) || offered.bind("chatSendBtn", chatSendBtn)
        || offered.bind("clipContent", clipContent) || offered.bind("tauntNode", tauntNode)
        || offered.bind("chatNode", chatNode) || offered.bind("lengthMeter", lengthMeter)
        || offered.bind("blockedNode", blockedNode) || offered.bind("mainContainer", mainContainer)
        || offered.bind("unblockTime", unblockTime);
}

void TauntLayer::initChildren()
{
    // The chat comes first because it creates chatList and editBox, which the other methods reach
    // through members that are null until then. setView(None) afterwards hides both panels and
    // brings the toggles into line with that.
    initChatNode();
    ViewUtils::formPopupDesign(clipContent);
    setView(ViewType::None);
    const DynamicValueMap& taunts = ConfigController::sharedController()->getTauntConfig();
    initTauntView(allTaunts, taunts, kTauntGroup, "text");
    initTauntView(allEmojis, taunts, kEmojiGroup, "image");
}

void TauntLayer::initChatNode()
{
    const engine::Size screen = engine::stage().visibleSize();
    Node* background = kChatBackground.in(chatNode);
    if (background != nullptr) {
        // The panel stands on the layout's place, above the toggles that close it.
        const float bottom = background->position().y;
        // The height is what remains between the panel's bottom and the top strip. On a screen 800
        // high with the bottom at 60 it is 670, which puts the notice at 730, just under the
        // strip.
        background->setSize({screen.width, screen.height - kTopStrip - bottom});
        if (Node* notice = kBlockNotice.in(chatNode)) {
            notice->setY(bottom + background->size().height);
        }
    }

    auto* listTemplate = kListTemplate.in<engine::ScrollView>(mainContainer);
    if (listTemplate != nullptr) {
        listTemplate->setSize({screen.width, screen.height - (listTemplate->position().y + kTopStrip)});
        chatList = engine::create<DynamicScrollView>();
        chatList->setY(listTemplate->position().y);
        // As a child of mainContainer the list disappears together with the edit box when showChat
        // hides that container from a blocked player.
        mainContainer->addChild(chatList);
        chatList->setScrollBarEnabled(false);
        chatList->initChildren(listTemplate, ChatScrollCard::kCardType);
    }

    if (Node* base = kEditBoxBase.in(mainContainer)) {
        editBox = engine::create<engine::EditBox>();
        editBox->setName("chatEditBox");
        const engine::Size size{base->size().width - kEditBoxInset, base->size().height};
        editBox->setSize(size);
        editBox->setBackground(engine::Picture::frame(kEditBoxFrame));
        editBox->setColor(base->color());
        // Moved right by half the box's own width, as the base's x is taken for the left edge and
        // the box is placed by its middle: a base at 10 and a box 195 wide give 107.5.
        editBox->setPosition({base->position().x + size.width / 2, base->position().y});
        mainContainer->addChild(editBox);
        editBox->setPlaceholder(ViewUtils::getLocalizedString("START_TYPING"));
        editBox->setStyle({.font = "fonts/bold.ttf",
                           .size = kChatFontSize,
                           .color = engine::kBlack,
                           .align = engine::TextAlign::Left,
                           .fit = {size.width - 2 * kEditBoxInset, 0}});
        editBox->setPlaceholderColor(kPlaceholderColor);
        editBox->setMaxLength(kChatLimit);
        editBox->setDelegate(this);
    }
    setMeter(kChatLimit);
    setSendEnabled(false);
}

void TauntLayer::initTauntView(Node* grid, const DynamicValueMap& config, std::string_view group,
                               std::string_view field)
{
    // Texts are stored per language, under the language's prefix followed by "_text"; pictures are
    // the same for all languages and use the field's name as it is.
    const std::string key = field == "text" ? ViewUtils::getLanguageIntial() + "_text" : std::string(field);
    const DynamicValue& entries = config[group];
    if (grid == nullptr || !entries.isMap()) {
        return;
    }
    for (int number = 1;; ++number) {
        // The grid decides where the loop ends, not the configuration: with buttons 1, 2 and 4 it
        // stops at 3, and the fourth is not filled. An entry missing from the configuration skips
        // just its own button.
        auto* button = grid->child<engine::Widget>(std::string(group) + std::to_string(number));
        if (button == nullptr) {
            return;
        }
        const DynamicValue& entry = entries[std::to_string(number)];
        if (!entry.isMap()) {
            continue;
        }
        // The tag is set before the value is looked up, so a button whose entry has no text in
        // this language still carries the id that sendTaunt reads.
        button->setTag(number);
        const DynamicValue& value = entry[key];
        if (value.isNull()) {
            continue;
        }
        if (field == "text") {
            if (auto* text = button->child<engine::Text>(group)) {
                text->setLiteral(value.asString());
            }
        } else if (auto* picture = button->child<engine::Sprite>(group)) {
            picture->setFrame(value.asString());
        }
    }
}

void TauntLayer::setView(ViewType next)
{
    // Stored first, since everything below is worked out from view. Calling this again with the
    // same value is harmless for the panels, but Chat runs showChat each time.
    view = next;
    setShown(chatNode, view == ViewType::Chat);
    setShown(tauntNode, view == ViewType::Taunts);
    setBtnView(tauntOpenBtn, view != ViewType::Taunts);
    setBtnView(chatOpenBtn, view != ViewType::Chat);
    if (view == ViewType::Chat) {
        showChat();
    }
}

void TauntLayer::showChat()
{
    returnUsed = false;
    const User* user = UserController::sharedController()->getCurrentUser();
    const Game* game = currentGame();
    const bool atPrivateTable = game != nullptr && game->getGameConfig()->gameMode == GameMode::PRIVATE_TABLE;
    // Without a match there is no private table to lift the block, so a blocked user gets the
    // notice.
    const bool blocked = user != nullptr && user->isChatBlocked() && !atPrivateTable;
    setShown(blockedNode, blocked);
    setShown(mainContainer, !blocked);
    if (blocked) {
        if (unblockTime != nullptr) {
            unblockTime->setLiteral(user->getChatUnblockTimeText());
        }
        // Leaving here keeps chatDirty as it is, so the list is still built once the chat opens
        // without a block.
        return;
    }
    if (chatList != nullptr && chatDirty && game != nullptr) {
        // Building is put off until the chat is opened, so lines that arrive while it is closed
        // cost one rebuild together. The flag is cleared only after a build, and without a match
        // it stays set.
        chatList->initCards(&game->getListOfChats(), true);
        chatDirty = false;
        setMeter(kChatLimit);
        setSendEnabled(false);
    }
}

void TauntLayer::toggleChatList(bool show)
{
    setShown(kBlockNotice.in(chatNode), show);
    setShown(chatList, show);
    if (Node* background = kChatBackground.in(chatNode)) {
        background->setOpacity(show ? 255 : kDimmedOpacity);
        background->setColor(show ? engine::kWhite : kDimmed);
    }
}

void TauntLayer::setBtnView(Node* toggle, bool showOpen)
{
    if (toggle != nullptr) {
        setShown(toggle->child("viewOpen"), showOpen);
        setShown(toggle->child("viewClosed"), !showOpen);
    }
}

void TauntLayer::editBoxEditingDidBegin(engine::EditBox* /*box*/)
{
    toggleChatList(false);
}

void TauntLayer::editBoxEditingDidEndWithAction(engine::EditBox* /*box*/, EndAction action)
{
    if (action == EndAction::Return) {
        // The return key takes the same path as a tap on the send button, and a null button ends
        // there without effect.
        onButtonClicked(chatSendBtn, CustomButtonEvent::Click);
    }
}

void TauntLayer::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& text)
{
    // Bytes, as the server counts them: a line in another script runs out sooner than its letters say.
    setMeter(kChatLimit - static_cast<int>(text.size()));
    setSendEnabled(!text.empty());
}

void TauntLayer::editBoxReturn(engine::EditBox* /*box*/)
{
    returnUsed = true;
}

void TauntLayer::setMeter(int bytesLeft)
{
    if (lengthMeter != nullptr) {
        lengthMeter->setLiteral(std::to_string(bytesLeft) + "/" + std::to_string(kChatLimit));
    }
}

void TauntLayer::setSendEnabled(bool enabled)
{
    ViewUtils::setButtonState(chatSendBtn, enabled);
}

void TauntLayer::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button == nullptr) {
        return;
    }
    const std::string& name = button->name();
    if (name == "tauntOpenBtn" || name == "chatOpenBtn") {
        // While either panel is open, both toggles close it: a tap on the chat toggle with the
        // taunts open gives None, and a second tap opens the chat.
        setView(isViewExpanded() ? ViewType::None : name == "chatOpenBtn" ? ViewType::Chat : ViewType::Taunts);
    } else if (name == "sendBtn") {
        sendChatLine();
    } else if (name == "chatRulesInfo") {
        PopupController::sharedController()->openChatRulesPopup();
    } else if (name == "swallow") {
        // Android's keyboard leaves the panel open after its return key; a tap beside it closes it then.
        if (returnUsed && User::getInstallOS().starts_with("android")) {
            toggleChatList(true);
            setView(ViewType::None);
        }
    } else {
        sendTaunt(*button);
    }
}

void TauntLayer::sendChatLine()
{
    // Done before the check for an empty line, so that ending the typing with nothing written
    // still brings back the list that editBoxEditingDidBegin hid.
    toggleChatList(true);
    if (editBox == nullptr || editBox->text().empty()) {
        return;
    }
    // Copied, as the box is emptied below and the text is needed again for the event.
    const std::string text = editBox->text();
    GameController::sharedController()->send(msg::GameMsg{.text = text});
    // Besides asking for a new list, this makes the next showChat put the meter back to the full
    // limit and disable the send button.
    chatDirty = true;
    editBox->setText("");
    setView(ViewType::None);
    publish(board::GameMsg{.seat = ownSeat(), .text = text});
}

void TauntLayer::sendTaunt(const engine::Widget& button)
{
    const board::NewTaunt taunt{
        .seat = ownSeat(),
        .kind = static_cast<int>(button.name().starts_with(kEmojiGroup) ? TauntType::Emoji : TauntType::Text),
        .id = button.tag(),
    };
    // Message and event are filled from the same values, so what the player sees locally matches
    // what is sent.
    GameController::sharedController()->send(msg::Taunt{.seat = taunt.seat, .kind = taunt.kind, .id = taunt.id});
    publish(taunt);
    setView(ViewType::None);
}

} // namespace tavrun
