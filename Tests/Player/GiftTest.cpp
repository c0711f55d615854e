/*
 * Checks lookup, validity, price and charging of gifts against a small catalogue that the fixture
 * puts in place of the configured one.
 */
#include "Models/Social/Gift.h"

#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Network/Packets/UserPackets.h"
#include "Tests/Support/Game/GameTest.h"

namespace tavrun {
namespace {

class GiftTest : public support::GameTest {
protected:
    GiftTest()
    {
        overrideResource("giftConfig.json", R"({"gifts": {"rose": {"cost": 30, "image": "coin.png"},
            "ring": {"costType": 2, "cost": 5, "image": "lost.png"}, "odd": {"costType": 9, "cost": 1}}})");
    }

    static Gift* gift(std::string_view id) { return ConfigController::sharedController()->getGiftById(id); }
};

TEST_F(GiftTest, TheCatalogueComesFromTheConfiguration)
{
    EXPECT_TRUE(gift("rose")->isValid());
    EXPECT_FALSE(gift("ring")->isValid());
    EXPECT_EQ(gift("tulip"), nullptr);
}

TEST_F(GiftTest, ComparesTheExactPriceAndChargesItsWholePart)
{
    EXPECT_FALSE(gift("rose")->canUse(0));

    UserController* users = UserController::sharedController();
    users->onUserGet(UserGetResponsePkt::createPacket({{"coins", 45}, {"potions", 2}}));
    EXPECT_TRUE(gift("rose")->canUse(1.5f));
    EXPECT_FALSE(gift("ring")->canUse(0.5f));
    // A costType of 9 names no balance to pay from, so the gift is refused and its charge below
    // takes nothing.
    EXPECT_FALSE(gift("odd")->canUse(1));

    // Rose costs 30 × 1.5 = 45 coins, exactly what is held. Ring costs 5 × 0.5 = 2.5, too much for
    // 2 potions, yet the charge drops the fraction and takes 2.
    gift("rose")->applyCharges(1.5f);
    gift("ring")->applyCharges(0.5f);
    gift("odd")->applyCharges(1);
    EXPECT_EQ(users->getCurrentUser()->getCoins(), 0);
    EXPECT_EQ(users->getCurrentUser()->getPotions(), 0);
}

} // namespace
} // namespace tavrun
