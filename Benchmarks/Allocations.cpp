#include "Benchmarks/Figure.h"

#include <cstdlib>

namespace {

thread_local std::size_t allocations = 0;

} // namespace

std::size_t bench::allocationCount()
{
    return allocations;
}

// The program's own allocator, so that allocations can be counted.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++allocations;
    void* memory = std::malloc(size);
    if (memory == nullptr) {
        std::abort();
    }
    return memory;
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}
