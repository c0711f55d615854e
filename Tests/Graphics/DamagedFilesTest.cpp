/*
 * Damages a picture, an atlas or a font by writing cut or replaced bytes into the fixture's data
 * folder, then checks what is loaded or drawn. Where a LogCapture is opened, it must hold exactly
 * one problem, naming the damaged file.
 */
#include "Engine/Storage/Base64.h"
#include "Engine/Storage/Files.h"
#include "Tests/Graphics/GraphicsTest.h"
#include "Tests/Support/Engine/LogCapture.h"

#include <functional>

namespace engine {
namespace {

using support::screenshot;
using testing::ElementsAre;
using testing::HasSubstr;
using DamagedFilesTest = GraphicsTest;

TEST_F(DamagedFilesTest, APictureFileGivesNoSprite)
{
    const std::string whole = files().read("logo.png");
    // The whole file loads from the same folder, so a null sprite below comes from the bytes and
    // not from the place.
    ASSERT_NE(Sprite::withFile(dataFolder.write("whole.png", whole)), nullptr);

    // Twenty bytes of a PNG end inside its header chunk, before the height; the half file has a
    // full header but lacks pixel data.
    for (const std::string& bytes : {whole.substr(0, whole.size() / 2), whole.substr(0, 20), std::string(),
                                     std::string("\xFF\xD8 no photograph"), std::string("<svg/>")}) {
        const support::LogCapture log;
        EXPECT_EQ(Sprite::withFile(dataFolder.write("broken.png", bytes)), nullptr);
        EXPECT_THAT(log.problems, ElementsAre(HasSubstr("broken.png")));
    }
}

TEST_F(DamagedFilesTest, APictureAlreadyTakenIsStillDrawn)
{
    // One orange pixel.
    const std::string photograph =
        decodeBase64("/9j/2wBDAAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgI"
                     "CAgICAgICAgICAgICAgICAj/wAARCAABAAEDAREAAhEAAxEA/8QAFQABAQAAAAAAAAAAAAAA"
                     "AAAABQf/xAAUEAEAAAAAAAAAAAAAAAAAAAAA/9oADAMBAAIAAwAAPwBdKlKf/9k=")
            .value();
    auto* sprite = add<Sprite>(Picture::file(dataFolder.write("portrait.jpg", photograph)));
    sprite->setSize({100, 100});
    // The file is replaced before the first drawing, so the colour can only come from what was
    // read when the sprite was made.
    dataFolder.write("portrait.jpg", "gone");

    EXPECT_THAT(colorAt(screenshot(), {10, 10}), LooksLike(Color{255, 128, 0}));
}

TEST_F(DamagedFilesTest, AnAtlasDrawsNothing)
{
    dataFolder.write("frames.json", files().read("frames.json"));
    // The frame list stays whole and only the atlas image is cut, so two sprites share one damaged
    // file and still cause a single problem.
    dataFolder.write("atlas-game.png", files().read("atlas-game.png").substr(0, 5000));
    files().setResourceRoot(dataFolder.path().string());
    const support::LogCapture log;
    addSprite("wheel.png", {150, 225});
    addSprite("coin.png", {50, 50});

    EXPECT_EQ(inkIn(screenshot()), 0);
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("atlas-game.png")));
}

TEST_F(DamagedFilesTest, AFontGivesWayToTheSystems)
{
    Text* text = addText("Ahoy");
    const Bitmap inSystemFont = screenshot();
    // The reference text must go, or the second picture would show both.
    text->removeFromParent();

    const support::LogCapture log;
    addText("Ahoy", dataFolder.write("broken.ttf", files().read("fonts/bold.ttf").substr(0, 200)));
    EXPECT_TRUE(screenshot().pixels == inSystemFont.pixels);
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("broken.ttf")));
}

TEST_F(DamagedFilesTest, AFontIsLookedForAgainWhereTheResourcesMoved)
{
    const std::string whole = files().read("fonts/bold.ttf");
    const std::string damaged = whole.substr(0, 200);
    const std::string root = dataFolder.path().string();
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"another resource root", [&] { files().setResourceRoot(root + "/other"); }},
        {"another search path",
         [&] {
             // Nothing is written under "first", so the search has to go on to "second", and must
             // do so before it settles for the whole font directly under the root.
             files().setSearchPaths({"first", "second"});
         }},
    };
    dataFolder.write("fonts/bold.ttf", whole);
    dataFolder.write("other/fonts/bold.ttf", whole);
    files().setResourceRoot(root);
    for (const auto& [move, apply] : moves) {
        Text* text = addText("Ahoy");
        // Drawing with the whole font first means that a font kept from before the move would
        // leave ink in the second picture.
        EXPECT_GT(inkIn(screenshot()), 0) << move;
        text->removeFromParent();

        // The font named in the style, and the system's that stands in for it, are both the damaged one now.
        dataFolder.write("other/fonts/bold.ttf", damaged);
        dataFolder.write("second/fonts/bold.ttf", damaged);
        apply();
        const support::LogCapture log;
        text = addText("Ahoy", "fonts/bold.ttf");
        EXPECT_EQ(inkIn(screenshot()), 0) << move;
        EXPECT_THAT(log.problems, ElementsAre(HasSubstr("bold.ttf"))) << move;
        text->removeFromParent();
        // Undoes either move and mends the copy, so the next round again starts from the whole
        // font under the root.
        files().setResourceRoot(root);
        files().setSearchPaths({});
        dataFolder.write("other/fonts/bold.ttf", whole);
    }
}

} // namespace
} // namespace engine
