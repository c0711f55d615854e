/*
 * Opens the level-up popup at given levels and checks its texts, its shared picture and the way it
 * closes. Sharing takes two steps: the button asks the stage for a capture, and the test plays the
 * stage's part by answering it as saved or failed. Only then can a call to the host follow, which
 * the tests read back from the host's record. The popup serves several openings, so some checks
 * are about what stays from one to the next and what must not.
 */
#include "Core/Config/GameConstant.h"
#include "Core/Language/Application.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Storage/Files.h"
#include "Tests/Views/ViewTest.h"

namespace tavrun {
namespace {

using testing::ElementsAre;

class Levelup : public ViewTest {
protected:
    /// The buttons come last in its entrance.
    static void open(int level, std::function<void()> done = {})
    {
        popups().openLevelupPopup(level, 0, 0, std::move(done));
        // Long enough for the whole entrance, so that a press on a button finds it in place.
        runFor(1.2f);
    }
    static void serveCapture(bool saved)
    {
        // A capture has to be waiting, so press the share button first; at() throws when there is
        // none.
        const engine::Stage::Capture capture = engine::stage().takeCaptures().at(0);
        // For a failed capture the && skips the write, so the callback hears false and no file
        // appears. Otherwise it hears whether the write worked.
        capture.done(saved && engine::files().write(capture.path, "picture"), capture.path);
    }
    [[nodiscard]] std::vector<std::string> sharedTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& call : host.callsOf("InviteInterface.shareScreenshot")) {
            // The host gets the path first and the text second; the text is taken here.
            texts.push_back(std::get<std::string>(call.at(1)));
        }
        return texts;
    }
};

TEST_F(Levelup, EachLevelShowsItsTitleAndSharesItsOwnNumber)
{
    open(7);
    EXPECT_EQ(textOf("level"), "7");
    EXPECT_EQ(textOf("achievement"), "Deckhand");
    EXPECT_FALSE(node("brandParchisi").isVisible());
    press("shareBtn");
    EXPECT_TRUE(node("brandParchisi").isVisible()) << "in the picture";
    serveCapture(false);
    press("okBtn");
    settle();

    popups().openLevelupPopup(11, 5, 9, {});
    runFor(1.2f);
    EXPECT_EQ(textOf("level"), "11");
    EXPECT_EQ(textOf("achievement"), "Lookout");
    EXPECT_TRUE(node("brandParchisi").isVisible()) << "for the rest of the popup's life";
    press("shareBtn");
    serveCapture(true);
    // A single text although the button was pressed twice: the failed capture at level 7 shared
    // nothing.
    EXPECT_THAT(sharedTexts(),
                ElementsAre("I made it to Level 11 in " + GameConstant::getGameName() + ". "
                            + GameConstant::getGameHashTags() + " #fun"));
    EXPECT_EQ(std::get<std::string>(host.callsOf("InviteInterface.shareScreenshot").at(0).at(0)),
              engine::files().writablePath() + "gamend.png");
    EXPECT_THAT(sounds, testing::Contains("new_level.mp3"));
}

TEST_F(Levelup, TheTitleIsNamedInThePlayersLanguage)
{
    // Set before opening. Level 7 is also used above, where its title is "Deckhand", so only the
    // language makes the difference.
    Application::setCurrentLanguage(LanguageType::Portuguese);
    open(7);
    EXPECT_EQ(textOf("achievement"), "Marinheiro");
}

TEST_F(Levelup, OnlyOkClosesItAfterTheCallbackAndTakesItsSparksAlong)
{
    std::vector<bool> openWhenDone;
    // Records whether the popup still counts as open while the callback runs. The expected true
    // means that the callback comes before the closing.
    open(3, [&openWhenDone] { openWhenDone.push_back(popups().isPopupOpen()); });
    EXPECT_EQ(node("emitterHolder").children().size(), 1U);
    tapBesidePopup();
    EXPECT_TRUE(popups().isPopupOpen()) << "stubborn";
    press("okBtn");
    EXPECT_THAT(openWhenDone, ElementsAre(true));
    EXPECT_FALSE(popups().isPopupOpen());

    // Opened without a callback, so OK has to manage with an empty one. Had the first stayed in
    // place, the list would hold two entries below.
    open(4);
    EXPECT_EQ(node("emitterHolder").children().size(), 1U) << "the last level's sparks are gone";
    press("okBtn");
    EXPECT_THAT(openWhenDone, ElementsAre(true)) << "the first callback was replaced";
}

} // namespace
} // namespace tavrun
