/*
 * Measures the enrolled figures one after another and prints a row for each, with its ratio to a
 * reference and its bar. `Figure` objects add themselves to a shared list before `main` runs;
 * `main` narrows a copy of it by a word and has `printRow` measure what is left. The exit code is
 * 0 when every bar is met, 1 when one is missed and 2 for a bad call or a word that fits nothing.
 */
#include "Benchmarks/Figure.h"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {
namespace {

// A static inside the function exists from the first call on, so figures in other files can enrol
// in whatever order the statics are built.
std::vector<const Figure*>& figures()
{
    static std::vector<const Figure*> all;
    return all;
}

double millisecondsOf(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    work();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

/// Answers whether the bar is met.
bool printRow(const Figure& figure)
{
    const auto [ours, reference] = figure.measure();
    // Without a reference the value is divided by 1 and so judged as it is. With one, 2.0 against
    // 2.5 gives 0.8.
    const double judged = ours / reference.value_or(1);
    const auto cell = [&reference = reference](double value) { return reference ? fmt::format("{:.3f}", value) : ""; };
    const bool met = judged <= figure.bar;
    fmt::print("{:<60}{:>11.3f}{:>11}{:>8}{:>8}{}\n", figure.name, ours, cell(reference.value_or(0)), cell(judged),
               figure.bar, met ? "" : "  MISSED");
    // Shows the row at once, as the next figure may take long.
    std::fflush(stdout);
    return met;
}

} // namespace

Figure::Figure(std::string name, double bar, std::function<Reading()> measure)
    : name(std::move(name)), bar(bar), measure(std::move(measure))
{
    // Only the address is kept, so a figure must stay where it is until `main` is done.
    figures().push_back(this);
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    // An even number of values gives the upper of the two middle ones: index 2 of 4. There must be
    // at least one value.
    return values[values.size() / 2];
}

Reading compareRounds(const std::function<double()>& ours, const std::function<double()>& reference, int rounds)
{
    std::vector<double> ourValues;
    std::vector<double> referenceValues;
    for (int round = 0; round < rounds; ++round) {
        // The sides take turns, so that a slow spell of the machine touches both.
        ourValues.push_back(ours());
        referenceValues.push_back(reference());
    }
    return {median(ourValues), median(referenceValues)};
}

Reading compareTimes(const std::function<void()>& ours, const std::function<void()>& reference, int rounds)
{
    return compareRounds([&] { return millisecondsOf(ours); }, [&] { return millisecondsOf(reference); }, rounds);
}

} // namespace bench

int main(int count, char** arguments)
{
    const std::string word = count > 1 ? arguments[1] : "";
    if (count > 2 || word.starts_with('-')) {
        fmt::print("usage: tavrun-bench [WORD]   measures the figures with that word in their name\n");
        return word == "--help" ? 0 : 2;
    }
    auto chosen = bench::figures();
    // An empty word is found in every name, so a call without arguments keeps them all.
    std::erase_if(chosen, [&](const bench::Figure* figure) { return figure->name.find(word) == std::string::npos; });
    if (chosen.empty()) {
        fmt::print(stderr, "no figure has \"{}\" in its name\n", word);
        return 2;
    }
    fmt::print("{:<60}{:>11}{:>11}{:>8}{:>8}\n", "figure", "ours", "reference", "ratio", "bar");
    // Counting, unlike a search for the first miss, goes through every figure, so all rows are
    // printed.
    return std::ranges::count_if(chosen, [](const bench::Figure* figure) { return !bench::printRow(*figure); }) > 0 ? 1
                                                                                                                    : 0;
}
