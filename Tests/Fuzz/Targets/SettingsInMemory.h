#pragma once

#include <filesystem>

namespace tavrun::fuzz {

/// Moves the settings store to a database in memory, with what the set-up has written to its file in `dataFolder`.
/// The game stores a setting the moment it changes, and in a file each write is a transaction of its log: a sixth of
/// a saved match's time, and the coins and records of every message on the line. The store's own code runs as on a
/// device.
void keepSettingsInMemory(const std::filesystem::path& dataFolder);

} // namespace tavrun::fuzz
