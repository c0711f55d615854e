#pragma once

#include "Core/Values/DynamicValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrun::server {

/// The configuration sections as the server knows them: those that ship with the game, and newer ones placed in the
/// data folder as NAME.json. Files are read at each question, so that one can be placed while the server runs.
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

    /// The versions being served, as the user record announces them.
    [[nodiscard]] DynamicValueMap versions() const;
    /// The object store: the archive at /BUCKET-prod/configs/VERSION/NAME.zip, and nothing for any other path.
    [[nodiscard]] std::optional<std::string> archiveAt(std::string_view path) const;

    [[nodiscard]] std::optional<Product> findProduct(std::string_view id) const;
    /// The gems that a code redeems: codes are published as `redeemCodes.json` in the data folder, {"CODE": gems}.
    [[nodiscard]] std::optional<int> redeemableGems(std::string_view code) const;
    /// The gems that a set of lucky dice pays.
    [[nodiscard]] int luckyDiceReward(std::string_view combination) const;

private:
    struct Section {
        explicit Section(std::string text);

        std::string text;
        DynamicValueMap content;
        std::optional<int> version;
    };

    [[nodiscard]] static Section shipped(std::string_view name);
    [[nodiscard]] Section newest(std::string_view name) const;

    std::string dataFolder;
};

} // namespace tavrun::server
