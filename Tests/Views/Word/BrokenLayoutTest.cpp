/*
 * Starts the whole game with one damaged layout and checks how far it remains playable and what
 * the log says about it. Each test plants its broken copy first and only then calls play, because
 * the game has to find the copy when it loads its layouts. The outcomes range from a login that
 * fails to a level that can be solved with one view missing.
 */
#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

#include <gmock/gmock.h>

namespace tavrun {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::SizeIs;

/// The whole game with one of its installed layouts replaced, before the first frame, by a copy of the source in which
/// one text is changed.
class BrokenLayout : public support::WholeGameTest {
protected:
    void plant(std::string_view source, std::string_view text, std::string_view broken)
    {
        std::string layout = engine::files().read((support::sourceFolder() / "Resources/layouts" / source).string());
        const auto at = layout.find(text);
        // If the layout no longer contains the text, the test fails here instead of running the
        // game with an undamaged copy.
        ASSERT_NE(at, std::string::npos) << text << " is no longer in " << source;
        // Changes the first occurrence only.
        layout.replace(at, text.size(), broken);
        // Installed layouts have another extension and no subfolder: "word/letterBox.json" becomes
        // "letterBox.csb".
        const std::filesystem::path installed = std::filesystem::path(source).replace_extension(".csb").filename();
        fixtures.write(installed, layout);

        std::vector<std::string> folders = engine::files().searchPaths();
        // The folder goes to the front of the search paths so that its copy is found before the
        // installed file of the same name.
        folders.insert(folders.begin(), std::filesystem::relative(fixtures.path(), engine::files().resourceRoot()));
        engine::files().setSearchPaths(std::move(folders));
    }

    support::TempFolder fixtures;
    support::LogCapture log;
};

TEST_F(BrokenLayout, AGridWithAMisspeltKeyLeavesThePageWithoutAPuzzleAndSaysWhy)
{
    plant("word/puzzleContainer.json", R"("at")", R"("att")");

    EXPECT_FALSE(play("login"));

    EXPECT_THAT(log.problems, Contains(AllOf(HasSubstr("puzzleContainer.csb"), HasSubstr("att"))));
    // The loading screen still goes away, but no letter wheel is built.
    EXPECT_TRUE(play("until loadingNode\n gone barrelNode"));
}

TEST_F(BrokenLayout, ATopBarWithABadEmitterLeavesThePuzzlePlayable)
{
    plant("word/wordHudLayer.json", R"("emitter": {)", R"("emitter": { "lifetime": 1,)");

    ASSERT_TRUE(play("login\n solve"));

    EXPECT_THAT(log.problems, Contains(HasSubstr("wordHudLayer.csb")));
    // The level was solved above, yet the coin counter is absent because it belongs to the top bar
    // that could not be built.
    EXPECT_TRUE(play("gone coinCount"));
}

TEST_F(BrokenLayout, AGridWithoutBoxesIsPlayedAllTheSame)
{
    plant("word/letterBox.json", R"("frame": "box.png")", R"("frane": "box.png")");

    ASSERT_TRUE(play("login\n solve\n until nextLevelBtn"));

    EXPECT_THAT(log.problems, Contains(HasSubstr("letterBox.csb")));
}

TEST_F(BrokenLayout, AMisspeltHolderNamesTheViewTheChildAndTheCaller)
{
    // The name loses one "r", so the code that looks for the holder by its right name finds
    // nothing.
    plant("word/gamePage.json", R"("name": "barrelNodeHolder")", R"("name": "barelNodeHolder")");

    EXPECT_FALSE(play("login"));

    const std::string missing = "Classes/Views/Pages/GamePage has no child \"barrelNodeHolder\" below gameNode";
    EXPECT_THAT(log.problems, Contains(AllOf(HasSubstr(missing), HasSubstr("file:GamePage.cpp"))));
    EXPECT_THAT(log.problems, SizeIs(2)) << "once as the page fits the screen, once as it builds the wheel";
}

} // namespace
} // namespace tavrun
