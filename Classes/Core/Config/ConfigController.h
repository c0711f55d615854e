#pragma once

#include "Core/Singleton.h"
#include "Core/Values/DynamicValue.h"
#include "Engine/Scene/Node.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrun {

class GameConfig;
class Gift;
class Reward;
enum class IslandType;

/// The coins that a board-game match pays.
struct GameReward {
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::int64_t third = 0;
};

/// The objects that the configuration describes and the data model defines: the gifts, and rewards by id.
class ConfigCatalogue {
public:
    virtual ~ConfigCatalogue() = default;
    /// An object of an id that was built before is replaced.
    virtual void build(const DynamicValueMap& gifts) = 0;
    [[nodiscard]] virtual Gift* gift(std::string_view id) const = 0;
    [[nodiscard]] virtual Reward* reward(std::string_view id) const = 0;
};

/// What the configuration asks of the layers above it, which fill it in as the library is loaded
/// (Startup/ConfigSources.cpp, Models/Social/GiftCatalogue.cpp), so that the configuration includes none of them.
struct ConfigSources {
    /// The version of a section that the player's record names; `UserLocalStorage::kNoVersion` without a record.
    int (*serverVersion)(std::string_view section) = nullptr;
    /// Queues the downloads, which end in `Events::EVENT_CONFIG_LOADED`.
    void (*download)(const std::vector<std::string>& paths) = nullptr;
    std::unique_ptr<ConfigCatalogue> (*makeCatalogue)() = nullptr;
};

/// The game's tunable data: named sections, each one JSON file among the resources, read on first use and then kept,
/// across a full reload too. The server may replace "appConfig" and "storeConfig" with newer versions.
///
/// References point into the cache: copy what you keep. What is missing reads as null, 0 or empty; where the data must
/// have a certain shape and does not, one line is logged as well.
class ConfigController final : public engine::Node, public Singleton<ConfigController> {
public:
    ConfigController();
    ~ConfigController() override;

    /// The section as its file has it now. The name may be a path, without ".json".
    [[nodiscard]] static DynamicValueMap readConfig(std::string_view name);
    [[nodiscard]] const DynamicValueMap& getConfig(std::string_view name);
    [[nodiscard]] const DynamicValueMap& getConfigAsValueMap(std::string_view name) { return getConfig(name); }
    static ConfigSources& sources();

    [[nodiscard]] const DynamicValue& getValueForKeyInConfig(std::string_view key, std::string_view section);
    /// Follows a path such as "NOTIFICATION/1". An inner key that is missing is skipped.
    [[nodiscard]] const DynamicValue& getValueRecursively(std::string_view path, std::string_view section);
    /// These three convert nothing: a value of another kind, even a 64-bit int for an int, reads as missing.
    [[nodiscard]] const DynamicValueList& getValueVectorFromConfig(std::string_view key, std::string_view section);
    [[nodiscard]] int getIntValueFromConfig(std::string_view key, std::string_view section);
    [[nodiscard]] std::string getStringValueFromConfig(std::string_view key, std::string_view section);

    /// The record of a word level.
    [[nodiscard]] const DynamicValue& getPuzzleValue(std::string_view id);

    /// Whether the versioned sections are at hand in the versions that the player's record names. Those that are not
    /// are queued for download, which ends in `Events::EVENT_CONFIG_LOADED`.
    bool startConfigCheck();
    /// When no version is stored yet, a resource copy that carries this one counts, and is recorded.
    static bool checkConfigVersionAvailable(std::string_view name, int version);
    /// Reads the versioned sections again, from their downloaded copies where there are any.
    void readVersionedConfig();
    void readConfigByVersion(std::string_view name, int version);

    /// Builds the gift catalogue, replacing the gifts built before.
    void initObjectFactory();
    /// Null for an unknown id.
    [[nodiscard]] Gift* getGiftById(std::string_view id) const;
    [[nodiscard]] Reward* getRewardById(std::string_view id) const;

    /// From 1 to one past the last level of the table.
    [[nodiscard]] int getLevelForXp(std::int64_t xp);
    /// The total at which a level starts, and at which it ends.
    [[nodiscard]] std::int64_t getMinXpForLevel(int level);
    [[nodiscard]] std::int64_t getMaxXpForLevel(int level);
    /// The title that goes with a level.
    [[nodiscard]] std::string getSignatureForLevel(int level);
    [[nodiscard]] std::string getAchievementNameForLevel(int level) { return getSignatureForLevel(level); }
    [[nodiscard]] Reward* getRewardForLeveling(int level);

    /// The extra-word jar fills bottle after bottle, of 2, 5, 10, 15... words. A full bottle is still the current one.
    [[nodiscard]] static int getBottleLevelForCount(int count);
    [[nodiscard]] static int getWordCountForBottleLevel(int level);
    /// The count of all extra words at which that bottle is full.
    [[nodiscard]] static int getMaxCountForBottleLevel(int level);

    /// The server's entry fees hold until a room that they lack is asked for; then the configured ones take over.
    void setRoomCosts(DynamicValueMap costs) { roomCosts = std::move(costs); }
    [[nodiscard]] const DynamicValueMap& getRoomCosts() const { return roomCosts; }
    [[nodiscard]] std::int64_t getRoomCost(int index);
    [[nodiscard]] static GameReward getGameReward(const GameConfig& config);
    /// For a capture, or else for a token that reaches the goal.
    [[nodiscard]] static int getXpReward(const GameConfig& config, bool onCapture);
    /// In gems.
    [[nodiscard]] int getLuckyDiceReward(std::string_view combination);
    [[nodiscard]] const DynamicValueList& getRollCosts();
    [[nodiscard]] float getPointsPerWord(int index);
    [[nodiscard]] float getTimeIncreasePerWord(int index);

    /// Read from its file on every call.
    [[nodiscard]] static DynamicValueList getAllWordList(IslandType island);
    /// These two seed the random generator with the time, so they answer alike throughout a second.
    [[nodiscard]] std::string getRandFourLetterWord();
    [[nodiscard]] std::string getRandAppreciationMsg();
    /// A chat line that suits a match of that age.
    [[nodiscard]] std::string getRandMessage(float seconds);
    [[nodiscard]] std::string getRandGiftId();

    /// The ids of the game's own faces, those that the profile editor offers.
    [[nodiscard]] const DynamicValueList& getActiveAvatars();
    /// One of them for a player who has no face of their own: the one at `index`, or past it the first that none of
    /// `worn` has, so that the players of a table look different while faces are left. "" when there are none.
    [[nodiscard]] std::string getAvatarFor(std::size_t index, const std::vector<std::string>& worn = {});
    [[nodiscard]] const DynamicValueMap& getAllBots();
    /// Made-up computer players, under the keys "1" to `count`.
    [[nodiscard]] static DynamicValueMap getSomeBots(int count);
    [[nodiscard]] const DynamicValueMap& getTauntConfig();
    [[nodiscard]] const DynamicValueMap& getTauntConfigById(std::string_view group, std::string_view id);
    [[nodiscard]] std::string getAchievementKeyForName(std::string_view name);
    [[nodiscard]] const DynamicValueMap& getGoalConfigForId(std::string_view id);
    [[nodiscard]] const DynamicValueMap& getUIExperimentValue(std::string_view name);
    [[nodiscard]] const DynamicValueMap& getNewsFormValue(std::string_view name);
    /// Red for a value that has no colour of its own.
    [[nodiscard]] engine::Color getCounterColor(int value);

private:
    friend Singleton;
    void onCreated() { initObjectFactory(); }

    /// The value, which the data must hold as that kind; logged, and null, when it does not.
    static const DynamicValue& required(const DynamicValue& value, DynamicValue::Type type, std::string_view what);
    const DynamicValue& requiredMap(std::string_view key, std::string_view section);
    const DynamicValue& levelEntry(int level);

    std::map<std::string, DynamicValueMap, std::less<>> sectionCache;
    std::unique_ptr<ConfigCatalogue> catalogue;
    DynamicValueMap roomCosts;
    std::vector<engine::Color> counterColors;
};

} // namespace tavrun
