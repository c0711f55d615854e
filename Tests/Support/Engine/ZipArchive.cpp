#include "Tests/Support/Engine/ZipArchive.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <set>
#include <string_view>

namespace support {

namespace {

// Written here rather than by an archiver, in memory and by a compressor that keeps little state: a fuzzer makes an
// archive for every input, and an archiver's large buffers, files and folders cost more than the unpacking.

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kDirectoryEnd = 0x06054b50;
constexpr std::uint16_t kVersion = 20;
/// Unix, whose archivers keep the file's mode in the upper half of the attributes.
constexpr std::uint16_t kMadeOnUnix = 3 << 8 | kVersion;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
/// 1 January 1980, the first day that the format has.
constexpr std::uint16_t kDate = 1 << 5 | 1;

void put(std::string& bytes, std::uint32_t value, int size)
{
    for (int byte = 0; byte < size; ++byte) {
        bytes.push_back(static_cast<char>(value >> (8 * byte) & 0xff));
    }
}

std::uint32_t modeOf(const ZipEntry& entry)
{
    if (entry.isLink) {
        return S_IFLNK | S_IRWXU;
    }
    return entry.name.ends_with('/') ? S_IFDIR | 0755 : S_IFREG | 0644;
}

/// Raw deflate, as the format has it.
std::string deflated(z_stream& stream, std::string_view content)
{
    deflateReset(&stream);
    std::string out(deflateBound(&stream, content.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    return out;
}

} // namespace

std::string zipArchive(const std::vector<ZipEntry>& entries)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 1, Z_DEFAULT_STRATEGY);
    std::string archive;
    std::string directory;
    std::uint16_t count = 0;
    // An archiver refuses a second entry of the same name.
    std::set<std::string_view> names;
    for (const ZipEntry& entry : entries) {
        if (!names.insert(entry.name).second) {
            continue;
        }
        // As an archiver does, an entry that would not shrink is stored as it is.
        std::string data = deflated(stream, entry.content);
        const bool stored = data.size() >= entry.content.size();
        if (stored) {
            data = entry.content;
        }
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()), static_cast<uInt>(entry.content.size())));
        const auto offset = static_cast<std::uint32_t>(archive.size());

        // What the local header and the directory's entry have in common, from the version needed on.
        std::string shared;
        put(shared, kVersion, 2);
        put(shared, 0, 2);
        put(shared, stored ? kStored : kDeflated, 2);
        put(shared, 0, 2);
        put(shared, kDate, 2);
        put(shared, crc, 4);
        put(shared, static_cast<std::uint32_t>(data.size()), 4);
        put(shared, static_cast<std::uint32_t>(entry.content.size()), 4);
        put(shared, static_cast<std::uint32_t>(entry.name.size()), 2);
        put(shared, 0, 2);

        put(archive, kLocalHeader, 4);
        archive += shared;
        archive += entry.name;
        archive += data;

        put(directory, kCentralHeader, 4);
        put(directory, kMadeOnUnix, 2);
        directory += shared;
        // No comment, the first disk, no internal attributes.
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, modeOf(entry) << 16, 4);
        put(directory, offset, 4);
        directory += entry.name;
        ++count;
    }
    deflateEnd(&stream);

    const auto directoryStart = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put(archive, kDirectoryEnd, 4);
    put(archive, 0, 2 + 2);
    put(archive, count, 2);
    put(archive, count, 2);
    put(archive, static_cast<std::uint32_t>(directory.size()), 4);
    put(archive, directoryStart, 4);
    put(archive, 0, 2);
    return archive;
}

} // namespace support
