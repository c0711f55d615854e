/*
 * Drives the profile editor through its own widgets for a signed-in user and checks when saving is
 * allowed and what it writes back. A test first fills the User with an avatar and a name, then
 * opens the popup and acts on nodes by path. Results are read from the save button's enabled
 * state, from the error message and from the User after the save. The last test also follows the
 * popup stack, since the editor opened from a player card hides that card and has to give it back
 * on closing.
 */
#include "Views/Social/EditProfilePopup.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/SceneController.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Models/Player/User.h"
#include "Startup/StateMachineController.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Social/PlayerInfoPopup.h"

namespace tavrun {
namespace {

class EditProfile : public ViewTest {
protected:
    static engine::Button& save() { return node<engine::Button>("saveBtn"); }
    static engine::TextField& field() { return node<engine::TextField>("nameTextField"); }
    static void type(std::string_view text)
    {
        // Empties the field first, because insert() adds to what is there: the popup opens with
        // the user's present name in it.
        while (!field().text().empty()) {
            field().deleteBackward();
        }
        field().insert(text);
    }
    User& open(std::string_view avatar, std::string_view name = "Mary Read")
    {
        User& user = signIn();
        user.deserialize({{"AV", std::string(avatar)}, {"name", std::string(name)}});
        popups().openEditProfilePopup();
        settle();
        return user;
    }
};

TEST_F(EditProfile, ANewAvatarIsSavedWithTheNameUnchanged)
{
    User& user = open("avatar3");
    EXPECT_FALSE(save().isEnabled());
    EXPECT_FALSE(node<engine::Button>("dp3/dpSelectedBtn").isEnabled()) << "the avatar in use";
    press("dp7/dpSelectedBtn");
    EXPECT_TRUE(save().isEnabled());
    // Going back to the avatar in use undoes the change, so the button follows the difference from
    // the user and not the mere fact of a press.
    press("dp3/dpSelectedBtn");
    EXPECT_FALSE(save().isEnabled()) << "back to what it was";
    press("dp7/dpSelectedBtn");
    press("saveBtn");
    EXPECT_EQ(user.getAvatarId(), "avatar7");
    EXPECT_EQ(user.getAlias(), "Mary Read");
}

TEST_F(EditProfile, ANameOfSixBytesIsRefusedEvenWithANewAvatar)
{
    User& user = open("");
    // The space counts: "Anne B" is six bytes and refused, "Anne Bo" is seven and accepted.
    type("Anne B");
    EXPECT_FALSE(save().isEnabled());
    EXPECT_TRUE(node("errorMsg").isShown());
    press("dp2/dpSelectedBtn");
    EXPECT_FALSE(save().isEnabled()) << "a new picture does not make the name long enough";
    type("Anne Bo");
    EXPECT_TRUE(save().isEnabled());
    EXPECT_FALSE(node("errorMsg").isShown());
    press("saveBtn");
    EXPECT_EQ(user.getAlias(), "Anne Bo");
    EXPECT_EQ(user.getAvatarId(), "avatar2");
}

TEST_F(EditProfile, AnAvatarOutsideTheListIsKeptWhenOnlyTheNameChanges)
{
    User& user = open("retired_avatar");
    type("Grace O'Malley");
    press("saveBtn");
    EXPECT_EQ(user.getAlias(), "Grace O'Malley");
    EXPECT_EQ(user.getAvatarId(), "retired_avatar") << "nothing was chosen, so nothing changes";
}

TEST_F(EditProfile, FewerAvatarsThanPlacesHideTheSpareOnes)
{
    // Replaced before open(), so the popup is built from two avatars: dp2 is then the last place
    // filled and dp3 the first one spare.
    overrideResource("baseConfig.json", R"({"ACTIVE_AVATARS": ["avatar1", "avatar2"]})");
    open("");
    EXPECT_TRUE(node("dp2").isVisible());
    EXPECT_FALSE(node("dp3").isVisible());
    EXPECT_FALSE(node("dp18").isVisible());
}

TEST_F(EditProfile, TakesThePlaceOfTheCardThatOpensItUntilItCloses)
{
    User& user = signIn();
    user.deserialize({{"name", "Mary Read"}});
    // The card offers the editor in the lobby only.
    StateMachineController::sharedController()->setCurrentState(State::Steady);
    GameController::sharedController()->endGame();
    runFrames(2);
    // Without the lobby the card would lack the edit button, and the failure would show up later
    // in a press that has nothing to do with it.
    ASSERT_TRUE(SceneController::sharedController()->checkCurrentPage("lobbyPage"));
    popups().openPlayerInfoPopup(user.getPid());
    // Held across both openings of the editor, so the checks below are about this very card coming
    // back and not a new one.
    const PlayerInfoPopup& card = *popups().cached<PlayerInfoPopup>();

    press("editNameBtn");
    runFor(0.1f);
    EXPECT_EQ(card.opacity(), 0) << "its ribbon and close button under the editor's as it springs up";
    settle();
    EXPECT_TRUE(popups().isTopPopup(popups().cached<EditProfilePopup>()));
    EXPECT_EQ(card.opacity(), 0);

    type("Mary of Ranger");
    press("saveBtn");
    settle();
    EXPECT_TRUE(popups().isTopPopup(&card));
    EXPECT_EQ(card.opacity(), 255);
    EXPECT_EQ(textOf("name"), "Mary of Ranger");

    press("editNameBtn");
    settle();
    engine::stage().releaseKey(engine::Key::Back);
    settle();
    EXPECT_TRUE(popups().isTopPopup(&card)) << "the back key closes the editor alone";
    EXPECT_EQ(card.opacity(), 255);
}

} // namespace
} // namespace tavrun
