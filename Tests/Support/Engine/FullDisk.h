#pragma once

#include <sys/resource.h>

#include <csignal>

namespace support {

/// Makes every write to a file fail for as long as it lives. That includes a test's own output when it goes to a file,
/// so check the results afterwards.
class FullDisk {
public:
    FullDisk() : formerHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &formerLimit);
        const rlimit none{0, formerLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &formerLimit);
        static_cast<void>(std::signal(SIGXFSZ, formerHandler));
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    void (*formerHandler)(int);
    rlimit formerLimit{};
};

} // namespace support
