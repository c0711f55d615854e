/*
 * Calls the desktop host's services through the interfaces that the game uses. Many answers are
 * events that arrive with a later frame, so a test starts recording before its call and runs
 * frames before it looks. The lists that record() returns are references which go on filling. What
 * the player would see is read from notices, and what would leave the program from the list of
 * opened addresses.
 */
#include "Core/Config/GameConstant.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Engine/Storage/Files.h"
#include "Platform/DeviceInfoInterface.h"
#include "Platform/FacebookInterface.h"
#include "Platform/InviteInterface.h"
#include "Tests/DesktopHost/DesktopHostTest.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Game/EveryHostCall.h"

namespace tavrun::desktop {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using DesktopServices = DesktopHostTest;

TEST_F(DesktopServices, AnswerEveryCallAndNeverCallBackInsideOne)
{
    const support::LogCapture log;
    const auto& logins = record(Events::EVENT_FACEBOOK_LOGIN_SUCCESS);
    const auto& videos = record(Events::EVENT_VIDEO_WATCH_RESULT);
    const auto& signIns = record(Events::EVENT_GAME_SERVICE_LOGIN_RESULT);

    support::makeEveryHostCall();
    EXPECT_EQ(logins.size() + videos.size() + signIns.size(), 0U);

    runFrames();
    EXPECT_EQ(logins.size(), 1U);
    EXPECT_THAT(videos, IsEmpty()) << "a video waits for the player to watch or skip it";
    EXPECT_THAT(signIns, ElementsAre(false));
    EXPECT_THAT(log.problems, IsEmpty());
}

TEST_F(DesktopServices, ReadLanguageAndCurrencyFromTheLocale)
{
    // The region gives the currency, so `fr` has none, and a codeset or an @ modifier is ignored.
    // Indonesian comes out as `in`, its older code, and the C locale counts as English.
    const struct {
        const char* locale;
        std::string_view language, currency;
    } cases[] = {{"hi_IN.UTF-8", "hi", "INR"},
                 {"id_ID", "in", "IDR"},
                 {"pt_BR@x", "pt", "BRL"},
                 {"fr", "fr", ""},
                 {"C", "en", ""}};

    for (const auto& [locale, language, currency] : cases) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(engine::deviceLanguageCode(), language);
        EXPECT_EQ(DeviceInfoInterface::getInstance()->getCurrencyCode(), currency);
    }
}

TEST_F(DesktopServices, LogInTheSameStandInWithANewTokenAndWriteTheFriendsFiles)
{
    const auto& logins = record(Events::EVENT_FACEBOOK_LOGIN_SUCCESS);
    const auto& friendUpdates = record("eventFBFriendUpdated");
    const auto& invitableUpdates = record("eventFBInvitableFriendUpdated");
    // The second startHost() shows what outlasts a run: the id has to, the token must not. The
    // lists keep what both runs announced.
    for (int run = 0; run < 2; ++run) {
        startHost();
        FacebookInterface::getInstance()->login(false);
        runFrames();
    }

    ASSERT_EQ(logins.size(), 2U);
    EXPECT_NE(logins[0]["id"].asString(), "");
    EXPECT_EQ(logins[0]["id"], logins[1]["id"]);
    EXPECT_NE(logins[0]["access_token"], logins[1]["access_token"]);
    EXPECT_EQ(friendUpdates.size() + invitableUpdates.size(), 4U);
    for (const char* file : {"app_friends.json", "invitable_friends.json"}) {
        const DynamicValueMap friends = JsonController::getValueMapFromJsonFile(engine::files().writablePath() + file);
        ASSERT_THAT(friends, testing::Not(IsEmpty()));
        EXPECT_NE(friends.begin()->second["firstname"].asString(), "");
    }
}

TEST_F(DesktopServices, SendARequestToNamedFriendsAndFailOneThatWouldNeedAPicker)
{
    const auto& failures = record(Events::EVENT_GAME_REQUEST_FAIL);
    UserLocalStorage& storage = *UserLocalStorage::getInstance();
    // Two friends in one comma-separated text; the check below looks up the second, so it depends
    // on the text being split.
    FacebookInterface::getInstance()->postGameRequest("Dice", "For you", "standin1,standin2", "",
                                                      FacebookInterface::kToPlayingFriend,
                                                      FacebookInterface::kLuckyDiceRequest);
    runFrames();
    EXPECT_THAT(failures, IsEmpty());
    EXPECT_NE(storage.getLastLuckyDiceSentTime("standin2"), 0) << "the host reported the dice as sent";

    FacebookInterface::getInstance()->postGameRequest("Join Me", "Lets play together.", "", "",
                                                      FacebookInterface::kToPickedFriends, 3);
    runFrames();
    EXPECT_EQ(failures.size(), 1U);
    EXPECT_THAT(shown("noticeText"), testing::Not(IsEmpty()));
}

TEST_F(DesktopServices, AnnounceALostNetworkAndFailALoginWithoutOne)
{
    const auto& changes = record("eventConnectionTypeChange");
    const auto& failures = record(Events::EVENT_FACEBOOK_LOGIN_FAILED);
    // The host is connected already, so this call has nothing to announce and the one change
    // counted below is the loss.
    desktop->setConnected(true);
    desktop->setConnected(false);
    FacebookInterface::getInstance()->login(true);
    runFrames();

    EXPECT_FALSE(DeviceInfoInterface::getInstance()->isConnected());
    EXPECT_EQ(changes.size(), 1U);
    EXPECT_EQ(failures.size(), 1U);
}

TEST_F(DesktopServices, OpenOnlyWebAddressesAndEscapedMail)
{
    for (const char* address : {"file:///etc/passwd", "--help", "ssh://example.com/"}) {
        EXPECT_FALSE(engine::openAddress(address));
    }
    EXPECT_FALSE(engine::openAddress(GameConstant::getStorePageLink()));
    EXPECT_THAT(shown("noticeText"), testing::HasSubstr("no store page"));

    EXPECT_TRUE(engine::openAddress("https://example.com/a?b=c"));
    // Each part is escaped on its own. The ? and = in the address become %3F and %3D, so `bcc=x`
    // stays part of the address and adds no field, while <br> turns into the line break %0D%0A.
    InviteInterface::getInstance()->initiateEmail("A&B", "one<br>$(two)", "help@example.com?bcc=x");
    runFrames();
    // The list is compared as a whole, so it also shows that none of the refused addresses was
    // opened.
    EXPECT_THAT(opened,
                ElementsAre("https://example.com/a?b=c",
                            "mailto:help@example.com%3Fbcc%3Dx?subject=A%26B&body=one%0D%0A%24%28two%29"));
}

TEST_F(DesktopServices, MoveEachSharedPictureToANameOfItsOwnAndSayWhere)
{
    const std::string capture = engine::files().writablePath() + "askPuzzle.png";
    std::vector<std::string> saved;
    // Both rounds use the same capture path. The file has to be gone after sharing, and the notice
    // is where the test learns its new name.
    for (const char* picture : {"first", "second"}) {
        engine::files().write(capture, picture);
        InviteInterface::getInstance()->shareScreenshot(capture, "Help!");
        saved.push_back(shown("noticeDetail"));
        EXPECT_FALSE(engine::files().fileExists(capture)) << picture;
    }
    // Read only after both rounds, since a second picture saved over the first would show up just
    // here.
    EXPECT_EQ(engine::files().read(saved[0]), "first");
    EXPECT_EQ(engine::files().read(saved[1]), "second");
}

} // namespace
} // namespace tavrun::desktop
