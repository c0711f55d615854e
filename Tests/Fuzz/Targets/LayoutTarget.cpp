/*
 * Feeds text as a layout file through the engine's loader, with a scene and a renderer behind it.
 * Building the target gathers the class names from the shipped layouts, puts the data folder among
 * the search paths and registers itself as the reader of every such class. Each feed then writes
 * the file, loads it by name, plays and draws the tree if there is one, and makes the loader
 * forget the file, since the next input comes under the same name.
 */
#include "Engine/Graphics/Renderer.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"
#include "Tests/Fuzz/Targets/Target.h"
#include "Tests/Support/Engine/EngineTest.h"
#include "Tests/Support/Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

namespace tavrun::fuzz {
namespace {

namespace fs = std::filesystem;
namespace layouts = engine::layouts;

constexpr auto kFileName = "fuzzed.csb";
constexpr int kMostAnimationsPlayed = 8;
constexpr int kFramesPlayed = 20;

/// Every class that the shipped layouts name, each built as a plain node.
std::vector<std::string> classesOfShippedLayouts()
{
    const std::regex named(R"re("class"\s*:\s*"(\w+)")re");
    std::vector<std::string> classes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(engine::files().resourceRoot())) {
        if (entry.path().extension() != ".csb") {
            continue;
        }
        const std::string text = engine::files().read(entry.path().string());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), named); match != std::sregex_iterator();
             ++match) {
            classes.push_back((*match)[1]);
        }
    }
    std::ranges::sort(classes);
    // `unique` only drops equal neighbours, so the sort has to come first.
    classes.erase(std::ranges::unique(classes).begin(), classes.end());
    return classes;
}

/// A layout file, loaded beside the shipped ones, which it may nest. A bad one gives null and one log line; a good one
/// is put on stage with its timeline, plays the animations that it names, and is drawn.
class LayoutTarget final : public Target, support::EngineTest, layouts::Reader {
public:
    LayoutTarget() : classes(classesOfShippedLayouts())
    {
        std::vector<std::string> folders = engine::files().searchPaths();
        // The data folder goes ahead of the other search paths, written relative to the resource
        // root.
        folders.insert(folders.begin(), fs::relative(dataFolder.path(), engine::files().resourceRoot()).string());
        engine::files().setSearchPaths(std::move(folders));
        registerReaders();
    }

    void feed(std::string_view text) override
    {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // in the file before the load below.
        std::ofstream(dataFolder.path() / kFileName, std::ios::binary | std::ios::trunc) << text;
        {
            const support::LogCapture log;
            engine::Node* root = layouts::load(kFileName);
            if (root == nullptr) {
                EXPECT_EQ(log.problems.size(), 1U) << text;
            } else {
                play(*root, text);
            }
        }
        engine::stage().advance(0);
        // The loader keeps every file that it has read; the shipped ones may stay.
        layouts::forget(kFileName);
    }

private:
    void TestBody() override {}

    [[nodiscard]] engine::Ref<engine::Node> createNode() const override { return engine::makeRef<engine::Node>(); }

    void registerReaders()
    {
        for (const std::string& name : classes) {
            // The callback holds a bare pointer to this target, so layouts that name these classes
            // may be loaded only while it lives.
            layouts::registerReader(name + "Reader", [this]() -> Reader* { return this; });
        }
    }

    void play(engine::Node& root, std::string_view text)
    {
        scene().addChild(&root);
        const engine::Ref<engine::Timeline> timeline = layouts::loadTimeline(kFileName);
        EXPECT_NE(timeline, nullptr) << "the tree loads, but its timeline does not";
        if (timeline) {
            root.run(timeline);
            // Any quoted word may name an animation.
            int played = 0;
            // The search moves on by one quote, not by a pair, so the text between two strings is
            // tried as well: "a":"b" gives a, then the colon, then b. A last quote with no partner
            // is passed over.
            for (std::size_t quote = text.find('"'); quote != std::string_view::npos && played < kMostAnimationsPlayed;
                 quote = text.find('"', quote + 1)) {
                const std::size_t end = text.find('"', quote + 1);
                const std::string_view word = text.substr(quote + 1, end - quote - 1);
                if (end != std::string_view::npos && timeline->has(word)) {
                    // Played in turn once and looped, beginning with once.
                    timeline->play(word, played % 2 == 0 ? engine::Playback::Once : engine::Playback::Loop);
                    ++played;
                    // In whole numbers 20 / 8 + 1 is 3, so each animation gets three frames of a
                    // tenth of a second before the next one takes over, finished or not.
                    for (int frame = 0; frame < kFramesPlayed / kMostAnimationsPlayed + 1; ++frame) {
                        engine::stage().advance(1.0f / 10);
                    }
                }
            }
        }
        // Runs even when no word named an animation, so every tree that loads is stepped before it
        // is drawn.
        runFrames(kFramesPlayed);
        renderer.beginFrame(engine::stage().visibleSize(), 2);
        engine::stage().render(renderer);
        renderer.endFrame();
        // The scene outlives the input, so the tree must leave it or it would be stepped and drawn
        // along with later ones.
        root.removeFromParent();
    }

    std::vector<std::string> classes;
    engine::Renderer renderer;
};

} // namespace

std::unique_ptr<Target> makeLayoutTarget()
{
    return std::make_unique<LayoutTarget>();
}

} // namespace tavrun::fuzz
