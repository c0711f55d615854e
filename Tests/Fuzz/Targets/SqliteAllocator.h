#pragma once

#include <sqlite3.h>

#include <cstddef>

// The C library's own allocator, beside the sanitizer's.
// NOLINTBEGIN(readability-identifier-naming, bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}
// NOLINTEND(readability-identifier-naming, bugprone-reserved-identifier)

namespace tavrun::fuzz {

/// SQLite is not instrumented, so the sanitizer cannot see into the blocks that it takes, and it spends its time
/// handing them out and taking them back: this gives SQLite the C library's allocator instead, with no lock around each
/// connection. It must come before the first database is opened, and has the process's only thread.
class SqliteAllocator {
protected:
    SqliteAllocator()
    {
        static constexpr sqlite3_mem_methods kMethods{
            .xMalloc = [](int size) { return withSize(__libc_malloc(kHeader + size), size); },
            .xFree = [](void* block) { __libc_free(start(block)); },
            .xRealloc = [](void* block,
                           int size) { return withSize(__libc_realloc(start(block), kHeader + size), size); },
            .xSize = [](void* block) { return *static_cast<int*>(start(block)); },
            .xRoundup = [](int size) { return (size + 7) & ~7; },
            .xInit = [](void*) { return SQLITE_OK; },
            .xShutdown = [](void*) {},
            .pAppData = nullptr,
        };
        // Once SQLite is in use it refuses, and keeps the allocator that it has: so it does when the tests make one
        // target after another in one process.
        if (sqlite3_config(SQLITE_CONFIG_MALLOC, &kMethods) == SQLITE_OK) {
            sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
            sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
        }
    }

private:
    /// Holds the size, and keeps the block aligned as the C library's are.
    static constexpr int kHeader = 16;

    static void* withSize(void* allocated, int size)
    {
        if (allocated == nullptr) {
            return nullptr;
        }
        *static_cast<int*>(allocated) = size;
        return static_cast<char*>(allocated) + kHeader;
    }
    static void* start(void* block) { return block == nullptr ? nullptr : static_cast<char*>(block) - kHeader; }
};

} // namespace tavrun::fuzz
