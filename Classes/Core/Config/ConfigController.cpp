// The store itself. The look-ups of numbers are in ConfigEconomy.cpp, those of content in ConfigContent.cpp, and what a
// match pays in Models/Rules/MatchRewards.cpp.

#include "Core/Config/ConfigController.h"

#include "Core/Globals.h"
#include "Core/Names/ConfigNames.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"

#include <array>

namespace tavrun {
namespace {

constexpr std::array kVersionedSections{ConfigNames::AppConfig, ConfigNames::StoreConfig};
constexpr std::string_view kVersionKey = "version";
constexpr int kNoVersion = UserLocalStorage::kNoVersion;
constexpr int kPuzzlesPerSection = 25;

std::string fileOf(std::string_view section)
{
    return std::string(section) + ".json";
}

int serverVersionOf(std::string_view section)
{
    const auto version = ConfigController::sources().serverVersion;
    // Without a registered source each section reports no version, and the resource copies are
    // used.
    return version != nullptr ? version(section) : kNoVersion;
}

std::string downloadOf(std::string_view section)
{
    // The path carries no ending, because `fileOf` adds ".json" to it later.
    return engine::files().writablePath() + std::string(section);
}

bool isDownloadDamaged(std::string_view section)
{
    const std::string file = fileOf(downloadOf(section));
    // A file that is absent is not damaged; one that does not parse to a map is, for example a
    // download that was cut short.
    return engine::files().fileExists(file) && !JsonController::getValueFromJson(engine::files().read(file)).isMap();
}

} // namespace

ConfigSources& ConfigController::sources()
{
    // Built on the first call, so sources can register from static initialisers in other files,
    // whatever order those run in.
    static ConfigSources registered;
    return registered;
}

ConfigController::ConfigController() = default;

ConfigController::~ConfigController() = default;

DynamicValueMap ConfigController::readConfig(std::string_view name)
{
    return JsonController::getValueMapFromJsonFile(fileOf(name), true);
}

const DynamicValueMap& ConfigController::getConfig(std::string_view name)
{
    const auto cached = sectionCache.find(name);
    // Adding a section leaves references into the others valid, as a map does not move its
    // entries.
    return cached != sectionCache.end() ? cached->second : sectionCache.emplace(name, readConfig(name)).first->second;
}

const DynamicValue& ConfigController::getValueForKeyInConfig(std::string_view key, std::string_view section)
{
    return getConfig(section).get(key);
}

const DynamicValue& ConfigController::getValueRecursively(std::string_view path, std::string_view section)
{
    const DynamicValue* reached = nullptr;
    // Each step looks inside what was reached so far. "NOTIFICATION/1" gives entry 1 of the
    // NOTIFICATION map, or that whole map when it has no entry 1.
    for (const DynamicValue& step : Globals::splitString(path, '/')) {
        const std::string_view key = step.asStringView();
        if (reached == nullptr) {
            reached = &getValueForKeyInConfig(key, section);
        } else if (reached->asValueMap().contains(key)) {
            reached = &(*reached)[key];
        }
    }
    return reached != nullptr ? *reached : DynamicValue::Null;
}

const DynamicValueList& ConfigController::getValueVectorFromConfig(std::string_view key, std::string_view section)
{
    return getValueForKeyInConfig(key, section).asValueVector();
}

int ConfigController::getIntValueFromConfig(std::string_view key, std::string_view section)
{
    const DynamicValue& value = getValueForKeyInConfig(key, section);
    return value.getType() == DynamicValue::Type::Int ? value.asInt() : 0;
}

std::string ConfigController::getStringValueFromConfig(std::string_view key, std::string_view section)
{
    return std::string(getValueForKeyInConfig(key, section).asStringView());
}

const DynamicValue& ConfigController::getPuzzleValue(std::string_view id)
{
    const std::int64_t number = DynamicValue{id}.asInt();
    // Levels count from 1, with 25 to a section: level 25 gives 24 / 25 + 1 = 1, and level 26
    // gives 25 / 25 + 1 = 2, so "puzzle2Config".
    return getValueForKeyInConfig(id, fmt::format("puzzle{}Config", (number - 1) / kPuzzlesPerSection + 1));
}

bool ConfigController::startConfigCheck()
{
    std::vector<std::string> missing;
    for (const std::string_view section : kVersionedSections) {
        const int version = serverVersionOf(section);
        if (!checkConfigVersionAvailable(section, version)) {
            missing.push_back(fmt::format("configs/{}/{}", version, section));
        }
    }
    // All sections are checked first, so one request holds everything that is missing. The answer
    // is false for a missing section even when no downloader is registered.
    if (!missing.empty() && sources().download != nullptr) {
        sources().download(missing);
    }
    return missing.empty();
}

bool ConfigController::checkConfigVersionAvailable(std::string_view name, int version)
{
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    const int stored = storage->getConfigVersion(name);
    // This must come before the stored version is compared, which may match although the file
    // cannot be read.
    if (version != kNoVersion && isDownloadDamaged(name)) {
        engine::log::warning("the downloaded {} is damaged, and is fetched again", name);
        return false;
    }
    // A stored version settles the matter either way. When neither side names a version they are
    // equal, and nothing is fetched. The resource copy is consulted only when the record names a
    // version and none is stored.
    if (stored == version || stored != kNoVersion) {
        return stored == version;
    }
    const DynamicValueMap shipped = readConfig(name);
    if (!shipped.contains(kVersionKey) || shipped[kVersionKey].asInt() != version) {
        return false;
    }
    // Recorded so that the next check can end at the comparison above without reading the resource
    // copy.
    storage->setConfigVersion(name, version);
    return true;
}

void ConfigController::readVersionedConfig()
{
    for (const std::string_view section : kVersionedSections) {
        readConfigByVersion(section, serverVersionOf(section));
    }
}

void ConfigController::readConfigByVersion(std::string_view name, int version)
{
    const std::string downloaded = downloadOf(name);
    // A player without a record gets the resource copy, as does one whose download is absent or
    // damaged.
    const bool useDownload =
        version != kNoVersion && engine::files().fileExists(fileOf(downloaded)) && !isDownloadDamaged(name);
    DynamicValueMap section = readConfig(useDownload ? downloaded : name);

    if (version != kNoVersion && section.contains(kVersionKey)) {
        UserLocalStorage* storage = UserLocalStorage::getInstance();
        // The version kept is the one in the file, not the one asked for. If version 7 is wanted
        // and the file carries 6, then 6 is stored, and the next check finds the mismatch.
        if (const int versionRead = section.get(kVersionKey).asInt(); storage->getConfigVersion(name) != versionRead) {
            storage->setConfigVersion(name, versionRead);
        }
    }
    // This replaces a section that may already be cached, so references into its old content must
    // not be used after this.
    sectionCache.insert_or_assign(std::string(name), std::move(section));
}

void ConfigController::initObjectFactory()
{
    // The catalogue is made once, and later calls build again on the same object. Without a maker,
    // `getGiftById` and `getRewardById` answer null.
    if (!catalogue && sources().makeCatalogue != nullptr) {
        catalogue = sources().makeCatalogue();
    }
    if (catalogue) {
        catalogue->build(getConfig(ConfigNames::GiftConfig)["gifts"].asValueMap());
    }
}

Gift* ConfigController::getGiftById(std::string_view id) const
{
    return catalogue ? catalogue->gift(id) : nullptr;
}

Reward* ConfigController::getRewardById(std::string_view id) const
{
    return catalogue ? catalogue->reward(id) : nullptr;
}

const DynamicValue& ConfigController::required(const DynamicValue& value, DynamicValue::Type type,
                                               std::string_view what)
{
    // The same object goes back, not a copy, so a result from the cache lives only as long as its
    // entry there.
    if (value.getType() == type) {
        return value;
    }
    engine::log::error("the configuration lacks {}, or has it in the wrong shape", what);
    return DynamicValue::Null;
}

const DynamicValue& ConfigController::requiredMap(std::string_view key, std::string_view section)
{
    return required(getValueForKeyInConfig(key, section), DynamicValue::Type::Map, key);
}

} // namespace tavrun
