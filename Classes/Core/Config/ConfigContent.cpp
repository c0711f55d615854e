// The configuration's content: words, messages, computer players, goals and colours.

#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Config/Islands.h"
#include "Core/Globals.h"
#include "Core/Names/ConfigNames.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tavrun {
namespace {

constexpr int kCounterColors = 16;
constexpr engine::Color kUnknownCounterColor{255, 0, 0};

struct ChatBucket {
    float belowSeconds;
    const char* name;
};

// The rows must stay in ascending order, because the search takes the first one whose limit lies
// above the age.
constexpr auto kChatBuckets = std::to_array<ChatBucket>({
    {180, "under4min"},
    {600, "under10min"},
    {1200, "under20min"},
    {1800, "under30min"},
    {2400, "under40min"},
});

std::string anyOf(const DynamicValueList& texts)
{
    if (texts.empty()) {
        return {};
    }
    return texts[static_cast<std::size_t>(Globals::getRand(0, std::ssize(texts)))].asString();
}

std::string thisSecondsPick(const DynamicValueList& texts)
{
    // The seed is shared by the whole process, so later draws from the same generator also follow
    // from this second.
    srand48(Globals::secondNow());
    return anyOf(texts);
}

} // namespace

DynamicValueList ConfigController::getAllWordList(IslandType island)
{
    // The list is returned as a copy, because the section read here is a temporary that ends with
    // this statement.
    return readConfig(fmt::format("{}letter", wordLengthOf(island))).get("words").asValueVector();
}

std::string ConfigController::getRandFourLetterWord()
{
    std::string word = thisSecondsPick(getValueVectorFromConfig("words", "4letter"));
    for (char& letter : word) {
        // Only a to z are raised: 'c' is 2 past 'a' and becomes 'C', 2 past 'A'. Other bytes stay
        // as they are.
        if (letter >= 'a' && letter <= 'z') {
            letter = static_cast<char>(letter - 'a' + 'A');
        }
    }
    return word;
}

std::string ConfigController::getRandAppreciationMsg()
{
    return thisSecondsPick(getValueVectorFromConfig("APPRECIATION_WORD", ConfigNames::Constants));
}

std::string ConfigController::getRandMessage(float seconds)
{
    const auto* const bucket =
        std::ranges::find_if(kChatBuckets, [seconds](const ChatBucket& row) { return seconds < row.belowSeconds; });
    // The limits are exclusive: 600 seconds are not below 600 and fall to "under20min", while 2400
    // or more match no row and take "late".
    const char* name = bucket != kChatBuckets.end() ? bucket->name : "late";
    const DynamicValue& messages = getValueForKeyInConfig("ACTIVE_CHATS", ConfigNames::ChatConfig)[name];
    // A group that is absent gives an empty text silently; one that is there but is no list is
    // logged first.
    return messages.isNull() ? "" : anyOf(required(messages, DynamicValue::Type::List, name).asValueVector());
}

std::string ConfigController::getRandGiftId()
{
    return anyOf(getValueVectorFromConfig("ACTIVE_GIFTS", ConfigNames::Constants));
}

const DynamicValueList& ConfigController::getActiveAvatars()
{
    return getValueVectorFromConfig("ACTIVE_AVATARS", ConfigNames::Constants);
}

std::string ConfigController::getAvatarFor(std::size_t index, const std::vector<std::string>& worn)
{
    const DynamicValueList& avatars = getActiveAvatars();
    for (std::size_t step = 0; step < avatars.size(); ++step) {
        // The index wraps round: with 5 faces and index 4, the order tried is 4, 0, 1, 2, 3.
        const std::string avatar = avatars[(index + step) % avatars.size()].asString();
        if (std::ranges::find(worn, avatar) == worn.end()) {
            return avatar;
        }
    }
    // Reached when all faces are worn, which repeats the one at `index`, or when there are none.
    // The empty test comes first because a remainder by zero is undefined.
    return avatars.empty() ? "" : avatars[index % avatars.size()].asString();
}

const DynamicValueMap& ConfigController::getAllBots()
{
    return getValueForKeyInConfig("bots", "botConfig").asValueMap();
}

DynamicValueMap ConfigController::getSomeBots(int count)
{
    DynamicValueMap bots;
    for (int made = 0; made < count; ++made) {
        // Names are drawn independently, so two players of one call may share a name; their keys
        // differ.
        const std::string name = fmt::format("Guest{}", Globals::getRand(1000, 50000));
        const int level = static_cast<int>(Globals::getRand(1, 8));
        bots[std::to_string(made + 1)] = DynamicValueMap{{"PT", 1}, {"NM", name}, {"LV", level}};
    }
    return bots;
}

const DynamicValueMap& ConfigController::getTauntConfig()
{
    return getConfig(ConfigNames::TauntConfig);
}

const DynamicValueMap& ConfigController::getTauntConfigById(std::string_view group, std::string_view id)
{
    const DynamicValue& taunt = getTauntConfig()[group][id];
    // A taunt that does not exist gives an empty map without a log line; only a wrong shape is
    // reported.
    return (taunt.isNull() ? taunt : required(taunt, DynamicValue::Type::Map, "a taunt")).asValueMap();
}

std::string ConfigController::getAchievementKeyForName(std::string_view name)
{
    return std::string(requiredMap("ACHIEVEMENTS_GPLAY", ConfigNames::Constants)[name].asStringView());
}

const DynamicValueMap& ConfigController::getGoalConfigForId(std::string_view id)
{
    return requiredMap(GameConstant::getStorePrefix() + "goals", ConfigNames::GoalsConfig)[id].asValueMap();
}

const DynamicValueMap& ConfigController::getUIExperimentValue(std::string_view name)
{
    return getValueForKeyInConfig("UI_EXP", ConfigNames::Experiment)[name].asValueMap();
}

const DynamicValueMap& ConfigController::getNewsFormValue(std::string_view name)
{
    return getValueForKeyInConfig("NEWS_FORMS", ConfigNames::NewsForms)[name].asValueMap();
}

engine::Color ConfigController::getCounterColor(int value)
{
    // The table is converted once, on first use; while it yields no colour, each call tries again.
    if (counterColors.empty()) {
        const DynamicValue& table = getValueForKeyInConfig("COUNTER_COLOR", ConfigNames::Constants);
        for (int index = 0; index < kCounterColors; ++index) {
            const DynamicValue& color =
                required(table[std::to_string(index)], DynamicValue::Type::Map, "COUNTER_COLOR");
            if (color.isNull()) {
                // Stopping at the first gap keeps a colour's position equal to its key. If row 5
                // is missing, rows 6 to 15 are not read, and values from 5 up get red.
                break;
            }
            counterColors.push_back({color["r"].asByte(), color["g"].asByte(), color["b"].asByte()});
        }
    }
    // A negative value turns into a huge unsigned index, so the one comparison below rejects it
    // along with those past the end.
    const auto index = static_cast<std::size_t>(value);
    return index < counterColors.size() ? counterColors[index] : kUnknownCounterColor;
}

} // namespace tavrun
