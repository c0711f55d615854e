/*
 * Plays levels on the real word screen through short scripts of swipes and taps, and checks
 * sounds, colours, hints, coins, the jar of extra words, sharing and the guide. Unless a test
 * loads something else, the level has the letters E, Y, S, E and the answers YES and EYES, with
 * EYE among its extra words. Scripts run in game time, so a wait or until in them decides which
 * moment of an animation the next check sees.
 */
#include "Controllers/PopupController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Engine/ReadOnlyFolder.h"
#include "Tests/Support/Engine/Screenshot.h"
#include "Tests/Words/WordScreenTest.h"
#include "Views/Word/LetterBox.h"
#include "Views/Word/WordHudLayer.h"

#include <cmath>
#include <numbers>

namespace tavrun {
namespace {

using PlayTest = WordScreenTest;

// The trail is drawn in the holder's first child, so the holder must have one, and it must be a
// DrawNode or the cast throws.
bool hasTrail(const engine::Node& holder)
{
    return !dynamic_cast<const engine::DrawNode&>(*holder.children().front()).isEmpty();
}

/// The tiles' letters, clockwise from the top.
std::string reading(const engine::Node& wheel)
{
    std::map<double, std::string> byAngle;
    for (const auto& tile : wheel.children()) {
        // With x before y, atan2 measures from the top and grows clockwise: a tile at the right
        // gives pi/2, one at the left -pi/2.
        const double angle = std::atan2(tile->position().x, tile->position().y);
        // Negative angles move up by a full turn, so the left tile gets 3pi/2 and sorts last,
        // after the bottom one at pi.
        byAngle[angle < 0 ? angle + 2 * std::numbers::pi : angle] = tile->name();
    }
    std::string letters;
    for (const auto& [angle, letter] : byAngle) {
        letters += letter;
    }
    return letters;
}

TEST_F(PlayTest, EachKindOfWordHasItsSoundAndColour)
{
    constexpr engine::Color kGreen{71, 167, 71};
    constexpr engine::Color kOrange{255, 165, 0};
    constexpr engine::Color kRed{220, 50, 50};
    const std::vector<std::tuple<std::string, std::string, engine::Color>> swipes{
        {"YES", "wordFormed.mp3", kGreen},    {"YES", "re_make_word.mp3", kOrange}, {"EYE", "sound_buy.mp3", kGreen},
        {"EYE", "re_make_word.mp3", kOrange}, {"SEY", "wrong_word.mp3", kRed},
    };
    // The order matters: YES and EYE each come twice, first as a new answer or extra word and then
    // as a repeat, and SEY is neither.
    for (const auto& [word, sound, colour] : swipes) {
        ASSERT_TRUE(play("swipe " + word));
        EXPECT_THAT(sounds.back(), testing::EndsWith(sound)) << word;
        EXPECT_EQ(node("selectedWordNode/result")->color(), colour) << word;
    }
    EXPECT_TRUE(sees("YES/2/letter"));
    EXPECT_FALSE(sees("EYES/letter"));
    EXPECT_TRUE(sees("extraWordAlert"));
    // EYE was swiped twice but counts once.
    EXPECT_TRUE(play("gone extraWordAlert\n gone selectedWordNode\n expect extraWordCount 1 / 2"));
}

TEST_F(PlayTest, TheBubbleShowsTheLettersInEveryLanguage)
{
    EXPECT_TRUE(play("language fr\n hold YES\n expect selectedWordNode/word YES"));
}

TEST_F(PlayTest, TheTrailLastsAsLongAsTheSwipe)
{
    ASSERT_TRUE(play("hold EYES"));
    EXPECT_TRUE(hasTrail(*node("drawNodeHolder")));
    ASSERT_TRUE(play("release"));
    EXPECT_FALSE(hasTrail(*node("drawNodeHolder")));
}

TEST_F(PlayTest, ADragThatMeetsNoTileLeavesNothingBehind)
{
    // The finger crosses the screen at one height where no tile lies, so neither a trail nor a
    // sound may result.
    engine::touches().press({20, 300});
    engine::touches().moveTo({280, 300});
    engine::touches().release();

    EXPECT_FALSE(hasTrail(*node("drawNodeHolder")));
    EXPECT_THAT(sounds, testing::IsEmpty());
}

TEST_F(PlayTest, AShuffleGivesEveryTileAPlaceOfTheNewOrder)
{
    EXPECT_EQ(reading(*node("letterContainer")), "EYSE");
    ASSERT_TRUE(play("tap shuffleBtn\n wait 0.3"));

    EXPECT_NE(reading(*node("letterContainer")), "EYSE");
    // The wheel must show the order that the puzzle model now holds, not just some other order.
    EXPECT_EQ(reading(*node("letterContainer")), Puzzle::getWord(game().getCurrentPuzzle()->getLetters()));
}

TEST_F(PlayTest, HintsFillTheBoxesUntilNoneIsLeft)
{
    user().updateCoinCount(1000, true);
    // EYES is solved, so only the three boxes of YES are open to hints. Two hints fill boxes 0 and
    // 1.
    ASSERT_TRUE(play("swipe EYES\n tap hintBtn\n tap hintBtn"));
    EXPECT_TRUE(node<LetterBox>("YES/1")->isHintShown());
    EXPECT_FALSE(node<LetterBox>("YES/2")->isHintShown());

    ASSERT_TRUE(play("tap hintBtn\n expect coinCount 930"));
    // The third hint has filled the last open box. The next level has empty boxes again, which
    // brings the button back.
    EXPECT_FALSE(node<engine::Button>("hintBtn")->isEnabled());

    ASSERT_TRUE(play("solve\n tap nextLevelBtn"));
    EXPECT_TRUE(node<engine::Button>("hintBtn")->isEnabled());
}

TEST_F(PlayTest, AFinishedLevelIgnoresTheWheelAndItsButtons)
{
    ASSERT_TRUE(play("solve"));
    // Drops the sounds of solving, so that the check below sees just those of the taps on the
    // finished level.
    sounds.clear();
    ASSERT_TRUE(play("tap shuffleBtn\n tap letterContainer/Y"));
    // Asks for a hint past the button; the unchanged 200 coins show that none was sold.
    publish(Events::SHOW_HINT);

    EXPECT_THAT(sounds, testing::Each(testing::EndsWith("click.mp3")));
    EXPECT_EQ(user().getCoins(), 200);
}

TEST_F(PlayTest, TheSpecialWordsCoinsAreReportedWithTheLevel)
{
    // Whether it is the last word, or the last comes right on its heels.
    for (const auto* special : {"EYES", "YES"}) {
        load({{"special_word", Map{{"word", special}, {"reward", 12}}}});
        ASSERT_TRUE(play("solve\n tap nextLevelBtn\n wait 1"));
        EXPECT_EQ(reports["CL"].back()["CO"].asInt(), 12) << special;
        // Gives the level now on screen the usual letters and answers again, so that the next
        // round can make the other word special.
        load({{"letters", List{"E", "Y", "S", "E"}}, {"solutions", List{"YES", "EYES"}}});
    }
    // The starting 200 plus two rewards of 12.
    EXPECT_TRUE(play("expect coinCount 224\n synced"));
}

TEST_F(PlayTest, ExtraWordsInQuickSuccessionAllCountUntilTheJarIsFull)
{
    // Three extra words for a jar that holds two: the count has to stop at 2 even though the third
    // swipe follows at once.
    load({{"extra_words", List{"EYE", "SEE", "YE"}}});
    ASSERT_TRUE(play("swipe EYE\n swipe SEE\n swipe YE\n wait 2\n expect extraWordCount 2 / 2"));
    EXPECT_EQ(user().getTotalExtraWordCount(), 2);
}

TEST_F(PlayTest, TheFullJarGlowsOnAfterPraiseUntilItIsEmptied)
{
    ASSERT_TRUE(play("swipe EYE\n swipe SEE\n until jarGlow"));

    // Praise is started by hand while the jar is full. The glow gives way to it and must come back
    // by itself afterwards.
    dynamic_cast<WordHudLayer&>(*node("container")->parent()).showLoudAnimation(LoudSay::Great);
    ASSERT_TRUE(play("until loudSayNode"));
    EXPECT_FALSE(sees("jarGlow"));
    ASSERT_TRUE(play("gone loudSayNode\n until jarGlow"));

    ASSERT_TRUE(play("tap extraWrdBtn\n wait 0.5\n tap rewardCollectBtn"));
    EXPECT_FALSE(sees("jarGlow"));
}

TEST_F(PlayTest, TheBackKeyClosesAPopupOrAsksBeforeLeaving)
{
    // The first back key brings up the question and the second closes it. Only back followed by
    // leftBtn ends the game.
    ASSERT_TRUE(play("back\n until leftBtn\n back\n gone leftBtn"));
    EXPECT_TRUE(play("back\n wait 0.5\n tap leftBtn\n ended"));
}

TEST_F(PlayTest, AskingAFriendSharesOnePictureOfThePuzzleAsItIs)
{
    // Taken before the tap, as the reference for the shared picture.
    const engine::Bitmap before = support::screenshot();
    ASSERT_TRUE(play("tap askBtn\n until noticeText"));

    // The detail line of the notice holds the path of the picture that was shared.
    const engine::Bitmap shared =
        engine::Bitmap::load(engine::stage().overlay().find<engine::Text>("noticeDetail")->text());
    ASSERT_EQ(shared.width, before.width);
    ASSERT_EQ(shared.height, before.height);
    // Around the button, nothing that the tap started shows in the picture.
    const engine::Node& button = *node("askBtn");
    // Converts stage units to pixels: a picture 600 pixels wide of a stage 300 units wide would
    // give 2.
    const float pixelsPerUnit = static_cast<float>(before.width) / engine::stage().visibleSize().width;
    const engine::Vec2 low = button.toWorld({}) * pixelsPerUnit;
    const engine::Vec2 high = button.toWorld({button.size().width, button.size().height}) * pixelsPerUnit;
    int differing = 0;
    // World y grows upwards while picture rows count from the top, so the button's upper edge
    // gives the first row and its lower edge the last.
    for (int y = before.height - static_cast<int>(high.y); y < before.height - static_cast<int>(low.y); ++y) {
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            differing += shared.at(x, y) == before.at(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(engine::files().fileExists(engine::files().writablePath() + "askPuzzle.png"));
}

TEST_F(PlayTest, APictureThatCannotBeSavedIsSaidSo)
{
    {
        // The folder is read-only just within this block, long enough for the attempt to save to
        // fail; the message is then dealt with under normal conditions.
        const support::ReadOnlyFolder readOnly(dataFolder.path());
        ASSERT_TRUE(play("tap askBtn\n wait 0.2"));
    }
    EXPECT_TRUE(play("expect headerText Share\n tap rightBtn\n gone rightBtn"));
    EXPECT_FALSE(engine::files().fileExists(engine::files().writablePath() + "askPuzzle.png"));
}

TEST_F(PlayTest, TheGuideDemonstratesTheSwipeAgainWhenItIsReopened)
{
    for (int opening = 0; opening < 2; ++opening) {
        PopupController::sharedController()->openGuidePopup();
        ASSERT_TRUE(play("until hand"));
        // The demonstration has to start anew at each opening. A word still marked as found from
        // the time before would show here.
        EXPECT_FALSE(sees("foundT"));
        ASSERT_TRUE(play("until foundT\n tap nextBtn\n tap startBtn\n gone mainContent\n wait 0.1"));
    }
}

TEST_F(PlayTest, TheGuidesFirstPagePlaysItsDemonstrationWheneverItShows)
{
    PopupController::sharedController()->openGuidePopup();
    ASSERT_TRUE(play("wait 0.05"));
    EXPECT_TRUE(sees("swipeText"));

    // Back from the second page, long after the first showing has come to its last pose.
    ASSERT_TRUE(play("until foundT\n wait 2\n tap nextBtn\n until content2\n tap prevBtn\n wait 0.05"));
    // The first showing ended with foundT visible and the text gone, so these two checks prove a
    // fresh start and not a leftover pose.
    EXPECT_TRUE(sees("swipeText"));
    EXPECT_FALSE(sees("foundT"));
    EXPECT_TRUE(play("until hand\n until foundT"));
}

using UnknownLevelTest = support::WholeGameTest;

TEST_F(UnknownLevelTest, PlacesNothingAndIsNamedInTheLog)
{
    ASSERT_TRUE(play("login\n record level 4711"));
    // Capturing starts after the first login, so the log holds only what the restarted game
    // reports about the level.
    const support::LogCapture log;
    ASSERT_TRUE(play("restart\n tap playGuestBtn\n expect level Lvl 4711\n tap shuffleBtn\n wait 1"));

    EXPECT_THAT(engine::stage().runningScene()->find("letterContainer")->children(), testing::IsEmpty());
    // One message for the level in all: the shuffle that follows must not add another.
    EXPECT_THAT(log.problems, testing::Contains(testing::HasSubstr("4711")).Times(1));
}

} // namespace
} // namespace tavrun
