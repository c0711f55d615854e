/*
 * Reads the rows of the settings file into a list over its own connection, closes that, then opens
 * the shared store on SQLite's in-memory database and writes each pair back.
 */
#include "Tests/Fuzz/Targets/SettingsInMemory.h"

#include "Engine/Storage/Database.h"
#include "Engine/Storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavrun::fuzz {

void keepSettingsInMemory(const std::filesystem::path& dataFolder)
{
    engine::Database file;
    std::vector<std::pair<std::string, std::string>> values;
    // If the file does not open, the list stays empty and nothing is carried over.
    if (file.open(dataFolder / engine::SettingsStore::kFileName, "")) {
        file.run("SELECT key, value FROM settings", {},
                 [&](const engine::Database::Row& row) { values.emplace_back(row.text(0), row.text(1)); });
    }
    file.close();
    engine::SettingsStore& store = engine::settings();
    EXPECT_TRUE(store.open(":memory:"));
    for (const auto& [key, value] : values) {
        store.setString(key, value);
    }
}

} // namespace tavrun::fuzz
