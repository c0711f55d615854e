/*
 * Tests the language popup: choosing a row marks it, saving applies it, and leaving without saving
 * drops it. Rows are reached by path through row(), and highlighted() reads the current choice
 * back from what is drawn.
 */
#include "Core/Language/Application.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Views/ViewTest.h"

#include <algorithm>

namespace tavrun {
namespace {

constexpr auto kRows = "mainContainer/";

std::string row(std::string_view name)
{
    // The view is copied into a std::string because a char pointer and a string_view cannot be
    // joined with +.
    return kRows + std::string(name);
}

class Languages : public ViewTest {
protected:
    static engine::Button& save() { return node<engine::Button>("saveLangBtn"); }
    // Finds the row whose base has opacity 120 and returns the tag of its button, for instance 1
    // for English and 3 for French. The result is 0 if no row is marked, and the last one wins if
    // several are.
    static int highlighted()
    {
        int marked = 0;
        for (const std::string_view name : {"english", "french", "spanish", "portuguese", "hindi", "indonesian"}) {
            if (node(row(name) + "/base").opacity() == 120) {
                marked = node(row(name) + "/langSelectBtn").tag();
            }
        }
        return marked;
    }
};

TEST_F(Languages, OnlyAnotherLanguageCanBeSavedAndSavingSwitchesEveryText)
{
    popups().openEditLangPopup();
    EXPECT_EQ(highlighted(), 1);
    EXPECT_FALSE(save().isEnabled());

    press(row("english") + "/langSelectBtn");
    EXPECT_FALSE(save().isEnabled()) << "the language in force";
    press(row("french") + "/langSelectBtn");
    EXPECT_EQ(highlighted(), 3);
    EXPECT_TRUE(save().isEnabled());
    press(row("english") + "/langSelectBtn");
    EXPECT_FALSE(save().isEnabled());

    press(row("hindi") + "/langSelectBtn");
    press("saveLangBtn");
    EXPECT_EQ(Application::getCurrentLanguage(), LanguageType::Hindi);
    EXPECT_EQ(textOf("saveLangBtn/text"), "सहेजें");
    settle();
    EXPECT_FALSE(popups().isPopupOpen());
    // Four presses on rows and one on the save button make five clicks.
    EXPECT_EQ(std::ranges::count(sounds, "click.mp3"), 5) << "a tap on a row clicks as a button does";
}

TEST_F(Languages, AChoiceThatWasNotSavedIsForgottenAtTheNextOpening)
{
    popups().openEditLangPopup();
    press(row("french") + "/langSelectBtn");
    press("closePopupBtn");
    settle();

    popups().openEditLangPopup();
    // The unsaved French row must not survive in the reopened popup, which marks the language in
    // force and keeps saving disabled.
    EXPECT_EQ(highlighted(), 1);
    EXPECT_FALSE(save().isEnabled());
    press("saveLangBtn");
    EXPECT_EQ(Application::getCurrentLanguage(), LanguageType::English);
}

TEST_F(Languages, ADragThatStartsOnARowScrollsAndChoosesNothing)
{
    popups().openEditLangPopup();
    // Lets the popup come to rest first, since the row's position is read once and used for both
    // drags.
    settle();
    const engine::Node& french = node(row("french") + "/langSelectBtn");
    const engine::Vec2 start = french.toWorld(french.size().center());
    // A move of 10 still counts as a tap and chooses French, tag 3. A move of 30 scrolls, and
    // English stays marked.
    for (const float distance : {10.0f, 30.0f}) {
        engine::touches().press(start);
        engine::touches().moveTo(start + engine::Vec2{0, distance});
        engine::touches().release();
        settle();
        EXPECT_EQ(highlighted(), distance < 25 ? 3 : 1) << distance;
        // Puts the choice back to English; otherwise French would still be marked when the longer
        // drag expects 1.
        press(row("english") + "/langSelectBtn");
    }
}

} // namespace
} // namespace tavrun
