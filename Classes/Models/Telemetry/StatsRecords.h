#pragma once

#include "Engine/Core/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrun {

/// One line of a telemetry batch: fields with commas between them, none of them escaped.
class StatsBase : public engine::RefCounted {
public:
    StatsBase();

    virtual bool init() { return true; }
    [[nodiscard]] virtual std::string serialize() const = 0;

protected:
    /// In seconds since the epoch.
    std::int64_t createdAt;
};

/// Something that happened, how much of it, and five texts that classify it.
class StatsCounter : public StatsBase {
public:
    StatsCounter(std::string_view name, int value, std::string_view kingdom, std::string_view phylum,
                 std::string_view className, std::string_view family, std::string_view genus);

    [[nodiscard]] std::string serialize() const override;

private:
    std::string name;
    int value;
    std::array<std::string, 5> taxonomy;
};

/// A counter whose value is a duration.
class StatsTime final : public StatsCounter {
public:
    using StatsCounter::StatsCounter;
};

/// A fact about the player, which has no time.
class StatsUser final : public StatsBase {
public:
    StatsUser(std::string_view key, std::string_view value) : key(key), value(value) {}

    [[nodiscard]] std::string serialize() const override { return key + ',' + value; }

private:
    std::string key;
    std::string value;
};

} // namespace tavrun
