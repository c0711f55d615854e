#pragma once

#include "Server/Network/Message.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace tavrun::server {

class Configuration;
class PlayerStore;

/// The router "us": the messages that read and change a player's record. Each is checked whole and committed in one
/// piece before it is answered; one that fails a check changes nothing.
class UserRoute {
public:
    /// The seed decides the lucky dice.
    UserRoute(PlayerStore& players, const Configuration& configuration, std::uint32_t seed);

    /// The answer's frame, if there is one. `socialId` is the one that the player joined with; empty for a guest.
    [[nodiscard]] std::optional<std::string> handle(std::int64_t playerId, std::string_view socialId,
                                                    const Message& message);

    /// Hears of each message that is refused, by the kind of line that counts it: "refused {} "WH" messages".
    std::function<void(std::string_view kind)> onRefused;

private:
    struct Exchange;

    void sendRecord(Exchange& exchange);
    void clearLevel(Exchange& exchange);
    void addCoins(Exchange& exchange);
    void emptyJar(Exchange& exchange);
    void rename(Exchange& exchange);
    void storePushToken(Exchange& exchange);
    void creditPurchase(Exchange& exchange);
    void redeemGift(Exchange& exchange);
    void sendLuckyDice(Exchange& exchange);
    void rollLuckyDie(Exchange& exchange);
    void openMagicBox(Exchange& exchange);
    void redeemCode(Exchange& exchange);
    void creditVideo(Exchange& exchange);
    void editProfile(Exchange& exchange);
    void restartFreeBox(Exchange& exchange);
    void storeTutorialStage(Exchange& exchange);

    PlayerStore& players;
    const Configuration& configuration;
    std::mt19937 random;
};

} // namespace tavrun::server
