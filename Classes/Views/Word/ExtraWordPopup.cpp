/*
 * Shows the player's extra-word jar in one of two states, still filling or ready to collect, and
 * pays out the full one. `initialize` reads the user once and picks the state, so it must run
 * after the layout has bound the members. A tap on collect goes through `emptyJar`, which asks
 * again before it pays, then closes the popup and tells the rest of the game.
 */
#include "Views/Word/ExtraWordPopup.h"

#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/Events.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Network/NetworkController.h"

namespace tavrun {

ExtraWordPopup* ExtraWordPopup::createFromCSB()
{
    return loadView<ExtraWordPopup>();
}

bool ExtraWordPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("fillNode", fillNode) || offered.bind("completeNode", completeNode)
        || offered.bind("extraWordCount", extraWordCount) || offered.bind("extraWordLoadingBar", extraWordLoadingBar)
        || offered.bind("rewardCount", rewardCount);
}

void ExtraWordPopup::initialize()
{
    const User* player = UserController::sharedController()->getCurrentUser();
    const bool full = player->canCollectExtraWordReward();
    // Exactly one of the two halves shows, and only its own texts are filled in below.
    fillNode->setVisible(!full);
    completeNode->setVisible(full);
    if (full) {
        rewardCount->setText(std::to_string(player->getExtraWordReward()));
    } else {
        extraWordLoadingBar->setPercent(static_cast<float>(player->getExtraWordFillPercent()));
        extraWordCount->setText(player->getExtraWordString());
    }
}

void ExtraWordPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "rewardCollectBtn") {
        emptyJar();
    } else if (button->name() == Buttons::CLOSE_POPUP_BTN) {
        close();
    }
}

void ExtraWordPopup::emptyJar()
{
    // Asked anew at each tap, not remembered from `initialize`. When the connection check stops
    // the tap, the jar stays as it was and the popup stays open.
    UserController* users = UserController::sharedController();
    // The button can still be reached while the popup closes.
    if (!users->getCurrentUser()->canCollectExtraWordReward()
        || NetworkController::sharedController()->showDisconnected()) {
        return;
    }
    SoundController::sharedController()->playSound("gold_collect.mp3");
    users->emptyExtraWordJar();

    close();
    // Sent after the jar is emptied, so that listeners who read the user find its new state.
    publish(Events::EXTRA_WORD_COLLECTABLE);
    publish(Events::EXTRA_WORD_UPDATED);
}

} // namespace tavrun
