#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Widgets/EditBox.h"
#include "Views/Kit/BaseLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

class DynamicScrollView;

/// The match screen's social corner: two toggles open a grid of taunts and emojis, which are sent at a tap, or the
/// chat, with the match's lines and a one-line box to type in. What the player sends is shown through the same events
/// as what others send, so the board and the seats show both alike. A player whose chat is blocked sees a notice in
/// the chat's place, except at a private table.
///
/// Only the buttons that the layout wires reach it, and any of those that is not a toggle, the send button, the chat
/// rules or the swallowing area is sent as a taunt: its name says which kind and its tag which entry.
class TauntLayer final : public BaseLayer, public NodeCallback, public engine::EditBoxDelegate {
public:
    static constexpr ViewDeclaration kView{"TauntLayer", "taunt_layer.csb", "Classes/Views/Layers/TauntLayer"};
    /// Characters in a chat line; the meter counts the bytes left of them.
    static constexpr int kChatLimit = 100;

    enum class ViewType { None = 0, Chat = 1, Taunts = 2 };
    /// Also the "TY" of a taunt on the wire.
    enum class TauntType { Emoji = 0, Text = 1 };

    [[nodiscard]] static TauntLayer* createFromCSB();

    /// Once: the chat's list and box, and the taunts' texts and pictures from the configuration. Every panel closed.
    void initChildren() override;

    [[nodiscard]] bool isViewExpanded() const { return view != ViewType::None; }
    void closeExpandedView() { setView(ViewType::None); }
    /// A line has been added to the match's chat; the list is built again when the chat opens next.
    void setChatDirty() { chatDirty = true; }

    void setView(ViewType next);
    /// Hidden while the player types: the list and its notice, with the background dimmed.
    void toggleChatList(bool show);
    /// A toggle shows "viewOpen" while its panel is closed, and "viewClosed" while it is open.
    static void setBtnView(engine::Node* toggle, bool showOpen);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction action) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void initChatNode();
    /// The grid's buttons are the group's name followed by 1, 2, ... up to the first one missing; an entry of the group
    /// gives its button its tag and, from `field`, its text or picture.
    static void initTauntView(engine::Node* grid, const DynamicValueMap& config, std::string_view group,
                              std::string_view field);
    void showChat();
    void sendChatLine();
    void sendTaunt(const engine::Widget& button);
    void setMeter(int bytesLeft);
    void setSendEnabled(bool enabled);

    engine::Node* openerMenu = nullptr;
    engine::Node* allTaunts = nullptr;
    engine::Node* allEmojis = nullptr;
    engine::Button* tauntOpenBtn = nullptr;
    engine::Button* chatOpenBtn = nullptr;
    engine::Button* chatSendBtn = nullptr;
    engine::Node* clipContent = nullptr;
    engine::Node* tauntNode = nullptr;
    engine::Node* chatNode = nullptr;
    engine::Text* lengthMeter = nullptr;
    engine::Node* blockedNode = nullptr;
    engine::Node* mainContainer = nullptr;
    engine::Text* unblockTime = nullptr;

    DynamicScrollView* chatList = nullptr;
    engine::EditBox* editBox = nullptr;
    ViewType view = ViewType::None;
    bool chatDirty = true;
    /// The keyboard's return key was used since the chat opened.
    bool returnUsed = false;
};

using TauntLayerReader = ViewReader<TauntLayer>;

} // namespace tavrun
