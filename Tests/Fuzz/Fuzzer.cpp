// What libFuzzer calls. Its own options open with one dash, and it leaves --target=NAME to us.

#include "Tests/Fuzz/Targets/Target.h"
#include "Tests/Support/Hostile/Script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>

namespace {

// Built once by LLVMFuzzerInitialize and fed every input after that, so whatever one feed leaves
// behind is there for the next.
std::unique_ptr<tavrun::fuzz::Target> target;

std::string_view textOf(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

std::size_t copyOut(std::string_view script, std::uint8_t* data, std::size_t room)
{
    // Copies at most `room` bytes, adds no terminator and returns the count copied, which is the
    // new size that libFuzzer expects. With a room of 10, a script of 12 bytes loses its last two.
    return script.copy(reinterpret_cast<char*>(data), room);
}

} // namespace

// NOLINTBEGIN(readability-identifier-naming): libFuzzer looks these names up.
extern "C" {

std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t room);

int LLVMFuzzerInitialize(const int* count, char*** arguments)
{
    for (const auto& [name, make] : tavrun::fuzz::kTargets) {
        // The whole argument must match, so a name with anything after it picks no target.
        if (std::ranges::count(std::span(*arguments, *count), "--target=" + std::string(name)) > 0) {
            // Exit handlers and the destructors of statics run in the reverse of the order in
            // which they were registered, so the target is made first and its reset registered
            // second.
            target = make();
            // It must go before the statics that it has brought into being.
            return std::atexit([] { target.reset(); });
        }
    }
    std::fputs("name a folder of Tests/Fuzz/Seeds with --target=NAME\n", stderr);
    std::exit(EXIT_FAILURE);
}

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    target->feed(textOf(data, size));
    if (testing::Test::HasFailure()) {
        // A failed expectation only records itself; the abort makes it a crash, for which
        // libFuzzer keeps the input.
        std::abort();
    }
    return 0;
}

std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t room, unsigned seed)
{
    std::minstd_rand random(seed);
    // About a third of the calls get libFuzzer's own byte changes, which know nothing of steps.
    if (random() % 3 == 0) {
        return LLVMFuzzerMutate(data, size, room);
    }
    std::string script(textOf(data, size));
    // One to four changes: a draw of 6 leaves 2, which makes three.
    for (auto changes = 1 + random() % 4; changes > 0; --changes) {
        script = support::script::mutated(std::move(script), random);
    }
    return copyOut(script, data, room);
}

std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* first, std::size_t firstSize, const std::uint8_t* second,
                                      std::size_t secondSize, std::uint8_t* data, std::size_t room, unsigned seed)
{
    std::minstd_rand random(seed);
    return copyOut(support::script::spliced(textOf(first, firstSize), textOf(second, secondSize), random), data, room);
}
}
// NOLINTEND(readability-identifier-naming)
