/*
 * Tests two layers with no match around them: the one that shows the search for players, and the
 * one that runs a potion button with its cooldown. The search is handed players one at a time, and
 * the places that still roll are read back from its nodes. The potion layer is given a small
 * layout built by hand and works on it without being in the scene itself. Time moves on through
 * runFor(), so a test can look just before and just after a limit.
 */
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Kit/ProfilePic.h"
#include "Views/Match/Layers/MatchingLayer.h"
#include "Views/Match/Layers/PotionLayer.h"

namespace tavrun {
namespace {

using SearchLayer = ViewTest;

/// Players as matchmaking finds them: the player first, and one opponent with a picture.
struct Found {
    // Five players for four places, so that the last one finds none free. The name doubles as the
    // user id, and Kofi alone has a picture address.
    Found()
    {
        const std::array<std::pair<const char*, const char*>, 5> seats{
            {{"Anne", ""},
             {"Kofi", "https://pictures.example.com/kofi.jpg"},
             {"Mara", ""},
             {"Finn", ""},
             {"Nobody", ""}}};
        for (std::size_t seat = 0; seat < seats.size(); ++seat) {
            const auto [name, picture] = seats[seat];
            players[seat].init(static_cast<int>(seat), {{"UI", name}, {"NM", name}, {"PC", picture}});
        }
    }
    std::array<PlayerInfo, 5> players;
};

TEST_F(SearchLayer, EachPlayerFoundStopsTheNextRollingPlaceWithTheirPictureAndName)
{
    auto* search = add<MatchingLayer>();
    ASSERT_TRUE(search->init());
    EXPECT_EQ(search->getActiveMainNode(), nullptr);
    search->initialise(3);
    EXPECT_EQ(search->getActiveMainNode(), nullptr) << "three places are not a search";

    search->initialise(4);
    engine::Node* group = search->getActiveMainNode();
    ASSERT_EQ(group, search->find("fourPlayerMatching"));
    // A place rolls for as long as its clipping node holds a ROLL child. Place 1 has none from the
    // outset, so a search for four begins with 2, 3 and 4.
    const auto rolling = [&] {
        std::vector<int> places;
        for (int place = 1; place <= 4; ++place) {
            if (group->find("player" + std::to_string(place) + "/clippingNode/ROLL") != nullptr) {
                places.push_back(place);
            }
        }
        return places;
    };
    EXPECT_THAT(rolling(), testing::ElementsAre(2, 3, 4));
    const float before = group->find("player2/clippingNode/ROLL")->position().y;
    runFor(0.25f);
    EXPECT_NE(group->find("player2/clippingNode/ROLL")->position().y, before) << "the column rolls";

    const Found found;
    // Players take the places in the order of these calls: the first gets place 1, which was not
    // rolling, and the second stops place 2.
    search->setPlayer(&found.players[0]);
    search->setPlayer(&found.players[1]);
    EXPECT_THAT(rolling(), testing::ElementsAre(3, 4));
    EXPECT_EQ(group->find<engine::Text>("player2Info/name")->text(), "Kofi");
    // Found sets no coins for its players, so the count reads 0.
    EXPECT_EQ(group->find<engine::Text>("player2Info/coinCount")->text(), "0");
    EXPECT_TRUE(group->find("player2Info")->isVisible());
    EXPECT_FALSE(group->find("player3Info")->isVisible()) << "a place that still rolls names nobody";
    // The picture is expected as the last child of the clipping node. The cast gives null if
    // anything else was added after it.
    const auto* picture = dynamic_cast<const ProfilePic*>(group->find("player2/clippingNode")->children().back().get());
    ASSERT_NE(picture, nullptr);
    EXPECT_THAT(picture->name(), testing::EndsWith(".jpg")) << "the found player's picture is fetched by its address";
    const auto* own = dynamic_cast<const ProfilePic*>(group->find("player1/clippingNode")->children().back().get());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name(), "") << "without an address, the placeholder";

    // Mara and Finn take places 3 and 4. The fifth player and the null after the loop have no
    // place to fill and must change nothing, so place 4 still reads Finn.
    for (std::size_t next = 2; next < found.players.size(); ++next) {
        search->setPlayer(&found.players[next]);
    }
    search->setPlayer(nullptr);
    EXPECT_THAT(rolling(), testing::IsEmpty());
    EXPECT_EQ(group->find<engine::Text>("player4Info/name")->text(), "Finn");
}

/// The potion button of a seat panel's layout, driven by the layer.
class PotionButton : public ViewTest {
protected:
    // The layer works with these parts under holder, which are told apart by name, so the names
    // have to match those it expects. The holder goes on the stage, where taps can reach the
    // button.
    PotionButton()
    {
        holder = add<engine::Node>();
        button = engine::create<engine::Button>();
        button->setName("usePotionBtn");
        button->setSize({30, 30});
        button->setPosition({150, 200});
        auto* count = engine::create<engine::Text>();
        count->setName("countSpell");
        button->addChild(count);
        holder->addChild(button);
        auto* timeNode = engine::create<engine::Node>();
        timeNode->setName("timeNode");
        holder->addChild(timeNode);
        auto* hint = engine::create<engine::Node>();
        hint->setName("helperText");
        holder->addChild(hint);
    }

    // The fixture leaves timeNode empty, so call this only once the layer has hung its sweep there
    // as the first child. A first child of another type makes the reference cast throw.
    [[nodiscard]] float timer() const
    {
        return dynamic_cast<engine::RadialProgress&>(*holder->find("timeNode")->children().front()).percent();
    }

    engine::Node* holder = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(PotionButton, AUseLocksTheButtonForThreeSecondsUnderASweepThenItBouncesBack)
{
    User& player = signIn();
    player.setPotions(2);
    int uses = 0;
    // Held by this reference alone and not added to the scene, so the layer has to hear the potion
    // update without being on screen.
    engine::Ref<PotionLayer> potion = engine::makeRef<PotionLayer>();
    potion->initialise(holder, [&uses](engine::Widget*, CustomButtonEvent) { ++uses; });
    publish(Events::EVENT_USER_POTION_UPDATE);
    EXPECT_EQ(button->find<engine::Text>("countSpell")->text(), "2") << "heard without being on screen";

    press("usePotionBtn");
    EXPECT_EQ(uses, 1);
    EXPECT_FALSE(button->isEnabled());
    runFor(1.0f);
    // 1 s out of 3 s is a third of the sweep, about 33.3 percent.
    EXPECT_NEAR(timer(), 100.0f / 3, 2) << "the sweep follows the time since the use";
    tap(button);
    EXPECT_EQ(uses, 1) << "locked while it cools down";
    // 1.0 + 1.9 = 2.9 s after the use, so still locked. The next 0.2 s makes 3.1 s, just past the
    // end.
    runFor(1.9f);
    EXPECT_FALSE(button->isEnabled());
    runFor(0.2f);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(timer(), 100);
    EXPECT_THAT(sounds, testing::Contains("bubble.mp3"));

    potion->animateTillNextUse();
    EXPECT_TRUE(potion->isAnimateSet());
    runFor(0.3f);
    potion->stopAnimation();
    // The animation was cut off after 0.3 s, when the scale could be anywhere in its bounce.
    // Stopping has to restore exactly 1, or the button would stay the wrong size.
    EXPECT_EQ(button->scaleX(), 1);

    player.setPotions(0);
    press("usePotionBtn");
    EXPECT_EQ(uses, 1) << "without potions a tap does nothing";
}

} // namespace
} // namespace tavrun
