// The fuzzers' targets without libFuzzer: every seed, and the same mutations of them in every run.

#include "Tests/Fuzz/Targets/Target.h"
#include "Tests/Support/Engine/FullLength.h"
#include "Tests/Support/Hostile/Script.h"

#include <gtest/gtest.h>

namespace tavrun::fuzz {
namespace {

namespace script = support::script;

class FuzzTarget : public testing::TestWithParam<NamedTarget> {};

TEST_P(FuzzTarget, SurvivesItsSeedsAndTheirMutations)
{
    const std::vector<std::string> seeds = script::seeds(GetParam().name);
    // Without seeds the loops below would feed nothing and the test would pass.
    ASSERT_FALSE(seeds.empty());
    // One target takes all the inputs in turn, as under libFuzzer, so state that leaks from one to
    // the next shows here too.
    const std::unique_ptr<Target> target = GetParam().make();

    std::minstd_rand random;
    const std::size_t rounds = support::isFullLength() ? 200 : 8;
    for (std::size_t round = 0; round < rounds; ++round) {
        for (std::string input : seeds) {
            // Round 0 feeds the seeds as they are and round 5 changes each five times. The short
            // run stops at seven changes; in the full one, round 16 feeds the plain seeds again.
            for (std::size_t change = 0; change < round % 16; ++change) {
                input = script::mutated(std::move(input), random);
            }
            target->feed(input);
            ASSERT_FALSE(HasFailure()) << input;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Each, FuzzTarget, testing::ValuesIn(kTargets),
                         [](const auto& each) { return std::string(each.param.name); });

} // namespace
} // namespace tavrun::fuzz
