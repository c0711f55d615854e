#pragma once

#include <cstddef>

namespace tavrun {

/// Small blocks of memory for the maps of dynamic values, which come and go by the thousand as messages are read. Each
/// thread keeps a few hundred of every size that it gave back for the next that it takes, which is much quicker than
/// the general allocator's way. A block may be given back on any thread.
namespace blocks {

/// At least `size` bytes, aligned for anything.
[[nodiscard]] void* take(std::size_t size);
/// `size` as it was taken.
void give(void* block, std::size_t size) noexcept;

} // namespace blocks

/// Hands out what a container allocates through `blocks`.
template <typename T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <typename Other>
    BlockAllocator(const BlockAllocator<Other>& /*other*/) noexcept // NOLINT: rebinding is implicit
    {
    }

    [[nodiscard]] T* allocate(std::size_t count) { return static_cast<T*>(blocks::take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { blocks::give(block, count * sizeof(T)); }

    template <typename Other>
    bool operator==(const BlockAllocator<Other>& /*other*/) const noexcept
    {
        return true;
    }
};

} // namespace tavrun
