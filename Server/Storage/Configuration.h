#pragma once

#include "Core/Values/DynamicValue.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrun::server {

/// The configuration sections as the server knows them: those that ship with the game, read once, and newer ones placed
/// in the data folder as NAME.json, which may be placed while the server runs. Such a file is read again only once it
/// has changed.
/// Not for more than one thread.
class Configuration {
public:
    /// A pack of the store.
    struct Product {
        enum class Kind { Coins, Gems, Booster, MagicBoxes };

        Kind kind;
        /// Coins, gems, boxes, or the booster's multiplier.
        std::int64_t grant;
        /// How long a booster lasts.
        std::int64_t seconds;
    };

    /// An empty `dataFolder` holds nothing.
    explicit Configuration(std::string dataFolder);

    /// The versions being served, as the user record announces them. While no newer application section is placed, the
    /// one that ships is served with a contest that ends a few days ahead, as a version of the day.
    [[nodiscard]] DynamicValueMap versions() const;
    /// The object store: the archive at /BUCKET-prod/configs/VERSION/NAME.zip, the contest's banner that the asset
    /// build made at /BUCKET-prod/images/contest_LANGUAGE-CLASS.zip, and nothing for any other path.
    [[nodiscard]] std::optional<std::string> archiveAt(std::string_view path) const;

    [[nodiscard]] std::optional<Product> findProduct(std::string_view id) const;
    /// The gems that a code redeems: codes are published as `redeemCodes.json` in the data folder, {"CODE": gems}.
    [[nodiscard]] std::optional<int> redeemableGems(std::string_view code) const;
    /// The gems that a set of lucky dice pays.
    [[nodiscard]] int luckyDiceReward(std::string_view combination) const;
    /// The fees of the lobby's rooms, cheapest first, as they ship: the only stakes that a table takes.
    [[nodiscard]] const std::vector<std::int64_t>& roomFees() const;
    /// The stakes that the set-up of an online match steps through, for each room type ("1" to "7"): the fees of the
    /// lobby's rooms, so that a stake offered there is one that a room of the lobby asks too. As JSON text, written
    /// once: every user record carries them.
    [[nodiscard]] const std::string& roomStakes() const;

private:
    struct Section {
        explicit Section(std::string text);

        std::string text;
        DynamicValueMap content;
        std::optional<int> version;
        /// The text packed, by the first request for it, and served as it was packed while the text stays.
        mutable std::optional<std::string> archive;
    };

    /// A file's section as last read, and the file's stamp and size then.
    struct CachedSection {
        Section section{""};
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        /// A file written in the same tick of the file system's clock as it was read may change without a new stamp.
        bool isStampTrusted = false;
    };

    [[nodiscard]] static std::optional<std::string> pictureArchiveAt(std::string_view path);
    [[nodiscard]] const Section& shipped(std::string_view name) const;
    [[nodiscard]] const Section& newest(std::string_view name) const;
    /// The newest section, or, while that is the one that ships, the application's with this server's own contest.
    [[nodiscard]] const Section& served(std::string_view name) const;
    /// The section in the file, or an empty one while there is none.
    [[nodiscard]] const Section& sectionAt(const std::string& path) const;

    std::string dataFolder;
    mutable std::map<std::string, Section, std::less<>> shippedSections;
    mutable std::map<std::string, CachedSection, std::less<>> sections;
    mutable std::vector<std::int64_t> fees;
    mutable std::string roomStakesText;
    /// Today's application section, whose version is the day's number.
    mutable std::optional<Section> datedSection;
};

} // namespace tavrun::server
