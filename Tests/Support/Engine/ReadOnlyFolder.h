/*
 * Clears the owner's write bit on a folder and everything below it, and lowers the capability that
 * lets root ignore mode bits. The destructor runs the same function the other way round, so both
 * are given back together.
 */
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <filesystem>

namespace support {

/// Takes away the right to write to a folder and all in it, even from root, for as long as it lives.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path path) : folder(std::move(path)) { allowWriting(false); }
    ~ReadOnlyFolder() { allowWriting(true); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    void allowWriting(bool allowed) const
    {
        namespace fs = std::filesystem;
        const fs::perm_options change = allowed ? fs::perm_options::add : fs::perm_options::remove;
        fs::permissions(folder, fs::perms::owner_write, change);
        for (const fs::path& entry : fs::recursive_directory_iterator(folder)) {
            fs::permissions(entry, fs::perms::owner_write, change);
        }

        __user_cap_header_struct process{_LINUX_CAPABILITY_VERSION_3, 0};
        std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> rights{};
        syscall(SYS_capget, &process, rights.data());
        // Only the effective set loses the capability. It stays in the permitted set, from which
        // the destructor's call can raise it again. A process that was never permitted it is held
        // back by the mode bits alone.
        rights[0].effective = rights[0].permitted & (allowed ? ~0U : ~CAP_TO_MASK(CAP_DAC_OVERRIDE));
        syscall(SYS_capset, &process, rights.data());
    }

    std::filesystem::path folder;
};

} // namespace support
