#pragma once

#include <string>

namespace tavrun {

enum class RoomType;

/// The names, pictures and store ids that differ between our apps, chosen by the deployment's app game type. The
/// Parcheesi app has a name of its own in Spanish.
class GameConstant {
public:
    static constexpr int kLudoApp = 0;
    static constexpr int kParcheesiApp = 3;

    GameConstant() = delete;

    [[nodiscard]] static int getAppGameType();
    [[nodiscard]] static bool isAppLudo();
    /// Ludo or Parcheesi, rather than the word game.
    [[nodiscard]] static bool isBoardGame();
    [[nodiscard]] static constexpr bool supportsOffline() { return true; }

    [[nodiscard]] static std::string getGameName() { return "Word Tavrun!"; }
    /// "ludo" or "parcheesi" in the board games, which keep the rules of that name.
    [[nodiscard]] static std::string getGamePrefix();
    /// What the keys of the store catalogue begin with.
    [[nodiscard]] static std::string getStorePrefix() { return "tavrun_"; }

    /// These are empty for an app type that has no board game, or a room that does not exist.
    [[nodiscard]] static std::string getGameInitialInCaps();
    [[nodiscard]] static std::string getLogoSpriteName();
    [[nodiscard]] static std::string getPathLobbyCSB();
    [[nodiscard]] static std::string getRoomName(RoomType room);

    [[nodiscard]] static std::string getGameHashTags();
    [[nodiscard]] static std::string getPackageName();
    [[nodiscard]] static std::string getAppStoreId();
    /// The address of this app's page in the app store.
    [[nodiscard]] static std::string getStorePageLink();
    [[nodiscard]] static std::string getGoogleFeedbackFormLink();
    [[nodiscard]] static std::string getS3BucketName();
};

} // namespace tavrun
