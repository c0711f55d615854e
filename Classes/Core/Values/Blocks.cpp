#include "Core/Values/Blocks.h"

#include <array>
#include <mutex>
#include <new>
#include <utility>

namespace tavrun::blocks {
namespace {

/// Sizes go up by this, and a block that is larger than the largest is the general allocator's alone.
constexpr std::size_t kStep = alignof(std::max_align_t);
constexpr std::size_t kSizes = 8;
/// Beyond this many of one size a thread gives what comes back to the general allocator.
constexpr int kMostKept = 512;

struct Kept {
    Kept* next;
};

struct Shelf {
    Kept* first = nullptr;
    int count = 0;
};

/// One thread's shelves. They are on a list of all threads' as well, because the leak checker does not look into
/// thread-local storage and would take the kept blocks for lost.
struct Shelves {
    std::array<Shelf, kSizes> bySize{};
    Shelves* next = nullptr;
    Shelves* previous = nullptr;
};

struct Everyone {
    std::mutex guard;
    Shelves* first = nullptr;
};

Everyone& everyone()
{
    static Everyone all;
    return all;
}

struct Own {
    Shelves* shelves = nullptr;
    /// Set as the thread ends: what comes back after that goes to the general allocator.
    bool closed = false;
};

// In the thread's static block, which is reached without a call: this is asked twice for every entry of a map.
[[gnu::tls_model("initial-exec")]] thread_local Own own;

void close() noexcept
{
    own.closed = true;
    Shelves* const shelves = std::exchange(own.shelves, nullptr);
    if (shelves == nullptr) {
        return;
    }
    {
        Everyone& all = everyone();
        const std::scoped_lock lock{all.guard};
        (shelves->previous != nullptr ? shelves->previous->next : all.first) = shelves->next;
        if (shelves->next != nullptr) {
            shelves->next->previous = shelves->previous;
        }
    }
    for (Shelf& shelf : shelves->bySize) {
        while (Kept* const block = shelf.first) {
            shelf.first = block->next;
            ::operator delete(block);
        }
    }
    delete shelves;
}

struct Closing {
    Closing() = default;
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;
    ~Closing() { close(); }
};

/// Null once the thread is ending.
Shelves* ownShelves(Own& mine)
{
    if (mine.shelves == nullptr && !mine.closed) {
        // Made on the thread's first use, and so destroyed before whatever was made before it, which may still give
        // blocks back.
        thread_local const Closing closing;
        auto* shelves = new Shelves;
        Everyone& all = everyone();
        const std::scoped_lock lock{all.guard};
        shelves->next = std::exchange(all.first, shelves);
        if (shelves->next != nullptr) {
            shelves->next->previous = shelves;
        }
        mine.shelves = shelves;
    }
    return mine.shelves;
}

constexpr std::size_t sizeIndex(std::size_t size)
{
    return (size + kStep - 1) / kStep - 1;
}

} // namespace

void* take(std::size_t size)
{
    const std::size_t index = sizeIndex(size);
    if (index >= kSizes) {
        return ::operator new(size);
    }
    if (Shelves* const shelves = ownShelves(own)) {
        Shelf& shelf = shelves->bySize[index];
        if (Kept* const block = shelf.first) {
            shelf.first = block->next;
            --shelf.count;
            return block;
        }
    }
    // Every block of a size is as large as the largest of that size, so that any of them can serve the next.
    return ::operator new((index + 1) * kStep);
}

void give(void* block, std::size_t size) noexcept
{
    const std::size_t index = sizeIndex(size);
    Shelves* const shelves = index < kSizes ? own.shelves : nullptr;
    if (shelves == nullptr || shelves->bySize[index].count == kMostKept) {
        ::operator delete(block);
        return;
    }
    Shelf& shelf = shelves->bySize[index];
    shelf.first = new (block) Kept{shelf.first};
    ++shelf.count;
}

} // namespace tavrun::blocks
