// Loads every built layout through the game's own loader, with the readers of every view registered, and fails when
// any does not load: the asset build runs it, so that a misspelt key stops the build with the file, line and key.

#include "Core/Singleton.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"
#include "Views/Kit/ViewLists.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

/// Not a node but the shared styles, which every other layout reads.
constexpr std::string_view kSharedStyles = "styles.csb";

std::vector<std::string> layoutsIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".csb" && entry.path().filename() != kSharedStyles) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::ranges::sort(names);
    return names;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        fmt::print(stderr, "usage: {} BUILT_RESOURCES_FOLDER\n", argc > 0 ? argv[0] : "tavrun-check-layouts");
        return 2;
    }
    engine::files().setResourceRoot(argv[1]);
    engine::files().setSearchPaths({"config", "resources-sd", "resources-ld"});
    tavrun::registerViews(tavrun::wordGameViews());
    tavrun::registerViews(tavrun::boardGameViews());

    int failures = 0;
    for (const std::string& name : layoutsIn(argv[1])) {
        // The loader has said what is wrong.
        failures += engine::layouts::load(name) == nullptr || !engine::layouts::loadTimeline(name) ? 1 : 0;
    }
    engine::stage().clear();
    engine::layouts::reset();
    tavrun::destroyAllSingletons();
    if (failures > 0) {
        fmt::print(stderr, "{} layout{} did not load\n", failures, failures == 1 ? "" : "s");
    }
    return failures > 0 ? 1 : 0;
}
