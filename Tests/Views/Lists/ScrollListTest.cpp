/*
 * Drives a DynamicScrollView of chat cards through long, short, reversed and reused lists and
 * checks which cards it holds and where they lie. The fixture sets the view up over a placeholder
 * of known size; each scroll test then lays out lines with initCards, moves the container with
 * jumpTo and reads the cards back. Lines carry their own number in their text, so a card can be
 * matched to its place without asking the list. The cards come from the shared
 * DynamicScrollCardPool, whose counts of made and lent cards show whether scrolling recycles or
 * builds.
 */
#include "Engine/Widgets/Text.h"
#include "Models/Social/ChatScrollData.h"
#include "Startup/StateMachineController.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Lists/ChatScrollCard.h"
#include "Views/Lists/DynamicScrollCardPool.h"
#include "Views/Lists/DynamicScrollView.h"

#include <cmath>
#include <set>

namespace tavrun {
namespace {

using testing::ElementsAreArray;

constexpr engine::Size kViewSize{300, 300};
// The expected positions below are computed from this height, so it has to equal the height at
// which the list stacks its chat cards.
constexpr float kCardHeight = 38;
/// What fits in the view, and the two spare cards.
const int kWindow = static_cast<int>(std::ceil(kViewSize.height / kCardHeight)) + 2;
/// The pool makes its cards eight at a time.
constexpr int kBatch = 8;
// Rounds the window up to whole batches. The view holds 300 / 38 = 7.9, so 8 cards, and with the
// spares the window is 10; (10 + 7) / 8 is 2 in integer division, which makes 16 cards.
const int kMadeForWindow = (kWindow + kBatch - 1) / kBatch * kBatch;

// Builds numbered chat lines. The number in the message is what lineOf() reads back, so the word
// before it must stay five characters long with its space.
DynamicScrollList chatLines(int count)
{
    DynamicScrollList lines;
    for (int n = 0; n < count; ++n) {
        auto line = engine::makeRef<ChatScrollData>();
        line->initialize("sailor " + std::to_string(n % 4), "line " + std::to_string(n), 0, n % 4);
        lines.emplace_back(line);
    }
    return lines;
}

// Gives each test an empty list over a 300 by 300 view. The tests call initCards themselves,
// because the number of lines and the direction differ.
class ScrollList : public ViewTest {
protected:
    ScrollList()
    {
        auto* placeholder = add<engine::ScrollView>();
        // The size is set before the placeholder is handed to the list, as the checks below take
        // the list's view to be exactly kViewSize.
        placeholder->setSize(kViewSize);
        placeholder->setPosition({0, 60});
        list = add<DynamicScrollView>();
        list->initChildren(placeholder, ChatScrollCard::kCardType);
    }

    // Returns the cards in the container's child order, hidden ones included, so it tells which
    // cards are held and not which can be seen.
    [[nodiscard]] std::vector<engine::Node*> cardsShown() const
    {
        std::vector<engine::Node*> shown;
        for (const auto& card : list->container().children()) {
            shown.push_back(card.get());
        }
        return shown;
    }

    /// The line that a card shows, by its number.
    [[nodiscard]] static int lineOf(const engine::Node* card)
    {
        return std::stoi(card->find<engine::Text>("message")->text().substr(5));
    }

    /// Every line that is at least partly in view is on a card at the line's own place, so the window has no gap.
    void expectEveryVisibleLineInPlace(int count) const
    {
        const float containerY = list->container().position().y;
        const float top = list->container().size().height;
        std::map<int, float> bottoms;
        for (const engine::Node* card : cardsShown()) {
            bottoms[lineOf(card)] = card->position().y;
        }
        // Both ends are clamped to real lines. At container y 0 with 500 lines the last index
        // would come out as 19000 / 38 = 500, one past the end.
        const int first = std::max(0, static_cast<int>((top + containerY - kViewSize.height) / kCardHeight));
        const int last = std::min(count - 1, static_cast<int>((top + containerY) / kCardHeight));
        for (int line = first; line <= last; ++line) {
            ASSERT_TRUE(bottoms.contains(line)) << "line " << line << " at container y " << containerY;
            EXPECT_FLOAT_EQ(bottoms[line], top - kCardHeight * static_cast<float>(line + 1)) << line;
        }
    }

    /// A card wholly outside the view would cost its pixels for nothing.
    void expectOnlyCardsInViewShown() const
    {
        // The view's lower edge in the container's own coordinates: a container moved down by 500
        // shows what starts at 500.
        const float bottom = -list->container().position().y;
        for (const engine::Node* card : cardsShown()) {
            const float y = card->position().y;
            // Both comparisons are strict, so a card that only touches an edge of the view counts
            // as outside and must be hidden.
            EXPECT_EQ(card->isVisible(), y < bottom + kViewSize.height && y + kCardHeight > bottom)
                << "line " << lineOf(card) << " at container y " << -bottom;
        }
    }

    DynamicScrollView* list = nullptr;
};

// Walks the whole list down and up in small steps and collects the address of each card seen. If a
// card were swapped for a new one at any step, the set would grow past the window.
TEST_F(ScrollList, FiveHundredLinesScrollThroughTheSameFewCards)
{
    const DynamicScrollList lines = chatLines(500);
    list->initCards(&lines, false);
    ASSERT_EQ(cardsShown().size(), kWindow);
    EXPECT_EQ(lineOf(cardsShown().front()), 0);
    EXPECT_FLOAT_EQ(list->container().size().height, 500 * kCardHeight);

    std::set<engine::Node*> everyCard;
    const auto scrollBy = [&](float step, int times) {
        for (int n = 0; n < times; ++n) {
            // The step is added to the current position and not to a running total, so steps past
            // the end do not pile up.
            list->jumpTo({0, list->container().position().y + step});
            ASSERT_EQ(cardsShown().size(), kWindow);
            for (engine::Node* card : cardsShown()) {
                everyCard.insert(card);
            }
            expectEveryVisibleLineInPlace(500);
            expectOnlyCardsInViewShown();
        }
    };
    // 3000 steps of 7 are 21000 units, more than the 18700 there are to scroll. The way back, 1600
    // steps of 13, is 20800 and also covers it all.
    scrollBy(7, 3000);
    EXPECT_EQ(list->container().position().y, 0) << "the bottom was reached";
    scrollBy(-13, 1600);
    EXPECT_EQ(everyCard.size(), kWindow) << "scrolling made no card";
    EXPECT_EQ(DynamicScrollCardPool::getInstance()->cardsLent(ChatScrollCard::kCardType), kWindow)
        << "none was taken to measure with";
    EXPECT_EQ(DynamicScrollCardPool::getInstance()->cardsMade(ChatScrollCard::kCardType), kMadeForWindow)
        << "in whole batches, and no more of them than the window needs";

    std::set<int> shown;
    for (const engine::Node* card : cardsShown()) {
        shown.insert(lineOf(card));
    }
    // The set is ordered, so its first and last elements are the lowest and highest line held: 0
    // and 9 for a window of ten.
    EXPECT_EQ(*shown.begin(), 0) << "back at the top, prepending stopped at the first line";
    EXPECT_EQ(*shown.rbegin(), kWindow - 1);
}

TEST_F(ScrollList, AFlingMovesSeveralCardsInOneFrameAndTheWindowStaysConsecutive)
{
    const DynamicScrollList lines = chatLines(200);
    list->initCards(&lines, false);
    // With 200 lines the container is 7600 high and the top of the list shows at 300 - 7600 =
    // -7300. The jump from -3000 to 0 passes about 79 lines, far more than a window, and -7600
    // asks for a place beyond the first line.
    for (const float y : {-5000.0f, -3000.0f, 0.0f, -7300.0f, -7600.0f}) {
        list->jumpTo({0, y});
        std::set<int> shown;
        for (const engine::Node* card : cardsShown()) {
            shown.insert(lineOf(card));
        }
        // Highest minus lowest plus one is the span of lines held. A card left behind by a jump
        // would stretch it past ten.
        EXPECT_EQ(*shown.rbegin() - *shown.begin() + 1, kWindow) << y;
        expectEveryVisibleLineInPlace(200);
        expectOnlyCardsInViewShown();
    }
}

TEST_F(ScrollList, InReverseTheListOpensAtItsLastLineAndScrollsUpToTheFirst)
{
    const DynamicScrollList lines = chatLines(40);
    list->initCards(&lines, true);
    EXPECT_EQ(list->container().position().y, 0);
    const auto lowest = std::ranges::min(cardsShown(), {}, [](const engine::Node* card) { return card->position().y; });
    EXPECT_EQ(lineOf(lowest), 39);
    EXPECT_EQ(lowest->position().y, 0);
    expectEveryVisibleLineInPlace(40);

    // 400 steps of 5 are 2000 units, enough for the 1220 between the last line and the first.
    for (int n = 0; n < 400; ++n) {
        list->jumpTo({0, list->container().position().y - 5});
        expectEveryVisibleLineInPlace(40);
    }
    const auto highest =
        std::ranges::max(cardsShown(), {}, [](const engine::Node* card) { return card->position().y; });
    EXPECT_EQ(lineOf(highest), 0);
}

TEST_F(ScrollList, AShortListHasACardForEachLineAndNeverRecycles)
{
    for (const bool reverse : {false, true}) {
        // One and three lines are 38 and 114 units high, less than the view, so there is nothing
        // to recycle for.
        for (const int count : {1, 3}) {
            const DynamicScrollList lines = chatLines(count);
            list->initCards(&lines, reverse);
            const std::vector<engine::Node*> before = cardsShown();
            ASSERT_EQ(before.size(), count);
            for (const float y : {-40.0f, 80.0f, -400.0f, 0.0f}) {
                list->jumpTo({0, y});
            }
            // Compares the card pointers in order, so a card that was exchanged or moved among the
            // children fails here even if the lines shown were right.
            EXPECT_THAT(cardsShown(), ElementsAreArray(before));
            std::set<int> shown;
            for (const engine::Node* card : before) {
                shown.insert(lineOf(card));
            }
            EXPECT_EQ(shown.size(), count) << "reverse " << reverse;
        }
    }
}

// Follows cards through the pool: a new layout returns the old window, and a second list must be
// served from those ten and not from the six of the sixteen that were never lent.
TEST_F(ScrollList, LayingOutAgainGivesTheCardsBackAndAnotherListGetsTheLastGivenBackFirst)
{
    const DynamicScrollList many = chatLines(100);
    const DynamicScrollList few = chatLines(2);
    list->initCards(&many, false);
    const std::vector<engine::Node*> first = cardsShown();

    list->initCards(&few, false);
    ASSERT_EQ(cardsShown().size(), 2);
    // Neither a null list nor an empty one clears the view; the two cards stay until
    // restoreCardList() hands them back.
    list->initCards(nullptr, false);
    const DynamicScrollList none;
    list->initCards(&none, false);
    EXPECT_EQ(cardsShown().size(), 2) << "an empty vector leaves the old cards";

    list->restoreCardList();
    EXPECT_TRUE(cardsShown().empty());
    auto* other = add<DynamicScrollView>();
    auto* placeholder = add<engine::ScrollView>();
    placeholder->setSize(kViewSize);
    other->initChildren(placeholder, ChatScrollCard::kCardType);
    other->initCards(&many, false);
    // What the first list gave back is its window, which measured for it too.
    const std::set<engine::Node*> reused(first.begin(), first.end());
    const auto isNew = [&](const engine::Ref<engine::Node>& card) { return !reused.contains(card.get()); };
    EXPECT_EQ(std::ranges::count_if(other->container().children(), isNew), 0);
    EXPECT_EQ(DynamicScrollCardPool::getInstance()->cardsMade(ChatScrollCard::kCardType), kMadeForWindow);
}

TEST_F(ScrollList, ThePoolMakesEightCardsWheneverNoneIsFree)
{
    DynamicScrollCardPool& pool = *DynamicScrollCardPool::getInstance();
    std::vector<DynamicScrollCard*> taken{pool.getCardForUse(ChatScrollCard::kCardType)};
    EXPECT_EQ(pool.cardsMade(ChatScrollCard::kCardType), kBatch);
    // The card goes back before eight are taken, so the first batch serves all eight. The ninth
    // finds none free and brings the total to 16.
    pool.restoreCardForLater(taken.front(), ChatScrollCard::kCardType);
    taken.clear();
    for (int card = 0; card < kBatch; ++card) {
        taken.push_back(pool.getCardForUse(ChatScrollCard::kCardType));
    }
    EXPECT_EQ(pool.cardsMade(ChatScrollCard::kCardType), kBatch) << "the batch lasted for eight";
    taken.push_back(pool.getCardForUse(ChatScrollCard::kCardType));
    EXPECT_EQ(pool.cardsMade(ChatScrollCard::kCardType), 2 * kBatch);
    EXPECT_EQ(pool.cardsLent(ChatScrollCard::kCardType), kBatch + 1);
    // A set drops duplicates, so equal sizes prove that no card was lent twice at once.
    EXPECT_EQ(std::set(taken.begin(), taken.end()).size(), taken.size());
}

TEST_F(ScrollList, AfterAFullReloadTheNextListGetsFreshCards)
{
    const DynamicScrollList lines = chatLines(20);
    list->initCards(&lines, false);
    // Held by a Ref so that the old card outlives the reload. If it were freed, a new card could
    // be given the same address and the comparison below would mean nothing.
    const engine::Ref<engine::Node> old = cardsShown().front();
    list->restoreCardList();
    StateMachineController& machine = *StateMachineController::sharedController();
    machine.initializeStateMachines();
    machine.reloadGame();
    list->initCards(&lines, false);
    for (const engine::Node* card : cardsShown()) {
        EXPECT_NE(card, old.get());
    }
    // A card type the pool does not know yields null.
    EXPECT_EQ(DynamicScrollCardPool::getInstance()->getCardForUse("noSuchCard"), nullptr);
}

} // namespace
} // namespace tavrun
