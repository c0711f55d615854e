#pragma once

#include "Views/Kit/View.h"
#include "Views/Lists/DynamicScrollCard.h"
#include "Views/Social/FriendListPopupType.h"

#include <optional>
#include <string>

namespace tavrun {

class FriendScrollData;

/// One friend in a friend list: the picture, the name, whether and where the friend is online, and one button that
/// invites, challenges or sends lucky dice. The button marks the friend invited and announces the friend's
/// social-network id; the view that opened the list makes the invitation of it.
class FriendScrollCard final : public DynamicScrollCard, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"FriendScrollCard", "friend_scroll_card.csb",
                                           "Classes/Views/Lists/FriendScrollCard"};
    /// The type under which lists ask the pool for these cards.
    static constexpr std::string_view kCardType = "friendScrollCard";

    [[nodiscard]] static FriendScrollCard* createFromCSB();

    /// The item is a `FriendScrollData`; any other leaves the card as it was.
    void setInfo(DynamicScrollData* item) override;
    [[nodiscard]] bool isFixedHeight() const override { return true; }
    [[nodiscard]] int getHeight() const override;
    [[nodiscard]] int getMinCardHeight() const override { return getHeight(); }
    void initChildren() override {}

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    /// "sendBtn" is the card's only button.
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    /// The button says what the open friend list does with the friend.
    void labelAction(FriendListPopupType type);

    engine::Text* name = nullptr;
    engine::Node* online = nullptr;
    engine::Text* location = nullptr;
    engine::Node* dpHolder = nullptr;
    engine::Text* actionBtnText = nullptr;
    FriendScrollData* friendData = nullptr;
    /// The social-network id whose picture the card shows, once it shows one.
    std::optional<std::string> pictureOf;
};

using FriendScrollCardReader = ViewReader<FriendScrollCard>;

} // namespace tavrun
