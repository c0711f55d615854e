#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine {

/// A zip archive opened for reading. Nothing in an archive can be trusted: names come as they are stored, "../x"
/// included, and a read is bounded by the caller rather than by the size that the archive declares. Every failure
/// writes one log line that names the archive.
class ZipReader {
public:
    /// `Other` is a link, a device or the like.
    enum class Kind { File, Directory, Other };

    struct Entry {
        std::string name;
        Kind kind = Kind::File;
        std::size_t index = 0;
    };

    /// Nothing when the file is missing or no sound archive.
    [[nodiscard]] static std::optional<ZipReader> open(const std::string& path);

    /// In archive order.
    [[nodiscard]] const std::vector<Entry>& entries() const { return contents; }

    /// The entry's bytes; nothing when they are damaged or more than `sizeLimit`.
    [[nodiscard]] std::optional<std::string> read(const Entry& entry, std::size_t sizeLimit) const;

    /// Unpacks everything below `folder`, or else replaces no file: it fails when an entry is damaged, is a link, would
    /// land outside the folder, or brings the total beyond `sizeLimit` bytes.
    [[nodiscard]] bool unpack(const std::string& folder, std::size_t sizeLimit) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };

    ZipReader() = default;

    std::string path;
    std::unique_ptr<zip, Closer> archive;
    std::vector<Entry> contents;
};

} // namespace engine
