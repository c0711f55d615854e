/*
 * Binds chat lines to a card and checks what it then shows, and what a press on its block button
 * sets off. Blocked senders are kept in `UserLocalStorage` by user id, and a card takes that into
 * account when it is bound to a line. `line` builds the data, and `lookOf` gathers the visible
 * state of a card into one value.
 */
#include "Core/UserLocalStorage.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Social/ChatScrollData.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Lists/ChatScrollCard.h"
#include "Views/Lists/DynamicScrollCardPool.h"

namespace tavrun {
namespace {

using ChatCard = ViewTest;

engine::Ref<ChatScrollData> line(std::string_view sender, int seat, bool newest)
{
    auto chat = engine::makeRef<ChatScrollData>();
    chat->initialize(sender, "Nice roll!", 0, seat);
    // Blocking goes by this id and not by the name: `Mara` is blocked as `Mara-id`.
    chat->setUserId(std::string(sender) + "-id");
    chat->setShowReportBtn(newest);
    return chat;
}

struct Look {
    bool buttonShown;
    std::string label;
    bool enabled;
    engine::Color background;
    engine::Color chip;
};

Look lookOf(const ChatScrollCard& card)
{
    const auto& button = *card.find<engine::Button>("reportBtn");
    return {button.isVisible(), button.find<engine::Text>("text")->text(), button.isEnabled(),
            card.find("chatBackground")->color(), card.find("color")->color()};
}

TEST_F(ChatCard, ABlockedSenderIsGreyOnEveryCardThatShowsThemAndOnlyNewestLinesOfferTheButton)
{
    UserLocalStorage::getInstance()->addBlockUser("Mara-id");
    ChatScrollCard* card = ChatScrollCard::createFromCSB();
    ASSERT_NE(card, nullptr);
    scene().addChild(card);
    // One card takes all the lines in turn, so their order counts: the line after Mara's must undo
    // the grey and the `Blocked` label. The references keep the data alive while the card is
    // handed plain pointers. Seat 7 gives a white chip.
    const struct {
        engine::Ref<ChatScrollData> chat;
        bool buttonShown;
        std::string label;
        bool enabled;
        engine::Color background;
        engine::Color chip;
    } cases[] = {
        {line("Finn", 1, true), true, "Block", true, {255, 255, 255}, {34, 202, 87}},
        {line("Mara", 2, true), true, "Blocked", false, {215, 215, 215}, {240, 198, 31}},
        {line("Finn", 1, false), false, "Block", true, {255, 255, 255}, {34, 202, 87}},
        {line("Anne", 7, false), false, "Block", true, {255, 255, 255}, engine::kWhite},
    };
    for (const auto& expected : cases) {
        card->setInfo(expected.chat.get());
        const Look look = lookOf(*card);
        EXPECT_EQ(look.buttonShown, expected.buttonShown) << expected.chat->getActorName();
        EXPECT_EQ(look.label, expected.label) << expected.chat->getActorName();
        EXPECT_EQ(look.enabled, expected.enabled) << expected.chat->getActorName();
        EXPECT_EQ(look.background, expected.background) << expected.chat->getActorName();
        EXPECT_EQ(look.chip, expected.chip) << expected.chat->getActorName();
        EXPECT_EQ(card->find<engine::Text>("actor")->text(), expected.chat->getActorName());
    }
    EXPECT_EQ(card->getHeight(), card->getMinCardHeight());
    // Without this, two heights of zero would satisfy the check above.
    EXPECT_GT(card->getHeight(), 0);
}

TEST_F(ChatCard, BlockingStoresTheSenderAndSaysThanksInABoxThatOnlyItsButtonCloses)
{
    auto* card =
        dynamic_cast<ChatScrollCard*>(DynamicScrollCardPool::getInstance()->getCardForUse(ChatScrollCard::kCardType));
    ASSERT_NE(card, nullptr);
    scene().addChild(card);
    const engine::Ref<ChatScrollData> chat = line("Finn", 1, true);
    card->setInfo(chat.get());

    // One press must show in three places: the stored list, the card on screen without being bound
    // again, and a popup whose left button is hidden.
    press("reportBtn");
    EXPECT_TRUE(UserLocalStorage::getInstance()->isBlocked("Finn-id"));
    EXPECT_EQ(lookOf(*card).label, "Blocked");
    EXPECT_FALSE(lookOf(*card).enabled);
    EXPECT_EQ(textOf("headerText"), "Blocked");
    EXPECT_FALSE(node("leftBtn").isVisible());
    tapBesidePopup();
    EXPECT_TRUE(popups().isGenericPopupOnTop()) << "stubborn";
    press("rightBtn");
    // Lets the closing run its course before the popup has to be gone.
    settle();
    EXPECT_FALSE(popups().isPopupOpen());
}

} // namespace
} // namespace tavrun
