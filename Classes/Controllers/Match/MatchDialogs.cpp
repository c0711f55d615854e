/*
 * Builds the popups that explain why a match cannot be joined or resumed, and that ask before the
 * player leaves one. Plain notices go through tell and have a single OK button. Those that offer a
 * second way out open the popup themselves, with a label and a callback for each button. No state
 * is kept here between calls, and the callbacks do their work only when a button is pressed.
 */
#include "Controllers/Match/MatchDialogs.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/DeviceController.h"
#include "Core/Globals.h"
#include "Core/Language/LocalizedString.h"
#include "Core/Values/Amounts.h"
#include "Engine/Host/HostCall.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/PlayerInfo.h"

namespace tavrun {
namespace {

using JoinError = msg::JoinRefusal::Reason;

constexpr auto kCantJoin = "CANT_JOIN";

PopupController& popups()
{
    return *PopupController::sharedController();
}

void close()
{
    popups().closeGenericPopup();
}

// The empty label and the null callback stand for the first button, which a plain notice does
// without. Unless the caller passes its own onOk, the button just closes the message.
void tell(std::string_view header, std::string_view message, PopupController::Callback onOk = close)
{
    popups().openGenericPopup(header, message, "", "OK", nullptr, std::move(onOk), true);
}

// Looks up the two keys separately and puts the gap between them as it stands, so the caller
// chooses the punctuation and spacing.
std::string sentences(std::string_view firstKey, std::string_view gap, std::string_view secondKey)
{
    return LocalizedString::create(firstKey).append(gap) + LocalizedString::create(secondKey);
}

void offerCoins(const msg::JoinRefusal& refusal)
{
    std::int64_t balance = 0;
    if (User* user = UserController::sharedController()->getCurrentUser()) {
        if (refusal.coins) {
            // The old balance is cleared first, so that nothing of it carries over into the count
            // that came with the refusal. A refusal without a count leaves the balance as it was.
            user->setCoins(0);
            user->updateCoinCount(*refusal.coins, true);
        }
        balance = user->getCoins();
    }
    // Without a current user the balance is 0, and the whole stake counts as missing.
    MatchDialogs::explainShortfall(refusal.stake.value_or(0), balance);
}

} // namespace

void MatchDialogs::explainShortfall(std::int64_t stake, std::int64_t balance)
{
    // With a stake of 500 and a balance of 200, the player is 300 short.
    const std::string shortfall = DeviceController::getInstance()->formatNumber(cappedDifference(stake, balance), true);
    // The token is replaced after the sentences are joined, so it does not matter which of them a
    // translation puts it in.
    const std::string message =
        Globals::replaceTokens(sentences("INSUFFICIENT_COIN_MSG", ".  ", "YOU_NEED_COINS"), {{"%COUNT%", shortfall}});
    const auto openShop = [] {
        close();
        popups().openShopPopup(ShopType::Coins, LocalizedString::create("PURCHASE"));
    };
    popups().openGenericPopup(kCantJoin, message, "CANCEL", "PURCHASE", close, openShop, true);
}

void MatchDialogs::offerUpgrade()
{
    const auto openStore = [] {
        close();
        engine::openAddress(GameConstant::getStorePageLink());
    };
    popups().openGenericPopup(kCantJoin, "UPGRADE_TO_PLAY", "LATER", "UPGRADE_NOW", close, openStore, false);
}

void MatchDialogs::explainJoinError(const DynamicValueMap& payload)
{
    const auto refusal = readFields<msg::JoinRefusal>(payload);
    // A refusal without a reason counts as None and opens no popup.
    switch (refusal.reason.value_or(JoinError::None)) {
    case JoinError::TeamStarted:
        return tell(kCantJoin, "SORRY_ALREADY_STARTED_TT");
    case JoinError::TooFewCoins:
        return offerCoins(refusal);
    case JoinError::RoomFull:
    case JoinError::MatchStarted:
        return tell(kCantJoin, "GAME_ALREADY_STARTED");
    case JoinError::AppTooOld:
        return offerUpgrade();
    case JoinError::Other:
        // The text comes with the refusal itself; if it brought none, the message is empty.
        return tell(kCantJoin, refusal.text.value_or(""));
    case JoinError::None:
        return;
    }
}

void MatchDialogs::explainUnansweredJoin()
{
    tell("Uh oh!", "NOT_ABLE_TO_CONNECT");
}

void MatchDialogs::explainFailedReconnection(std::string_view reason)
{
    // The match is ended by the button rather than when the popup opens, so the player can read
    // the reason first.
    tell("Uh Oh!", reason, [] {
        popups().closePopup(true);
        GameController::sharedController()->endGame();
    });
}

// The first check that fits decides the text, so their order matters.
std::string MatchDialogs::exitWarning(const Game* game)
{
    constexpr auto kPlainWarning = "GAME_END_WARN_NORMAL";
    if (game == nullptr) {
        return "Do you really want to exit?";
    }
    if (game->getState() == GameState::WAITING) {
        if (game->getGameConfig()->gameMode == GameMode::PRIVATE_TABLE) {
            return LocalizedString::create(kPlainWarning);
        }
        return game->isTeamRoom() ? LocalizedString::create("GAME_END_TT_MATCHING")
                                  : sentences(kPlainWarning, " ", "GAME_WILL_START_SOON");
    }
    // The player may have no seat yet, so the result is checked before anything is asked of it.
    const PlayerInfo* self = game->getPlayer(game->getSelfIndex());
    if (self == nullptr) {
        return LocalizedString::create("GAME_END_WARN_JOINING");
    }
    // Comes before the game-over check, so a team player whose own seat is over still gets the
    // team's warning.
    if (game->isTeamRoom()) {
        return LocalizedString::create("GAME_END_TT_LOSE_WARN");
    }
    if (self->isGameOver()) {
        return LocalizedString::create("GAME_END_WARN_REST_SEE");
    }
    // A match against the computer charges no fee to lose.
    return game->getGameConfig()->stake > 0 ? sentences(kPlainWarning, " ", "LOSE_ENTRY_FEE")
                                            : LocalizedString::create(kPlainWarning);
}

void MatchDialogs::askAboutLeaving(const Game* game)
{
    const auto ask = [](std::string_view header, std::string_view message) {
        const auto leave = [] {
            close();
            GameController::sharedController()->quitGame(true);
        };
        popups().openGenericPopup(header, message, "YES", "NO", leave, close, false);
    };
    // Without a match the mode counts as ONLINE, so the question is still asked and exitWarning
    // supplies its text for null.
    const GameMode mode = game != nullptr ? game->getGameConfig()->gameMode : GameMode::ONLINE;
    if (mode == GameMode::LOCAL) {
        ask("SAVE_N_QUIT", "GAME_SAVED_WARN");
    } else if (mode != GameMode::TUTORIAL) {
        ask("EXIT_QUES", exitWarning(game));
    }
}

} // namespace tavrun
