/*
 * Runs the controls over a match: the layout's nodes are bound by name, `initChildren` hides what
 * depends on the match, and `initialise` then shows what fits its configuration. `initChildren`
 * has to come first, because it looks up the rules nodes that `showRules` fills. The three panels
 * share one path, in which a button press goes through `toggle` or straight to `setView`, which
 * closes the other panels and opens the chosen one on a timer. Board events received after
 * `onEnter` start and stop the potion's pulse, and a press on the potion is handed to the player's
 * own seat panel.
 */
#include "Views/Match/Layers/GameHud.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Core/DeviceController.h"
#include "Core/Events/TypedEvent.h"
#include "Core/Names/Events.h"
#include "Core/Names/StatCounter.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/Seat/PlayerComponent.h"
#include "Views/MatchPopups/AllRulesPopup.h"

namespace tavrun {
namespace {

using engine::Node;
using namespace engine::actions;

const NamedChild kMenuButton{GameHud::kView, "", "openMenuBtn"};
const NamedChild kRulesTooltip{GameHud::kView, "rulesInfoContainer", "ludo_rules_tooltip"};
const NamedChild kRulesContent{GameHud::kView, "rulesInfoContainer/ludo_rules_tooltip", "rulesInfoContent"};
const NamedChild kVariation{GameHud::kView, "rulesInfoContainer/ludo_rules_tooltip/rulesInfoContent", "variation"};
const NamedChild kTeamUpYes{GameHud::kView, "rulesInfoContainer/ludo_rules_tooltip/rulesInfoContent", "teamUpYes"};
const NamedChild kTeamUpNo{GameHud::kView, "rulesInfoContainer/ludo_rules_tooltip/rulesInfoContent", "teamUpNo"};
const NamedChild kNormalPrize{GameHud::kView, "prizeInfoContainer/prizeinfoTooltip", "normal"};
const NamedChild kTeamPrize{GameHud::kView, "prizeInfoContainer/prizeinfoTooltip", "tagTeam"};
// Declared with the path of the `normal` group, but `showPrizes` also looks it up in `tagTeam`, so
// a rename in the layout has to cover both groups.
const NamedChild kFirstPrize{GameHud::kView, "prizeInfoContainer/prizeinfoTooltip/normal", "rank1WinAmount"};
const NamedChild kRulesLabel{GameHud::kView, "rulesSetBtn", "rules"};

// A panel grows to full size in 0.1 s and then stays for 4 s, so it is hidden about 4.1 s after it
// opened.
constexpr float kPopSeconds = 0.1f;
constexpr float kOpenSeconds = 4.0f;
/// Without the menu and prize buttons, the rules sit this much further left.
constexpr float kLocalShift = 13;
constexpr float kTeamLabelSize = 8;

// A null node is skipped, so callers can pass members that the layout did not bind without testing
// each one.
void setShown(Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// The shift is relative to the present position, so repeated calls add up: a node at x = 100 moved
// twice by 13 ends at 74.
void moveLeft(Node* node, float units)
{
    if (node != nullptr) {
        node->setX(node->position().x - units);
    }
}

/// Null without a match, as while the page outlives its match.
Game* currentGame()
{
    return GameController::sharedController()->getCurrentGame();
}

// The app is decided first, then the room. CUSTOM gives SPANISH_PARCHIS outside the Ludo app but
// falls to CLASSIC_LUDO within it, while the fast and Krazzy rooms have a text of their own only
// in the Ludo app.
std::string_view variantKey(RoomType room)
{
    if (GameConstant::isAppLudo()) {
        switch (room) {
        case RoomType::FAST_FAST_FASTER:
            return "FAST_FASTER";
        case RoomType::KRAZZY_CLUB:
            return "KILLER_LUDO";
        default:
            return "CLASSIC_LUDO";
        }
    }
    return room == RoomType::CUSTOM ? "SPANISH_PARCHIS" : "CLASSIC_PARCHIS";
}

void showGold(engine::Text* text, std::int64_t amount)
{
    // An amount of 0 leaves the text as it was instead of announcing a prize of zero.
    if (text != nullptr && amount != 0) {
        text->setLiteral(DeviceController::sharedController()->formatNumber(amount, false)
                         + ViewUtils::getLocalizedString("ROOM_GOLD"));
    }
}

} // namespace

GameHud* GameHud::createFromCSB()
{
    return loadView<GameHud>();
}

// The chain stops at the first binding that answers true. A member that is never bound stays null,
// which is why the methods below test their nodes before use.
bool GameHud::onLocateMemberCallback(std::string_view name, Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("menuContainer", menuContainer) || offered.bind("menuDrawer", menuDrawer)
        || offered.bind("menuNodeTooltip", menuNodeTooltip) || offered.bind("prizeInfoContainer", prizeInfoContainer)
        || offered.bind("prizeinfoTooltip", prizeinfoTooltip) || offered.bind("rank2Wrapper", rank2Wrapper)
        || offered.bind("rank2WinAmount", rank2WinAmount) || offered.bind("rulesInfoContainer", rulesInfoContainer)
        || offered.bind("rulesBtn", rulesBtn) || offered.bind("openPrizeInfoBtn", openPrizeInfoBtn)
        || offered.bind("gemContainer", gemContainer) || offered.bind("offlineNodes", offlineNodes);
}

void GameHud::initChildren()
{
    setShown(menuContainer, false);
    setShown(prizeInfoContainer, false);
    setShown(openPrizeInfoBtn, false);
    setShown(rulesBtn, false);

    const Game* game = currentGame();
    const User* user = UserController::sharedController()->getCurrentUser();
    const bool online = game != nullptr && game->getGameConfig()->isOnline();
    // Only this branch creates the potion. In every other case `potion` stays null, and the event
    // handlers test for that.
    if (online && user != nullptr && user->isUndoEnabled()) {
        showPotion();
    } else {
        setShown(gemContainer, false);
    }
    // The tooltip has to be found first, since the content is searched for inside it.
    rulesTooltip = kRulesTooltip.in(rulesInfoContainer);
    rulesInfoContent = kRulesContent.in(rulesTooltip);
    setShown(offlineNodes, false);
}

void GameHud::initialise(const GameConfig& config)
{
    Node* menuButton = kMenuButton.in(this);
    if (config.gameMode == GameMode::LOCAL) {
        setShown(openPrizeInfoBtn, false);
        setShown(offlineNodes, true);
        setShown(menuButton, false);
        setShown(gemContainer, false);
        moveLeft(rulesInfoContainer, kLocalShift);
        moveLeft(rulesBtn, kLocalShift);
    } else {
        setShown(menuButton, true);
        // The tutorial pays nothing, and its first instruction stands where the prizes would open.
        if (config.gameMode != GameMode::TUTORIAL) {
            // The amounts are filled in before the panel opens, so it never springs up with the
            // layout's own texts.
            showPrizes(config);
            setView(ViewType::Prize);
        }
        setShown(openPrizeInfoBtn, config.gameMode != GameMode::TUTORIAL);
        setShown(offlineNodes, false);
    }
    showRules(config);
}

void GameHud::showPotion()
{
    potion = engine::makeRef<PotionLayer>();
    // Presses on the potion come back through this callback and not through `onButtonClicked`. It
    // holds a plain `this`, so it may be called only while the HUD exists.
    potion->initialise(gemContainer, [this](engine::Widget* /*button*/, CustomButtonEvent event) { usePotion(event); });
    potion->onUserPotionUpdate();
}

void GameHud::usePotion(CustomButtonEvent event) const
{
    const Game* match = GameController::sharedController()->getCurrentGame();
    // The seat panel is reached through the parent, so the HUD must be a direct child of the
    // `GameBoard`. Under any other parent the cast gives null and the press does nothing.
    const auto* page = dynamic_cast<const GameBoard*>(parent());
    auto* own = match != nullptr && page != nullptr
        ? dynamic_cast<PlayerComponent*>(page->seatPanel(match->getSelfIndex()))
        : nullptr;
    if (own != nullptr && own->getUndoButton() != nullptr) {
        own->onButtonClicked(own->getUndoButton(), event);
    }
}

void GameHud::showPrizes(const GameConfig& config)
{
    const GameReward prizes = ConfigController::getGameReward(config);
    const bool team = config.roomMode == RoomMode::TEAM;
    // Second place shows only when more than two play for themselves: four single players see it,
    // two players or a team match do not.
    setShown(rank2Wrapper, config.players > 2 && !team);

    Node* normal = kNormalPrize.in(prizeinfoTooltip);
    Node* tagTeam = kTeamPrize.in(prizeinfoTooltip);
    // One group is hidden and the other shown explicitly, so the result does not depend on how the
    // layout left them.
    setShown(team ? normal : tagTeam, false);
    Node* used = team ? tagTeam : normal;
    setShown(used, true);
    showGold(kFirstPrize.in<engine::Text>(used), prizes.first);
    showGold(rank2WinAmount, prizes.second);
}

void GameHud::showRules(const GameConfig& config)
{
    setShown(rulesBtn, true);
    if (auto* variation = kVariation.in<engine::Text>(rulesInfoContent)) {
        variation->setText(variantKey(config.roomType));
    }
    const bool team = config.roomMode == RoomMode::TEAM;
    if (team) {
        if (auto* label = kRulesLabel.in<engine::Text>(rulesBtn)) {
            // The style is copied, changed in size alone and set back, which keeps its other
            // settings as they were.
            engine::TextStyle style = label->style();
            style.size = kTeamLabelSize;
            label->setStyle(style);
            label->setText("TEAM_UP");
        }
    }
    // The other answer goes for good: a page shows one match.
    if (Node* other = (team ? kTeamUpNo : kTeamUpYes).in(rulesInfoContent)) {
        other->removeFromParent();
    }
}

// `ViewType::None` has no entry here, and that is what makes `setView(ViewType::None)` close all
// three panels.
std::array<GameHud::Panel, 3> GameHud::panels() const
{
    return {{{ViewType::Rules, rulesInfoContainer, rulesTooltip},
             {ViewType::Menu, menuContainer, menuNodeTooltip},
             {ViewType::Prize, prizeInfoContainer, prizeinfoTooltip}}};
}

// The container's visibility is the only record of an open panel, so one that its timer has hidden
// counts as closed with no state to reset. `None`, or a panel without a container, answers false.
bool GameHud::isOpen(ViewType panel) const
{
    for (const Panel& each : panels()) {
        if (each.view == panel) {
            return each.container != nullptr && each.container->isVisible();
        }
    }
    return false;
}

void GameHud::toggle(ViewType panel)
{
    // With the menu open, its button leads to `None` and closes it. With the prizes open, the same
    // button finds the menu closed, opens it and closes the prizes.
    setView(isOpen(panel) ? ViewType::None : panel);
}

void GameHud::setView(ViewType next)
{
    for (const Panel& panel : panels()) {
        if (panel.view != next) {
            if (panel.inner != nullptr) {
                // Closing a panel early also cancels its pending hide, so no timer is left running
                // for it.
                panel.inner->stopAllActions();
            }
            setShown(panel.container, false);
        }
    }
    for (const Panel& panel : panels()) {
        if (panel.view != next || panel.container == nullptr) {
            continue;
        }
        panel.container->setVisible(true);
        // The timer runs on the inner node. Without one, the panel stays open until another call
        // closes it.
        if (panel.inner != nullptr) {
            // The final call runs seconds later, when the array behind `panel` is gone, so it
            // captures the node's pointer and not the reference.
            Node* container = panel.container;
            panel.inner->setScale(0);
            // Opening a panel that is already open drops its old timer and gives it the full time
            // again: opened at 0 s and again at 3 s, it hides at about 7.1 s, not at 4.1 s.
            panel.inner->stopAllActions();
            panel.inner->run(sequence(
                {scaleTo(kPopSeconds, 1), delay(kOpenSeconds), call([container] { container->setVisible(false); })}));
        }
    }
}

void GameHud::closePrizes()
{
    // `setView(ViewType::None)` would close the menu or the rules too, hence the test.
    if (isOpen(ViewType::Prize)) {
        setView(ViewType::None);
    }
}

void GameHud::onEnter()
{
    BaseLayer::onEnter();
    // The own seat panel offers an undo after a roll unless it says otherwise.
    subscribe<board::DiceRollComplete>(this, [this](const board::DiceRollComplete& report) {
        // The match is looked up at each report, since the one that was current on entering may
        // have ended. A report that carries any `undoOffered` value starts no pulse here, whatever
        // that value is.
        const Game* match = GameController::sharedController()->getCurrentGame();
        if (potion && match != nullptr && report.seat == match->getSelfIndex() && !report.undoOffered.has_value()) {
            potion->animateTillNextUse();
        }
    });
    subscribe<board::HideUndo>(this, [this](const auto&) { stopPotionPulse(); });
    subscribe<board::UndoPressed>(this, [this](const auto&) { stopPotionPulse(); });
}

void GameHud::stopPotionPulse() const
{
    // Either event may arrive with no pulse running or no potion at all, and then nothing happens.
    if (potion && potion->isAnimateSet()) {
        potion->stopAnimation();
    }
}

void GameHud::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    // Buttons are told apart by their names in the layout, so a renamed button reaches no branch,
    // and the compiler does not notice.
    const std::string& name = button->name();
    const Game* game = currentGame();
    // The press is counted before it is acted on, even when no branch below handles the name.
    // Without a match the tracking data is empty.
    AnalyticsController::sharedController()->count(StatCounter::Game, 1, "game_hud", name,
                                                   game != nullptr ? game->getTrackingData() : "", "", "");
    PopupController& popups = *PopupController::sharedController();
    if (name == "openMenuBtn") {
        toggle(ViewType::Menu);
    } else if (name == "menuCloseBtn" || name == "closePrizeInfoBtn") {
        setView(ViewType::None);
    } else if (name == "leaveGameBtn") {
        // The menu closes first because `leaveGame` may only show a warning, and the menu would
        // otherwise still be open with it.
        setView(ViewType::None);
        leaveGame();
    } else if (name == "openSettingsBtn") {
        popups.openSettingsPopup(true);
    } else if (name == "howToPlayBtn") {
        popups.openInWebView(GameConstant::getAppGameType() == GameConstant::kParcheesiApp
                                 ? deployment().parcheesiRulesUrl
                                 : deployment().ludoRulesUrl);
    } else if (name == "openPrizeInfoBtn") {
        toggle(ViewType::Prize);
    } else if (name == "rulesSetBtn") {
        toggle(ViewType::Rules);
    } else if (name == "gemShopButton") {
        popups.openShopPopup(ShopType::Gems, ViewUtils::getLocalizedString("GEM_STORE"));
    } else if (name == "variationInfoBtn") {
        // The rules are chosen from the match's configuration, so without a match the press is
        // counted but opens nothing.
        if (game != nullptr) {
            popups.openAllRulesPopup(AllRulesPopup::getRuleForConfig(*game->getGameConfig()));
        }
    } else if (name == "leaveOfflineGameBtn" || name == "goOnlineBtn") {
        GameController::sharedController()->showGameExitWarning();
    }
}

void GameHud::leaveGame()
{
    GameController& controller = *GameController::sharedController();
    const Game* game = currentGame();
    // Only an online match whose own player is missing or has finished is quit at once. Every
    // other case, even no match at all, goes to the warning.
    if (game != nullptr && game->getGameConfig()->isOnline()) {
        const PlayerInfo* self = game->getPlayer(game->getSelfIndex());
        if (self == nullptr || self->isGameOver()) {
            controller.quitGame(true);
            return;
        }
    }
    controller.showGameExitWarning();
}

} // namespace tavrun
