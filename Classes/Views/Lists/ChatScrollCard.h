#pragma once

#include "Views/Kit/View.h"
#include "Views/Lists/DynamicScrollCard.h"

namespace tavrun {

class ChatScrollData;

/// One line of a match's chat: who said it, in their seat's colour, what they said, and a button that blocks them on
/// this device. The block button shows only on the newest line of each other seat, as the chat marks its lines.
class ChatScrollCard final : public DynamicScrollCard, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"ChatScrollCard", "chat_card.csb", "Classes/Views/Layers/ChatScrollCard"};
    /// The type under which lists ask the pool for these cards.
    static constexpr std::string_view kCardType = "chatScrollCard";

    [[nodiscard]] static ChatScrollCard* createFromCSB();

    /// The item is a `ChatScrollData`; any other leaves the card as it was.
    void setInfo(DynamicScrollData* item) override;
    [[nodiscard]] bool isFixedHeight() const override { return true; }
    [[nodiscard]] int getHeight() const override;
    [[nodiscard]] int getMinCardHeight() const override { return getHeight(); }
    void initChildren() override {}

    /// An active block button, or the grey mark that the sender is blocked.
    void setBlockedBtnState(bool canBlock);

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    /// The block button is the card's only button.
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    engine::Text* actor = nullptr;
    engine::Image* color = nullptr;
    engine::Text* message = nullptr;
    engine::Button* reportBtn = nullptr;
    engine::Node* chatBackground = nullptr;
    ChatScrollData* line = nullptr;
};

using ChatScrollCardReader = ViewReader<ChatScrollCard>;

} // namespace tavrun
