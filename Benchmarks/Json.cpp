/*
 * Times the game's JSON reader against nlohmann/json on two short messages and one large level
 * file. Each side parses the same text equally often.
 */
#include "Benchmarks/Figure.h"
#include "Core/Values/JsonController.h"
#include "Engine/Storage/Files.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

// A ratio: where nlohmann/json takes 10 ms, ours may take 3.5.
constexpr double kBar = 0.35;

constexpr auto kHintMessage = R"({"RH":"us","PU":"WH","PY":{"coins":-90}})";
constexpr auto kUserRecord = R"({"RH":"us","PU":"UR","PY":{"id":"17","name":"Robin Harbour","coins":1280,"level":42,)"
                             R"("PUZ":"42","EXF":31,"EXR":3,"CFV":{"APP":1,"STR":1}}})";

/// Text to values and their destruction, against nlohmann/json.
bench::Reading parse(const std::string& text, int times)
{
    return bench::compareTimes(
        [&] {
            for (int done = 0; done < times; ++done) {
                // Keeps the compiler from dropping the unused result, which is destroyed within
                // the timed loop.
                benchmark::DoNotOptimize(tavrun::JsonController::getValueFromJson(text));
            }
        },
        [&] {
            for (int done = 0; done < times; ++done) {
                benchmark::DoNotOptimize(nlohmann::json::parse(text));
            }
        });
}

const bench::Figure hintMessage{"parse 1,000 hint messages (ms)", kBar, [] { return parse(kHintMessage, 1000); }};
const bench::Figure userRecord{"parse 1,000 user records (ms)", kBar, [] { return parse(kUserRecord, 1000); }};
// The file is read when the figure is measured, not while constants are set up, and outside the
// timed part.
const bench::Figure section{"parse 10 sections of 25 levels (ms)", kBar,
                            [] { return parse(engine::files().read("config/puzzle20Config.json"), 10); }};

} // namespace
