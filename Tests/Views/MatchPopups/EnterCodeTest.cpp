/*
 * Covers the popup for typing a code, from the bare check of a text to what a valid code sets off.
 * The check returns the key of a message, or an empty string when the code will do, and the popup
 * turns that into its error line and the state of its button. A room code then starts a match
 * whose mode depends on the popup's type, while a redeem code becomes a message to the server.
 */
#include "Controllers/Match/GameController.h"
#include "Engine/Widgets/Button.h"
#include "Models/Match/Game.h"
#include "Models/Match/GameConfig.h"
#include "Tests/Views/MatchPopups/SetUpTest.h"
#include "Views/MatchPopups/EnterCodePopup.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Type = CodeEntryType;

class EnterCode : public SetUpTest {
protected:
    static void open(Type type)
    {
        popups().openEnterCodePopup(
            "ENTER_TEAMMATE_INVITE_CODE", "JOIN", [] {}, type, "");
        settle();
    }

    /// Types one character after another, as a keyboard does.
    static void typeKeys(std::string_view text)
    {
        // Keys go in one by one so that the field reports a change after every character, not once
        // for the whole text.
        auto& field = node<engine::TextField>("codeTextField");
        for (const char key : text) {
            field.insert(std::string(1, key));
        }
    }

    // A hidden label counts as no error, whatever text it still holds.
    static std::string error() { return node("errorMsg").isVisible() ? textOf("errorMsg") : ""; }
    static bool canSend() { return node<engine::Widget>("saveBtn").isEnabled(); }
};

TEST_F(EnterCode, ARoomCodeIsSevenLettersOrDigitsAndARedeemCodeAnyNumberOfThem)
{
    // Length is checked before the kind of character, and in bytes: the code ending in an accented
    // letter fails for its length, though that letter is not plain alphanumeric either. A dash as
    // the seventh character passes the length and fails the second check. A type outside the named
    // ones accepts any text.
    const struct {
        Type type;
        std::string_view code;
        std::string_view problem;
    } cases[] = {
        {Type::TeamMate, "", "CODE_CANNOT_BE_EMPTY"},
        {Type::TeamMate, "AB12cd9", ""},
        {Type::PrivateTable, "AB12cd", "ENTER_7_CHAR_CODE"},
        {Type::TeamMate, "AB12cd-", "CODE_SHOULD_CONTAIN_ONLY_APLHANUM"},
        {Type::TeamMate, "AB12cd9X", "ENTER_7_CHAR_CODE"},
        // Seven characters, eight bytes.
        {Type::PrivateTable, "AB12cdé", "ENTER_7_CHAR_CODE"},
        {Type::Redeem, "", "CODE_CANNOT_BE_EMPTY"},
        {Type::Redeem, "X", ""},
        {Type::Redeem, "SUMMER2026GOLD", ""},
        {Type::Redeem, "SUMMER 2026", "CODE_SHOULD_CONTAIN_ONLY_APLHANUM"},
        {Type{9}, "anything at all", ""},
    };
    for (const auto& [type, code, problem] : cases) {
        EXPECT_EQ(EnterCodePopup::isValid(type, code), problem) << code;
    }
}

TEST_F(EnterCode, TheButtonWakesOnlyForACodeThatWillDoAndTheMessageFollowsEveryKey)
{
    open(Type::TeamMate);
    EXPECT_FALSE(canSend());
    EXPECT_EQ(error(), "") << "an empty field says nothing until something is typed";
    typeKeys("AB12cd");
    EXPECT_EQ(error(), "A code has 7 letters or digits.");
    EXPECT_FALSE(canSend());
    // The dash makes seven characters, so the complaint changes from length to content. Replacing
    // it with a digit clears the message.
    typeKeys("-");
    EXPECT_EQ(error(), "A code has only letters and digits.");
    node<engine::TextField>("codeTextField").deleteBackward();
    typeKeys("9");
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(canSend());
    // Seven deletions empty the field again. Unlike at the start, something has been typed by now,
    // so the message for an empty code appears.
    for (int key = 0; key < 7; ++key) {
        node<engine::TextField>("codeTextField").deleteBackward();
    }
    EXPECT_EQ(error(), "Type a code first.");
    EXPECT_FALSE(canSend());
}

TEST_F(EnterCode, ACodeJoinsATeamOrATable)
{
    signIn();
    const struct {
        Type type;
        GameMode game;
        RoomMode room;
    } cases[] = {{Type::TeamMate, GameMode::ONLINE, RoomMode::TEAM},
                 {Type::PrivateTable, GameMode::PRIVATE_TABLE, RoomMode::NORMAL}};
    for (const auto& [type, game, room] : cases) {
        open(type);
        typeKeys("K7QX2PB");
        press("saveBtn");
        settle();
        EXPECT_FALSE(popups().isPopupOpen());
        const Game* match = GameController::sharedController()->getCurrentGame();
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->getGameConfig()->gameMode, game);
        EXPECT_EQ(match->getGameConfig()->roomMode, room);
        EXPECT_EQ(match->getGameConfig()->stake, 0);
        // The controller is shared, so this match has to end before the next round reads the
        // current game.
        GameController::sharedController()->quitGame(false);
        popups().closePopup(true);
        settle();
    }
}

using ServedEnterCode = ServedSetUpTest;

TEST_F(ServedEnterCode, ARedeemCodeGoesToTheServerAndTheBusyLayerWaitsForItsAnswer)
{
    popups().openEnterCodePopup(
        "ENTER_REWARD_REDEEM_CODE", "REDEEM", [] {}, CodeEntryType::Redeem, "");
    settle();
    node<engine::TextField>("codeTextField").insert("GOLD5");
    press("saveBtn");
    // Exactly one message may have gone out, carrying the code as typed.
    EXPECT_THAT(heardOf("RC"), ElementsAre(Pair(0, DynamicValueMap{{"CD", "GOLD5"}, {"TY", 1}})));
    // No answer has been given yet, so the busy text must still be standing.
    EXPECT_EQ(textOf("root/message"), "Redeeming...");
}

} // namespace
} // namespace tavrun
