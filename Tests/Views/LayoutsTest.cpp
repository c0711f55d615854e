/*
 * Loads the layouts that the code uses and checks them against what it expects: bound members,
 * named children, texts and animations. The rows come from the view declarations of both games
 * plus a list kept by hand. `everyLayout` feeds them to the parameterised test, one case per
 * layout, and to the check that no file on disk lacks a row. Sound and picture names are gathered
 * by reading the sources as text.
 */
#include "Engine/Graphics/Picture.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/PropertyList.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/View.h"
#include "Views/Kit/ViewLists.h"

#include <fmt/core.h>

#include <ranges>
#include <set>

namespace tavrun {
namespace {

using testing::IsEmpty;

struct Layout {
    // The file name without `.csb`. It also names the test case, so it must be unique and consist
    // of letters, digits and underscores, or GoogleTest refuses it.
    std::string name;
    /// Those that the code plays.
    std::vector<std::string> animations = {};
};

/// The layouts that no view is built from: plain trees that the code finds its way through by name. The Parcheesi
/// lobby is among them, as it only nests the Ludo one, which its view declares.
const std::vector<Layout> kPlainLayouts{
    {"editUsername"},    {"feedbackPopup"}, {"hostDialog"}, {"hostNotice"},
    {"lobby_parcheesi"}, {"network"},       {"spin"},       {"matchingLayer", {"rollMovement"}},
};

/// Every file below Resources/layouts: those that the views of both games declare, and the plain ones.
std::vector<Layout> everyLayout()
{
    std::vector<Layout> layouts = kPlainLayouts;
    for (const auto& views : {wordGameViews(), boardGameViews()}) {
        for (const ViewEntry& view : views) {
            const std::string_view file = view.declaration.layout;
            // A view that is only ever a node inside other layouts has no file of its own.
            if (file.empty()) {
                continue;
            }
            Layout layout{std::string(file.substr(0, file.rfind(".csb")))};
            // `a,b` gives two animations, and an empty string gives none, as splitting it yields
            // no parts. Spaces around a comma would become part of a name.
            for (const auto& animation : std::views::split(view.declaration.animations, ',')) {
                layout.animations.emplace_back(animation.begin(), animation.end());
            }
            layouts.push_back(std::move(layout));
        }
    }
    return layouts;
}

// Visits a node before its children. `visit` must not add or remove siblings of the node it gets,
// as the parent's list is being walked at that time.
void forEachNode(engine::Node& node, const std::function<void(engine::Node&)>& visit)
{
    visit(node);
    for (const engine::Ref<engine::Node>& child : node.children()) {
        forEachNode(*child, visit);
    }
}

std::vector<std::filesystem::path> filesBelow(std::string_view folder)
{
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(support::sourceFolder() / folder)) {
        if (entry.is_regular_file()) {
            paths.push_back(entry.path());
        }
    }
    return paths;
}

/// The string literals in the sources below `folder` that are a file name with that ending.
std::set<std::string> fileNamesInCode(std::string_view folder, const std::string& ending)
{
    std::set<std::string> names;
    for (const std::filesystem::path& path : filesBelow(folder)) {
        const std::string code = engine::files().read(path.string());
        // Finds the ending with its closing quote, then goes back to the quote before it: in
        // `"click.mp3"` the part between is `click`. A literal that is just the ending has nothing
        // between, so `start < end` fails and it is skipped.
        for (auto end = code.find(ending + '"'); end != std::string::npos; end = code.find(ending + '"', end + 1)) {
            if (const auto start = code.rfind('"', end) + 1; start < end) {
                names.insert(code.substr(start, end - start) + ending);
            }
        }
    }
    return names;
}

/// The paths of the children that the code looks up by name in the layout and that it lacks.
std::vector<std::string> missingChildren(const engine::Node& root, std::string_view file)
{
    std::vector<std::string> missing;
    for (const NamedChild* declared : NamedChild::declaredIn(file)) {
        const engine::Node* parent = declared->parent().empty() ? &root : root.find(declared->parent());
        for (const std::string& name : declared->names()) {
            // `parent` is null if the layout lacks it, and `below` then answers null for each
            // name, so all children declared under a missing parent are listed.
            if (NamedChild::below(parent, name) == nullptr) {
                missing.push_back(declared->parent().empty() ? name : fmt::format("{}/{}", declared->parent(), name));
            }
        }
    }
    return missing;
}

class EveryLayout : public ViewTest, public testing::WithParamInterface<Layout> {};

TEST_P(EveryLayout, HasAllThatItsViewNeeds)
{
    const std::string file = GetParam().name + ".csb";
    const engine::Ref<engine::Node> root = engine::layouts::load(file);
    ASSERT_TRUE(root) << testing::PrintToString(log.problems);

    // The localisation test sees to it that the other languages have the same keys.
    const engine::PropertyList english = engine::readPropertyList("localization/en.plist");
    // Views nested in the layout have members of their own to bind, so the walk checks them as
    // well as the root. Literal texts and empty keys need no entry.
    forEachNode(*root, [&](engine::Node& each) {
        if (auto* view = dynamic_cast<engine::LayoutOwner*>(&each)) {
            EXPECT_THAT(MemberBinding::unboundMembers(*view), IsEmpty());
        }
        const auto* text = dynamic_cast<engine::Text*>(&each);
        if (text != nullptr && !text->isLiteral() && !text->key().empty()) {
            EXPECT_TRUE(english.contains(text->key())) << "no text for " << text->key();
        }
    });

    EXPECT_THAT(missingChildren(*root, file), IsEmpty());

    const engine::Ref<engine::Timeline> timeline = runTimeline(file, root);
    for (const std::string& animation : GetParam().animations) {
        timeline->play(animation);
    }
    // Asked last, so that it also covers what playing the animations logged.
    EXPECT_THAT(log.problems, IsEmpty());
}

// The cases are built when tests are registered, before any fixture exists, so `everyLayout` must
// not depend on one. A row appears as, say, `Layouts/EveryLayout.HasAllThatItsViewNeeds/spin`.
INSTANTIATE_TEST_SUITE_P(Layouts, EveryLayout, testing::ValuesIn(everyLayout()),
                         [](const auto& row) { return row.param.name; });

using Layouts = ViewTest;

TEST_F(Layouts, EachFileHasARowInTheTable)
{
    // `styles` has no row in the table and is let through by hand. `stem` drops folder and ending,
    // so a file in a subfolder is matched by its bare name.
    std::set<std::string> listed{"styles"};
    for (const Layout& layout : everyLayout()) {
        listed.insert(layout.name);
    }
    for (const std::filesystem::path& path : filesBelow("Resources/layouts")) {
        EXPECT_TRUE(listed.contains(path.stem().string())) << path;
    }
}

TEST_F(Layouts, TheSurveyNamesEachDeclaredChildThatTheLayoutLacks)
{
    overrideResource("sketch.csb", R"({"children": [
        {"bind": "header", "children": [{"name": "title"}, {"name": "badge", "children": [{"name": "star1"}]}]},
        {"name": "tab2"}, {"children": [{"name": "footer"}]}]})");
    constexpr ViewDeclaration kSketch{"Sketch", "sketch.csb", "Classes/Views/Kit/Sketch"};
    // `title` and `deep` are found, below a node known by its `bind` name. Of `tab1` and `tab2`
    // the layout has the second, `footer` sits one level too deep inside a nameless node, and
    // `body` does not exist.
    const NamedChild title{kSketch, "header", "title"};
    const NamedChild misspelt{kSketch, "header", "titel"};
    const NamedChild deep{kSketch, "header", "badge/star1"};
    const NamedChild tabs{kSketch, "", "tab", 2};
    const NamedChild nested{kSketch, "", "footer"};
    const NamedChild orphan{kSketch, "body", "title"};

    const engine::Ref<engine::Node> root = engine::layouts::load("sketch.csb");
    ASSERT_TRUE(root);
    EXPECT_THAT(missingChildren(*root, kSketch.layout),
                testing::UnorderedElementsAre("header/titel", "tab1", "footer", "body/title"));
}

TEST_F(Layouts, EverySoundAndFrameThatTheCodeNamesExists)
{
    const std::set<std::string> soundNames = fileNamesInCode("Classes", ".mp3");
    // Guards against a search that finds nothing, with which the loop below would pass without
    // checking a single file.
    EXPECT_TRUE(soundNames.contains("click.mp3"));
    for (const std::string& sound : soundNames) {
        EXPECT_TRUE(engine::files().fileExists(sound)) << sound;
    }

    const std::set<std::string> writtenByTheGame{"askPuzzle.png", "gamend.png"};
    for (const std::string& picture : fileNamesInCode("Classes/Views", ".png")) {
        EXPECT_TRUE(engine::Picture::hasFrame(picture) || engine::files().fileExists(picture)
                    || writtenByTheGame.contains(picture))
            << picture;
    }
}

} // namespace
} // namespace tavrun
