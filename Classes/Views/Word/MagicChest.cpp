/*
 * Runs the chest as a chain of timeline clips. show() stores the offer and plays "place"; the end
 * of that clip calls onChestPlaced(), which plays "reward1". From then on the chest waits for a
 * click, and collect() pays out. The `coins` field links the two ends of the chain, since a
 * nonzero value is what makes a click count.
 */
#include "Views/Word/MagicChest.h"

#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Network/NetworkController.h"

namespace tavrun {
namespace {

/// From the start of "reward1" to the moment at which the lid flies open.
constexpr float kLidSeconds = 0.5f;

} // namespace

MagicChest* MagicChest::createFromCSB()
{
    return loadView<MagicChest>();
}

bool MagicChest::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    return MemberBinding{kView, name, node}.bind("reward1Count", reward1Count);
}

void MagicChest::initChildren()
{
    timeline = runTimeline<MagicChest>(this);
    timeline->onEnd("place", [this] { onChestPlaced(); });
    timeline->onEnd("reward1", [this] { onFirstReward(); });
}

void MagicChest::show(int amount)
{
    coins = amount;
    setVisible(true);
    timeline->play("place");
    SoundController::sharedController()->playSound("mystery.mp3");
    reward1Count->setText("x " + std::to_string(amount));
}

void MagicChest::onChestPlaced()
{
    // The delay starts together with "reward1", so the sound falls half a second into that clip.
    // The music stopped below stays off until collect() starts the main background again.
    run(engine::actions::after(kLidSeconds, [] { SoundController::sharedController()->playSound("open_box.mp3"); }));
    timeline->play("reward1");
    SoundController::sharedController()->stopBackgroundMusic();
}

void MagicChest::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    // The button can still be reached while the popup closes.
    if (button->name() == "rewardCollectBtn" && coins != 0
        && !NetworkController::sharedController()->showDisconnected()) {
        collect();
    }
}

void MagicChest::collect()
{
    // Emptying the offer before paying makes a second click fail the test in onButtonClicked(), so
    // 50 coins are credited and reported once. The local copy serves both the player's record and
    // the message to the server.
    const int amount = std::exchange(coins, 0);
    UserController* users = UserController::sharedController();
    users->getCurrentUser()->updateCoinCount(amount, true);
    users->syncState();
    publish(Events::OPEN_CHEST_DONE);

    SoundController::sharedController()->playSound("gold_collect.mp3");
    SoundController::sharedController()->playMainBackground();
    NetworkController::sharedController()->send(ROUTE_HEADER::USER, USER_URI::MAGIC_CHEST,
                                                DynamicValueMap{{"coins", amount}});
}

} // namespace tavrun
