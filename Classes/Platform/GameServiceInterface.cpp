/*
 * Turns each game service request into a call on one host class. isLoggedIn and getGiftInboxCount
 * return the host's answer, and the other methods only tell it something. Nothing is cached here,
 * so each question gets the host's present state. The login's result and changes of the gift count
 * come in through the host entries, which publish them as events.
 */
#include "Platform/GameServiceInterface.h"

#include "Engine/Host/HostCall.h"
#include "Platform/HostClasses.h"

namespace tavrun {

using engine::askHost;
using engine::tellHost;
using HostClasses::kGameService;

bool GameServiceInterface::isLoggedIn() const
{
    // The caller cannot tell signed out from no answer: both are false.
    return askHost<bool>(kGameService, "isLoggedIn").value_or(false);
}

void GameServiceInterface::login(bool askedByPlayer) const
{
    tellHost(kGameService, "login", askedByPlayer);
}

void GameServiceInterface::logout() const
{
    tellHost(kGameService, "logout");
}

void GameServiceInterface::unlockAchievement(std::string_view achievementId) const
{
    tellHost(kGameService, "unlockAchievement", achievementId);
}

void GameServiceInterface::incrementAchievement(std::string_view achievementId) const
{
    tellHost(kGameService, "incrementAchievement", achievementId);
}

void GameServiceInterface::submitLeaderboardScore(std::string_view leaderboardId, int score) const
{
    tellHost(kGameService, "submitLeaderboardScore", leaderboardId, score);
}

int GameServiceInterface::getGiftInboxCount() const
{
    // 0 stands for an empty inbox and for no answer alike.
    return askHost<int>(kGameService, "getGiftInboxCount").value_or(0);
}

void GameServiceInterface::showAchievements() const
{
    // The host's method has a different name from ours, and the text must match the host's.
    tellHost(kGameService, "showGPlayAchievements");
}

void GameServiceInterface::showLeaderboard() const
{
    tellHost(kGameService, "showLeaderboard");
}

void GameServiceInterface::showGiftInbox() const
{
    tellHost(kGameService, "showGiftInbox");
}

void GameServiceInterface::showGiftSender(std::string_view senderName, std::string_view senderId) const
{
    tellHost(kGameService, "showGiftSender", senderName, senderId);
}

} // namespace tavrun
