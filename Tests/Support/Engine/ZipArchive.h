#pragma once

#include <string>
#include <vector>

namespace support {

struct ZipEntry {
    /// Stored as it stands, however hostile. A folder's ends in "/".
    std::string name;
    /// A link's content is where it points.
    std::string content;
    bool isLink = false;
};

/// The bytes of a zip archive that holds these entries, compressed where that makes them smaller.
[[nodiscard]] std::string zipArchive(const std::vector<ZipEntry>& entries);

} // namespace support
