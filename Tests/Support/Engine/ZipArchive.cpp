#include "Tests/Support/Engine/ZipArchive.h"

#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/Folders.h"

#include <sys/stat.h>
#include <zip.h>

namespace support {

std::string zipArchive(const std::vector<ZipEntry>& entries)
{
    const TempFolder folder;
    const std::string path = folder.path() / "archive.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
        if (index < 0) {
            zip_source_free(source);
        } else if (entry.isLink) {
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, zip_uint32_t{S_IFLNK | S_IRWXU} << 16);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
    }
    return engine::files().read(path);
}

} // namespace support
