#pragma once

#include "Core/Singleton.h"

#include <string_view>

namespace tavrun {

/// The platform's game service: sign-in, achievements, leaderboards and the gift inbox.
class GameServiceInterface final : public Singleton<GameServiceInterface> {
public:
    [[nodiscard]] bool isLoggedIn() const;
    /// Ends later, in `Events::EVENT_GAME_SERVICE_LOGIN_RESULT`.
    void login(bool askedByPlayer) const;
    void logout() const;

    void unlockAchievement(std::string_view achievementId) const;
    void incrementAchievement(std::string_view achievementId) const;
    void submitLeaderboardScore(std::string_view leaderboardId, int score) const;
    [[nodiscard]] int getGiftInboxCount() const;

    void showAchievements() const;
    void showLeaderboard() const;
    void showGiftInbox() const;
    void showGiftSender(std::string_view senderName, std::string_view senderId) const;
};

} // namespace tavrun
