/*
 * Pins down how configuration sections are read, versioned and turned into game values such as
 * levels, fees and rewards. Most tests first replace resource files with small JSON texts and then
 * ask the shared controller. The replacement has to come before the first look-up, because the
 * controller keeps a section once it has read it. The last two tests replace nothing and check the
 * shipped sections instead, so a change to that data can fail them without any change in code.
 */
#include "Core/Config/ConfigController.h"

#include "Core/Config/GameConstant.h"
#include "Core/Names/ConfigNames.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Storage/Files.h"
#include "Models/Match/GameConfig.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Game/GameTest.h"

#include <algorithm>
#include <set>
#include <string>

namespace tavrun {
namespace {

// The helpers are static so that lambdas without captures can call them; one test below turns such
// lambdas into plain function pointers.
class Configuration : public support::GameTest {
protected:
    static ConfigController& config() { return *ConfigController::sharedController(); }
    // Gives -1 while no version has been stored.
    static int storedVersion() { return UserLocalStorage::getInstance()->getConfigVersion(ConfigNames::AppConfig); }
};

// A missing section is remembered as empty, so a file that appears later goes unseen by getConfig.
// The static readConfig goes to the file again and finds the one entry.
TEST_F(Configuration, ASectionIsReadOnceEvenWhenItIsMissing)
{
    EXPECT_TRUE(config().getConfig("uiConfig").empty());
    overrideResource("uiConfig.json", R"({"a":1})");
    EXPECT_TRUE(config().getConfig("uiConfig").empty());
    EXPECT_EQ(ConfigController::readConfig("uiConfig").size(), 1U);
}

TEST_F(Configuration, LookUpsFollowPathsAndConvertNothing)
{
    overrideResource("s.json", R"({"int":4,"text":"5","long":5000000000,"map":{"1":{"x":2}}})");
    EXPECT_EQ(config().getIntValueFromConfig("int", "s"), 4);
    // Neither value may be converted: "5" is text, and 5000000000 is above the int limit of
    // 2147483647. Both look-ups therefore give 0.
    EXPECT_EQ(config().getIntValueFromConfig("text", "s") + config().getIntValueFromConfig("long", "s"), 0);
    EXPECT_EQ(config().getStringValueFromConfig("int", "s"), "");
    EXPECT_TRUE(config().getValueVectorFromConfig("map", "s").empty());

    EXPECT_EQ(config().getValueRecursively("map/1/x", "s"), 2);
    // Steps that lead nowhere are skipped once the first has been found: "missing" is passed over
    // below "map", and "beyond" is passed over at the number 2.
    EXPECT_EQ(config().getValueRecursively("map/missing/1/x/beyond", "s"), 2);
    // The first step has no such leniency. The result is null although "int" exists at the top of
    // the section.
    EXPECT_TRUE(config().getValueRecursively("missing/int", "s").isNull());
}

// Numbers 1 to 25 belong to the first section and 26 starts the second. The stray "26" in the
// first proves that the number picks the section, with no search through the others.
TEST_F(Configuration, PuzzlesLieTwentyFiveToASection)
{
    overrideResource("puzzle1Config.json", R"({"25":"first","26":"astray"})");
    overrideResource("puzzle2Config.json", R"({"26":"second"})");
    EXPECT_EQ(config().getPuzzleValue("25"), "first");
    EXPECT_EQ(config().getPuzzleValue("26"), "second");
    // The lowest int is the edge case here: subtracting one from it to find a section would
    // overflow.
    EXPECT_TRUE(config().getPuzzleValue("-2147483648").isNull());
}

// The check can also write. With nothing stored, the resource's version 3 satisfies a request for
// -1 without storing anything and refuses 4, while a request for 3 succeeds and stores 3. The
// order of these calls therefore matters.
TEST_F(Configuration, TheResourceCopyCountsOnlyUntilAVersionIsStored)
{
    overrideResource("appConfig.json", R"({"version":3})");
    EXPECT_TRUE(ConfigController::checkConfigVersionAvailable("appConfig", -1));
    EXPECT_FALSE(ConfigController::checkConfigVersionAvailable("appConfig", 4));
    EXPECT_EQ(storedVersion(), -1);
    EXPECT_TRUE(ConfigController::checkConfigVersionAvailable("appConfig", 3));
    EXPECT_EQ(storedVersion(), 3);

    // From here the stored 2 decides alone: 3 is refused although the resource still has it, and
    // so is -1.
    UserLocalStorage::getInstance()->setConfigVersion("appConfig", 2);
    EXPECT_FALSE(ConfigController::checkConfigVersionAvailable("appConfig", 3));
    EXPECT_FALSE(ConfigController::checkConfigVersionAvailable("appConfig", -1));
}

TEST_F(Configuration, TheStoredVersionFollowsTheCopyThatWasRead)
{
    overrideResource("appConfig.json", R"({"version":3})");
    const auto versionInUse = [] { return config().getIntValueFromConfig("version", "appConfig"); };

    // Version 5 exists nowhere, so the resource copy is used, and its own version 3 is stored
    // rather than the 5 asked for.
    config().readConfigByVersion("appConfig", 5);
    EXPECT_EQ(std::pair(versionInUse(), storedVersion()), std::pair(3, 3));

    // A copy in the writable folder now takes precedence over the resource, and the stored version
    // moves to 4 with it.
    engine::files().write(engine::files().writablePath() + "appConfig.json", R"({"version":4})");
    config().readConfigByVersion("appConfig", 5);
    EXPECT_EQ(std::pair(versionInUse(), storedVersion()), std::pair(4, 4));

    // Asking for -1 goes back to the resource copy but leaves the stored version at 4, so the two
    // numbers differ on purpose.
    config().readConfigByVersion("appConfig", -1);
    EXPECT_EQ(std::pair(versionInUse(), storedVersion()), std::pair(3, 4));
}

// Each level's xp is the amount needed to leave it, so the limits are running sums: 100, 100 + 200
// = 300 and 300 + 300 = 600. Reaching a limit exactly already gives the next level, and 600 gives
// level 4, one past the table. Negative xp counts as level 1.
TEST_F(Configuration, TheLastLevelLastsUntilItsXpIsEarned)
{
    overrideResource("levelConfig.json", R"({"1":{"xp":100,"signature":"One"},"2":{"xp":200},"3":{"xp":300}})");
    for (const auto& [xp, level] : {std::pair{-5, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {599, 3}, {600, 4}}) {
        EXPECT_EQ(config().getLevelForXp(xp), level) << xp;
    }
    EXPECT_EQ(config().getMinXpForLevel(1), 0);
    EXPECT_EQ(config().getMinXpForLevel(3), 300);
    // A level beyond the table gets the sum of all its entries.
    EXPECT_EQ(config().getMaxXpForLevel(1000), 600);
    EXPECT_EQ(config().getSignatureForLevel(1), "One");
    EXPECT_EQ(config().getSignatureForLevel(2), "");
}

// The totals grow by 2, 5, 10, 15, 20 and 25 words. A count equal to a total still belongs to that
// bottle, and one word more opens the next: 7 is level 2, 8 is level 3.
TEST_F(Configuration, AFullBottleIsStillTheCurrentOne)
{
    int level = 0;
    for (const int full : {2, 7, 17, 32, 52, 77}) {
        // The increment hands the previous level to this call and leaves the new one for the lines
        // below.
        const int before = ConfigController::getMaxCountForBottleLevel(level++);
        EXPECT_EQ(before + ConfigController::getWordCountForBottleLevel(level), full);
        EXPECT_EQ(ConfigController::getBottleLevelForCount(full), level);
        EXPECT_EQ(ConfigController::getBottleLevelForCount(full + 1), level + 1);
    }
    // Continuing the steps of five, level n is full at 2 + 5n(n - 1)/2. Level 29309 ends at
    // 2147470432, just below the int limit, and level 29310 would end above it, so the calculation
    // must not overflow on the way.
    EXPECT_EQ(ConfigController::getBottleLevelForCount(std::numeric_limits<int>::max()), 29'310);
}

// The order of the look-ups is the point. Room 2 is missing from the server's fees, so the answer
// comes from the section, and from then on the server's fees are dropped: room 1 falls from 100 to
// 7. A room found in neither costs 0.
TEST_F(Configuration, TheServersFeesHoldUntilOneIsMissing)
{
    overrideResource("baseConfig.json", R"({"ROOM_COSTS":{"1":7,"2":8}})");
    config().setRoomCosts({{"1", 100}});
    EXPECT_EQ(config().getRoomCost(1), 100);
    EXPECT_EQ(config().getRoomCost(2), 8);
    EXPECT_EQ(config().getRoomCost(1), 7);
    EXPECT_EQ(config().getRoomCost(3), 0);
}

TEST_F(Configuration, AMatchPaysByItsSeatsAndMode)
{
    struct Case {
        int players, gameMode, roomMode;
        std::int64_t first, second;
    };
    GameConfig match;
    match.stake = 500;
    match.roomType = RoomType{5};
    // With a stake of 500, three seats pay 1000 + 500 and four pay 1500 + 500, which is every
    // seat's stake. A lone player gets nothing, nor does game mode 4, and room mode 1 leaves the
    // second place without a reward.
    for (const Case& row : {Case{1, 1, 0, 0, 0},
                            {2, 1, 0, 1000, 0},
                            {3, 1, 0, 1000, 500},
                            {4, 1, 1, 1000, 0},
                            {4, 4, 0, 0, 0},
                            {4, 1, 0, 1500, 500}}) {
        match.players = row.players;
        match.gameMode = GameMode{row.gameMode};
        match.roomMode = RoomMode{row.roomMode};
        const GameReward reward = ConfigController::getGameReward(match);
        EXPECT_EQ(std::pair(reward.first, reward.second), std::pair(row.first, row.second));
    }
    // The match still holds the last row, four players in game mode 1 and room mode 0, so
    // reordering the rows can change these results.
    EXPECT_EQ(ConfigController::getXpReward(match, true), 2);
    EXPECT_EQ(ConfigController::getXpReward(match, false), 8);
}

// Covers absent keys as well as wrong types, such as a list or a number where a map is needed.
// Every look-up must return its fallback and log exactly one problem.
TEST_F(Configuration, AMissingShapeGivesTheEmptyResultAndOneLine)
{
    overrideResource("baseConfig.json", R"({"LUCKY_DICE":[],"POINT_PER_WORD":1})");
    overrideResource("goalConfig.json", "{}");
    overrideResource("levelConfig.json", R"({"1":{}})");
    bool (*const lookUps[])() = {
        [] { return config().getRoomCost(1) == 0; },
        [] { return config().getLuckyDiceReward("pair") == 0; },
        [] { return config().getPointsPerWord(1) == 0; },
        [] { return config().getGoalConfigForId("coin_kill").empty(); },
        [] { return config().getAchievementKeyForName("any").empty(); },
        [] {
            return config().getCounterColor(0) == engine::Color{255, 0, 0};
        },
        [] { return config().getLevelForXp(500) == 1; },
        [] { return config().getMaxXpForLevel(1) == 0; },
        [] { return config().getRewardForLeveling(1) == nullptr; },
    };
    for (const auto& isEmpty : lookUps) {
        // A new capture for each look-up keeps the counts apart.
        const support::LogCapture log;
        // The loop variable is a reference into the array, so the pointer difference is the index
        // of the failing look-up.
        EXPECT_TRUE(isEmpty()) << &isEmpty - lookUps;
        EXPECT_EQ(log.problems.size(), 1U) << &isEmpty - lookUps;
    }
}

TEST_F(Configuration, HandsOutContent)
{
    std::string colors;
    for (int index = 0; index < 16; ++index) {
        // Doubled braces are literal ones in the format string, so index 1 yields
        // ,"1":{"r":1,"g":257,"b":3}.
        colors += fmt::format(R"({}"{}":{{"r":{},"g":257,"b":3}})", index > 0 ? "," : "", index, index);
    }
    overrideResource("baseConfig.json", R"({"COUNTER_COLOR":{)" + colors + "}}");
    overrideResource("4letter.json", R"({"words":["tidé"]})");
    overrideResource("chatConfig.json", R"({"ACTIVE_CHATS":{"under4min":["a"],"under10min":["b"],"late":["z"]}})");
    overrideResource("taunt_config.json", R"({"emoji":{"1":{"image":"smile.png"}}})");

    // Colour parts are cut to a byte, so 257 becomes 1. An index without an entry gives red.
    EXPECT_EQ(config().getCounterColor(15), (engine::Color{15, 1, 3}));
    EXPECT_EQ(config().getCounterColor(-1), (engine::Color{255, 0, 0}));
    // Only ASCII letters are raised, which leaves the é as it is.
    EXPECT_EQ(config().getRandFourLetterWord(), "TIDé");
    EXPECT_EQ(ConfigController::getAllWordList(IslandType{1}).size(), 1U);
    EXPECT_TRUE(ConfigController::getAllWordList(IslandType{7}).empty());
    // Lists of one message make the random choice predictable. The limits are exclusive: 179.9
    // seconds still takes "a", and 180 takes "b". At 600 no list given here applies, so the text
    // is empty.
    for (const auto& [seconds, message] : {std::pair{179.9F, "a"}, {180, "b"}, {600, ""}, {2400, "z"}}) {
        EXPECT_EQ(config().getRandMessage(seconds), message);
    }
    // The joined text is empty only if both parts are.
    EXPECT_EQ(config().getRandGiftId() + config().getRandAppreciationMsg(), "");
    EXPECT_EQ(config().getTauntConfigById("emoji", "1")["image"], "smile.png");
    EXPECT_TRUE(ConfigController::getSomeBots(3).get("3")["NM"].asString().starts_with("Guest"));
}

TEST_F(Configuration, TheShippedSectionsHaveTheShapesTheGameNeeds)
{
    // Opened before the first look-up, so that the check at the end covers problems logged
    // anywhere in the test.
    const support::LogCapture log;
    const int levels = static_cast<int>(config().getConfig(ConfigNames::LevelConfig).size());
    // Holds only if the levels are numbered from 1 without gaps, since the entry count serves as
    // the last level.
    EXPECT_EQ(config().getLevelForXp(config().getMaxXpForLevel(levels)), levels + 1);
    EXPECT_GT(config().getRoomCost(6), 0);
    for (const DynamicValue& id : config().getValueVectorFromConfig("ACTIVE_GIFTS", ConfigNames::Constants)) {
        EXPECT_NE(config().getGiftById(id.asStringView()), nullptr);
    }
    EXPECT_GT(config().getLuckyDiceReward("any"), 0);
    EXPECT_TRUE(config().getGoalConfigForId("level_26").contains("tag"));
    EXPECT_TRUE(config().getValueRecursively("NOTIFICATION/1", ConfigNames::Constants)["messages"].isList());
    EXPECT_GT(config().getIntValueFromConfig("version", ConfigNames::AppConfig), 0);
    EXPECT_GT(config().getIntValueFromConfig("version", ConfigNames::StoreConfig), 0);

    // Sets drop duplicates, so a sequence number shared by two packs, even in different
    // catalogues, makes the set smaller than the pack count.
    std::set<int> sequenceNumbers;
    std::set<std::string> ids;
    std::size_t packs = 0;
    for (const auto& [name, catalogue] : config().getConfig(ConfigNames::StoreConfig)) {
        for (const auto& [option, pack] : catalogue.asValueMap()) {
            const std::string id = pack["id"].asString();
            sequenceNumbers.insert(pack["seq"].asInt());
            ids.insert(id);
            ++packs;
            // The rule works both ways: packs in the booster catalogue start with "xpboost_", and
            // no other pack may have "xp" anywhere in its id.
            EXPECT_TRUE(name == "tavrun_xp_booster_0" ? id.starts_with("xpboost_") : id.find("xp") == id.npos) << id;
        }
    }
    EXPECT_EQ(sequenceNumbers.size(), packs);
    EXPECT_EQ(packs, 14U);
    EXPECT_TRUE(ids.contains("mystery_3_1usd") && ids.contains("mystery_3_49inr"));
    EXPECT_TRUE(log.problems.empty());
}

TEST_F(Configuration, TheBoardGamesSectionsHaveTheirShapes)
{
    // Taunts and emojis are looked up by their number from 1, and a taunt by the language's initial.
    for (const char* group : {"taunt", "emoji"}) {
        const DynamicValueMap& entries = config().getTauntConfig()[group].asValueMap();
        // An empty group would skip the loop below and pass unnoticed.
        ASSERT_FALSE(entries.empty()) << group;
        for (std::size_t number = 1; number <= entries.size(); ++number) {
            const DynamicValueMap& entry = config().getTauntConfigById(group, std::to_string(number));
            // Wrapped in a string_view because comparing two char pointers would compare
            // addresses.
            if (std::string_view(group) == "emoji") {
                EXPECT_TRUE(entry.get("image").asStringView().ends_with(".png")) << number;
            }
            for (const char* language : {"en", "es", "fr", "hi", "id", "pt"}) {
                // Comparing two truth values checks both directions: a taunt needs text in all six
                // languages, and an emoji must have none.
                EXPECT_EQ(std::string_view(group) == "taunt",
                          !entry.get(std::string(language) + "_text").asStringView().empty())
                    << group << " " << number << " " << language;
            }
        }
    }

    const DynamicValue& tips = config().getValueForKeyInConfig("LOADING_TIPS", ConfigNames::Constants);
    EXPECT_FALSE(tips["common"].asValueVector().empty());
    // The tips must include a list under the current store prefix besides the common one.
    EXPECT_FALSE(tips[GameConstant::getStorePrefix()].asValueVector().empty());
    EXPECT_GE(config().getValueVectorFromConfig("ACTIVE_AVATARS", ConfigNames::Constants).size(), 18U);

    const DynamicValue& contest = config().getValueForKeyInConfig("contest", ConfigNames::AppConfig);
    const std::string_view image = contest["image"].asStringView();
    // The image name must contain the mark "XX" and exactly one dot.
    EXPECT_TRUE(image.find("XX") != image.npos && std::ranges::count(image, '.') == 1) << image;
    EXPECT_GT(contest["ends"].asLong(), 0);
    EXPECT_TRUE(contest["actionURL"].asStringView().starts_with("https://"));
    for (const char* combination : {"triple6", "triplet", "sequence", "pair", "any"}) {
        EXPECT_GT(config().getLuckyDiceReward(combination), 0) << combination;
    }
}

} // namespace
} // namespace tavrun
