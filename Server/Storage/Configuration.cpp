#include "Server/Storage/Configuration.h"

#include "Core/Config/Deployment.h"
#include "Core/Names/ConfigNames.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Clock.h"
#include "Engine/Storage/Files.h"

#include <fmt/core.h>
#include <zip.h>

#include <chrono>
#include <memory>
#include <system_error>
#include <utility>

namespace tavrun::server {

namespace {

/// The lobby's rooms, one for each stake; and the room types, the last of them Parcheesi's own rules.
constexpr int kLobbyRooms = 6;
constexpr int kRoomTypes = 7;

/// The sections that can be replaced, and their keys in the user record.
constexpr std::pair<std::string_view, const char*> kVersionedSections[] = {
    {ConfigNames::AppConfig, "APP"},
    {ConfigNames::StoreConfig, "STR"},
};

/// How long the contest that the server runs has still to go, from the start of the day it is asked about.
constexpr std::chrono::days kContestDays{3};

/// The contest's banners, one for each language of the game and each resolution class of the pictures.
constexpr std::string_view kContestLanguages[] = {"en", "fr", "es", "pt", "hi", "id"};
constexpr std::string_view kResolutionClasses[] = {"ld", "sd", "hd"};

/// A catalogue's key begins with its kind and ends in the number of a shop variant.
constexpr std::pair<std::string_view, Configuration::Product::Kind> kCatalogues[] = {
    {"tavrun_coin_store_", Configuration::Product::Kind::Coins},
    {"tavrun_gem_store_", Configuration::Product::Kind::Gems},
    {"tavrun_xp_booster_", Configuration::Product::Kind::Booster},
};

std::optional<std::string> zipOneFile(const std::string& name, std::string_view content)
{
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    if (archive == nullptr) {
        return std::nullopt;
    }
    // The archive lets go of the buffer when it closes, and the bytes are read only afterwards.
    zip_source_keep(buffer.get());
    zip_source_t* file = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (zip_file_add(archive, name.c_str(), file, 0) < 0 || zip_close(archive) != 0) {
        zip_discard(archive);
        return std::nullopt;
    }

    zip_stat_t status;
    if (zip_source_stat(buffer.get(), &status) != 0 || zip_source_open(buffer.get()) != 0) {
        return std::nullopt;
    }
    std::string bytes(status.size, '\0');
    const bool whole = std::cmp_equal(zip_source_read(buffer.get(), bytes.data(), bytes.size()), bytes.size());
    return whole ? std::optional(bytes) : std::nullopt;
}

} // namespace

Configuration::Section::Section(std::string json)
    : text(std::move(json)), content(JsonController::getValueMapFromJson(text))
{
    if (const DynamicValue& number = content.get("version"); number.getType() == DynamicValue::Type::Int) {
        version = number.asInt();
    }
}

Configuration::Configuration(std::string dataFolder) : dataFolder(std::move(dataFolder)) {}

DynamicValueMap Configuration::versions() const
{
    DynamicValueMap versions;
    for (const auto& [name, key] : kVersionedSections) {
        if (const std::optional<int> version = served(name).version) {
            versions[key] = *version;
        }
    }
    return versions;
}

std::optional<std::string> Configuration::archiveAt(std::string_view path) const
{
    if (std::optional<std::string> picture = pictureArchiveAt(path)) {
        return picture;
    }
    // The path is only ever compared with the few that exist; no part of it names a file.
    for (const auto& [name, key] : kVersionedSections) {
        const Section& section = served(name);
        for (const std::string& bucket : {deployment().ludoBucket, deployment().parcheesiBucket}) {
            if (section.version && path == fmt::format("/{}-prod/configs/{}/{}.zip", bucket, *section.version, name)) {
                if (!section.archive) {
                    section.archive = zipOneFile(fmt::format("{}.json", name), section.text);
                }
                return section.archive;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> Configuration::pictureArchiveAt(std::string_view path)
{
    // As with the sections, the path is only compared with the names that the asset build makes.
    for (const std::string& bucket : {deployment().ludoBucket, deployment().parcheesiBucket}) {
        for (const std::string_view language : kContestLanguages) {
            for (const std::string_view resolution : kResolutionClasses) {
                const std::string name = fmt::format("contest_{}-{}", language, resolution);
                if (path != fmt::format("/{}-prod/images/{}.zip", bucket, name)) {
                    continue;
                }
                const std::string picture = engine::files().read(
                    fmt::format("{}resources-{}/contest_{}.png", engine::files().resourceRoot(), resolution, language));
                return picture.empty() ? std::nullopt : zipOneFile(name + ".png", picture);
            }
        }
    }
    return std::nullopt;
}

std::optional<Configuration::Product> Configuration::findProduct(std::string_view id) const
{
    // The store sells one magic box under a name of its own, in either currency.
    if (id == "mystery_3_1usd" || id == "mystery_3_49inr") {
        return Product{Product::Kind::MagicBoxes, 1, 0};
    }
    const Section& store = newest(ConfigNames::StoreConfig);
    for (const auto& [prefix, kind] : kCatalogues) {
        for (auto catalogue = store.content.lower_bound(prefix);
             catalogue != store.content.end() && catalogue->first.starts_with(prefix); ++catalogue) {
            for (const auto& [option, pack] : catalogue->second.asValueMap()) {
                if (pack["id"] == DynamicValue(id)) {
                    return Product{kind, pack["grant"].asLong(), pack["time"].asLong()};
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<int> Configuration::redeemableGems(std::string_view code) const
{
    if (dataFolder.empty() || code.empty()) {
        return std::nullopt;
    }
    const Section& codes = sectionAt(fmt::format("{}/redeemCodes.json", dataFolder));
    const DynamicValue& gems = codes.content.get(std::string(code));
    return gems.getType() == DynamicValue::Type::Int && gems.asInt() > 0 ? std::optional(gems.asInt()) : std::nullopt;
}

int Configuration::luckyDiceReward(std::string_view combination) const
{
    return shipped(ConfigNames::Constants).content.get("LUCKY_DICE")[combination].asInt();
}

const std::vector<std::int64_t>& Configuration::roomFees() const
{
    if (fees.empty()) {
        const DynamicValue& byRoom = shipped(ConfigNames::Constants).content.get("ROOM_COSTS");
        for (int room = 1; room <= kLobbyRooms; ++room) {
            fees.push_back(byRoom[std::to_string(room)].asLong());
        }
    }
    return fees;
}

const std::string& Configuration::roomStakes() const
{
    if (!roomStakesText.empty()) {
        return roomStakesText;
    }
    const DynamicValueList stakes(roomFees().begin(), roomFees().end());
    DynamicValueMap byRoomType;
    for (int roomType = 1; roomType <= kRoomTypes; ++roomType) {
        byRoomType[std::to_string(roomType)] = stakes;
    }
    roomStakesText = JsonController::getJsonStringFromValueMap(byRoomType);
    return roomStakesText;
}

const Configuration::Section& Configuration::shipped(std::string_view name) const
{
    // What ships changes only with the program, so it is read once; a record asks for three sections.
    if (const auto known = shippedSections.find(name); known != shippedSections.end()) {
        return known->second;
    }
    std::string text = engine::files().read(fmt::format("{}config/{}.json", engine::files().resourceRoot(), name));
    return shippedSections.try_emplace(std::string(name), std::move(text)).first->second;
}

const Configuration::Section& Configuration::served(std::string_view name) const
{
    const Section& section = newest(name);
    const DynamicValue& contest = section.content.get("contest");
    if (name != ConfigNames::AppConfig || &section != &shipped(name) || !contest.isMap()) {
        return section;
    }
    // What ships has one date for its contest, long past or far off. The contest that this server runs ends a few days
    // after the day it is asked about, and each day's section is a version of its own, which the game fetches anew.
    const auto today = std::chrono::floor<std::chrono::days>(engine::clock().wallTime());
    const int day = static_cast<int>(today.time_since_epoch().count());
    if (!datedSection || datedSection->version != day) {
        DynamicValueMap content = section.content;
        DynamicValueMap running = contest.asValueMap();
        running["ends"] =
            std::chrono::duration_cast<std::chrono::seconds>((today + kContestDays).time_since_epoch()).count();
        content["contest"] = std::move(running);
        content["version"] = day;
        datedSection.emplace(JsonController::getJsonStringFromValueMap(content));
    }
    return *datedSection;
}

const Configuration::Section& Configuration::newest(std::string_view name) const
{
    static const Section kNone("");
    const Section& original = shipped(name);
    const Section& placed = dataFolder.empty() ? kNone : sectionAt(fmt::format("{}/{}.json", dataFolder, name));
    return placed.version > original.version ? placed : original;
}

const Configuration::Section& Configuration::sectionAt(const std::string& path) const
{
    // Stamps are as coarse as the kernel's tick; one older than that was not made in the tick in which the file was
    // read.
    constexpr std::chrono::milliseconds kStampTick{100};
    std::error_code missing;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, missing);
    const std::uintmax_t size = missing ? 0 : std::filesystem::file_size(path, missing);
    auto [entry, isNew] = sections.try_emplace(path);
    CachedSection& cached = entry->second;
    if (isNew || !cached.isStampTrusted || modified != cached.modified || size != cached.size) {
        std::string text = missing ? "" : engine::files().read(path);
        if (isNew || text != cached.section.text) {
            cached.section = Section(std::move(text));
        }
        cached.modified = modified;
        cached.size = size;
        cached.isStampTrusted = missing || modified + kStampTick < std::filesystem::file_time_type::clock::now();
    }
    return cached.section;
}

} // namespace tavrun::server
