#pragma once

#include "Engine/Storage/Database.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

/// Small values by key that outlast the process. Each write is committed at once, so it survives a kill, flushed or
/// not. While no file is open, or the disk refuses, the values go on working from memory.
///
/// A value may be read as another type than it was written in; one that makes no sense as that type reads as the
/// fallback.
class SettingsStore {
public:
    /// The store's usual name in the writable path.
    static constexpr std::string_view kFileName = "settings.db";

    /// Forgets every value and loads those of the file. False, with one log line, when the file cannot be written.
    bool open(const std::string& path);
    /// Lets go of the file and forgets every value.
    void close();
    /// False while changes are kept only in memory.
    [[nodiscard]] bool isSaving() const { return database.isOpen() && !failing; }
    /// Whether `open` found the file damaged.
    [[nodiscard]] bool wasDamaged() const { return database.wasDamaged(); }

    [[nodiscard]] bool contains(std::string_view key) const { return values.contains(key); }
    [[nodiscard]] bool getBool(std::string_view key, bool fallback = false) const;
    [[nodiscard]] int getInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] double getDouble(std::string_view key, double fallback = 0) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);

    /// Tries again the writes that the disk has refused.
    void flush();

private:
    void save(std::string_view key);
    void reportFailure();

    Database database;
    std::string file;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> unsavedKeys;
    bool failing = false;
};

[[nodiscard]] SettingsStore& settings();

} // namespace engine
