/*
 * Puts a question before the player when the lobby is about to start a local match over a saved
 * one, or to quit. Both questions go through the generic popup of `PopupController`, and the
 * answer comes back in the two callbacks handed to it. An empty saved text means that there is
 * nothing to resume, so no question is asked.
 */
#include "Views/Lobby/LobbyPrompts.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Core/Names/StatCounter.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Runtime/Stage.h"

#include <string>

namespace tavrun::LobbyPrompts {
namespace {

void setUpLocalMatch()
{
    PopupController::sharedController()->openOfflineStartPopup();
}

} // namespace

void playLocalMatch()
{
    const std::string saved = UserLocalStorage::getInstance()->getOfflineGame();
    if (saved.empty()) {
        setUpLocalMatch();
        return;
    }
    // Emptying the stored text gives the saved match up at once, even if the player then leaves
    // the setup popup without starting another.
    auto discard = [] {
        PopupController::sharedController()->closeGenericPopup();
        UserLocalStorage::getInstance()->saveOfflineGame("");
        setUpLocalMatch();
    };
    // The text read now is what resumes, whatever is saved by the time the answer comes.
    auto resume = [saved] {
        PopupController::sharedController()->closeGenericPopup();
        GameController::sharedController()->startSavedGame(saved);
    };
    PopupController::sharedController()->openGenericPopup("SAVED_GAME", "SAVED_WARN", "NO", "YES", std::move(discard),
                                                          std::move(resume), true);
}

void askToLeave()
{
    auto leave = [] {
        AnalyticsController::sharedController()->count(StatCounter::Funnel, 1, "lobby_exit");
        engine::stage().quit();
    };
    PopupController::sharedController()->openGenericPopup(
        "EXIT_QUES", "GAME_END_WARN_NORMAL", "YES", "NO", std::move(leave),
        [] { PopupController::sharedController()->closeGenericPopup(); }, false);
}

} // namespace tavrun::LobbyPrompts
