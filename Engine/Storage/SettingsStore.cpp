/*
 * Keeps every setting as text in `values`, which answers all reads, and carries each change over
 * to a table in an SQLite file. A setter that changes something notes the key in `unsavedKeys` and
 * flushes at once. A flush writes all the noted keys in one transaction, and they stay noted until
 * one succeeds, so a refused write is tried again with the next change or on closing.
 */
#include "Engine/Storage/SettingsStore.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID";
constexpr const char* kEverySetting = "SELECT key, value FROM settings";

} // namespace

bool SettingsStore::open(const std::string& path)
{
    close();
    file = path;
    const auto load = [this](const Database::Row& row) { values.emplace(row.text(0), row.text(1)); };
    if (!database.open(path, kSchema) || !database.run(kEverySetting, {}, load)) {
        reportFailure();
        // A file that cannot be written may still be readable. Its values are loaded through a
        // copy in memory, which is then closed, so that later changes stay in `values` alone.
        if (database.openCopy(path, kSchema)) {
            database.run(kEverySetting, {}, load);
        }
        database.close();
    }
    return database.isOpen();
}

void SettingsStore::close()
{
    // Comes first, since it needs both the open database and the values.
    flush();
    database.close();
    values.clear();
    unsavedKeys.clear();
    failing = false;
}

bool SettingsStore::getBool(std::string_view key, bool fallback) const
{
    return getDouble(key, fallback ? 1 : 0) != 0;
}

int SettingsStore::getInt(std::string_view key, int fallback) const
{
    const double value = getDouble(key, fallback);
    // "2.9" reads as 2, while "3000000000" and "nan" fail the comparison and give the fallback;
    // casting those to int would be undefined.
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : fallback;
}

double SettingsStore::getDouble(std::string_view key, double fallback) const
{
    const std::string text = getString(key);
    double value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12px" stops at the "p", and the empty text of a missing
    // key does not parse.
    return problem == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const
{
    const auto found = values.find(key);
    return found != values.end() ? found->second : std::string(fallback);
}

void SettingsStore::setBool(std::string_view key, bool value)
{
    setInt(key, value ? 1 : 0);
}

void SettingsStore::setInt(std::string_view key, int value)
{
    setString(key, std::to_string(value));
}

void SettingsStore::setDouble(std::string_view key, double value)
{
    // Without a precision, fmt writes the shortest text that reads back as the same double.
    setString(key, fmt::format("{}", value));
}

void SettingsStore::setString(std::string_view key, std::string_view value)
{
    const auto [entry, isNew] = values.try_emplace(std::string(key));
    // A new entry starts out empty, so without `isNew` a first value of "" would look unchanged
    // and not be saved.
    if (isNew || entry->second != value) {
        entry->second = value;
        save(key);
    }
}

void SettingsStore::remove(std::string_view key)
{
    if (values.erase(std::string(key)) != 0) {
        save(key);
    }
}

void SettingsStore::flush()
{
    if (unsavedKeys.empty()) {
        return;
    }
    const auto store = [this](const std::string& key) {
        // A noted key that `values` no longer holds has been removed, so its row goes.
        const auto found = values.find(key);
        return found != values.end() ? database.run("REPLACE INTO settings VALUES (?, ?)", {key, found->second})
                                     : database.run("DELETE FROM settings WHERE key = ?", {key});
    };
    // `all_of` stops at the first statement that fails; the transaction is then undone and every
    // key stays noted.
    if (database.transaction([&] { return std::ranges::all_of(unsavedKeys, store); })) {
        unsavedKeys.clear();
        failing = false;
    } else {
        reportFailure();
    }
}

void SettingsStore::save(std::string_view key)
{
    // With no file open nothing is noted, so such changes do not reach a file that is opened
    // later.
    if (database.isOpen()) {
        unsavedKeys.emplace(key);
        flush();
    }
}

void SettingsStore::reportFailure()
{
    if (!std::exchange(failing, true)) {
        log::error("settings cannot be saved in {} ({}); changes last only until the app closes", file,
                   database.lastError());
    }
}

SettingsStore& settings()
{
    return immortal<SettingsStore>();
}

} // namespace engine
