/*
 * Checks where a profile picture comes from: a built-in avatar frame, the cache on disk or a
 * download, with a placeholder until one of them is there. The fixture points the picture address
 * at an endpoint of its own, which plays back prepared answers and records the requests. Tests
 * therefore prepare the answer first, create the picture, run a few frames, and then compare the
 * image shown with the number of requests.
 */
#include "Views/Kit/ProfilePic.h"

#include "Core/Config/Deployment.h"
#include "Engine/Core/Clock.h"
#include "Engine/Graphics/Bitmap.h"
#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/HttpEndpoint.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Kit/ViewUtils.h"

#include <algorithm>

namespace tavrun {
namespace {

class ProfilePictures : public ViewTest {
protected:
    ProfilePictures()
    {
        engine::files().createDirectory(inData("pics"));
        deployment().pictureUrl = web.url();
        // A real PNG, whose bytes serve as the body of an answer or as a cached file. The tests
        // also store them under names ending in .jpg, so decoding has to go by the content.
        EXPECT_TRUE(engine::Bitmap(16, 16).savePng(inData("portrait.png")));
        portrait = engine::files().read(inData("portrait.png"));
    }

    static std::string inData(const std::string& name) { return engine::files().writablePath() + name; }
    // The request expected for an id. The id goes in as it is, so a caller escapes it first: "a
    // b?" has to be passed as "a%20b%3F".
    static std::string targetOf(const std::string& id) { return "/" + id + "/picture?width=150&height=150"; }
    static bool isPlaceholder(const ProfilePic* picture) { return picture->picture().name() == "default_pic.png"; }

    support::HttpEndpoint web;
    std::string portrait;
};

TEST_F(ProfilePictures, ADownloadTakesThePlaceholdersHeightServesEveryPictureThatWaitsAndFillsTheCache)
{
    web.answers[targetOf("a%20b%3F")].body = portrait;
    const engine::Ref<ProfilePic> first = ProfilePic::createWithFBID("a b?");
    const engine::Ref<ProfilePic> second = ProfilePic::createWithFBID("a b?");
    // The height is set while the placeholder shows. The portrait is only 16 pixels high, so it
    // needs a scale of its own to stand 30 high as well.
    first->scaleToHeight(30);
    EXPECT_TRUE(isPlaceholder(first));

    runFrames(3);
    EXPECT_FALSE(isPlaceholder(first));
    EXPECT_FALSE(isPlaceholder(second));
    EXPECT_FLOAT_EQ(first->scaleY() * first->size().height, 30);
    // The cached file carries the id as it was given, not the escaped form used in the request.
    EXPECT_TRUE(engine::files().fileExists(inData("pics/a b?.jpg")));

    // No frame has run since this one was created, so it came straight from the cache. One request
    // has served all three pictures.
    EXPECT_FALSE(isPlaceholder(ProfilePic::createWithFBID("a b?")));
    runFrames(3);
    EXPECT_EQ(web.requests.size(), 1U);
}

TEST_F(ProfilePictures, AHostileIdOrAddressGetsThePlaceholderAlone)
{
    // Both files hold a real picture, so a placeholder shows that neither was used. The id
    // "../secret" would lead from the picture folder to the first, and "cached" names the second.
    engine::files().write(inData("secret.jpg"), portrait);
    engine::files().write(inData("pics/cached.jpg"), portrait);
    const std::vector<std::pair<std::string, std::string>> cases{{web.url(), "../secret"},
                                                                 {web.url(), "../planted"},
                                                                 {web.url(), "a/b"},
                                                                 {web.url(), ""},
                                                                 {"file://" + inData("portrait.png"), "local"},
                                                                 {"ftp://127.0.0.1/x", "cached"}};

    for (const auto& [url, id] : cases) {
        const engine::Ref<ProfilePic> picture = ProfilePic::createWithURL(url, id, false);
        runFrames(3);
        EXPECT_TRUE(isPlaceholder(picture)) << url << " as " << id;
    }
    // The first four cases have a working address, so it was their ids alone that stopped the
    // request.
    EXPECT_TRUE(web.requests.empty());
}

TEST_F(ProfilePictures, AnAvatarsIdShowsItsFrameWithoutDownloading)
{
    // Without this frame the id would be an ordinary one, and the test would show nothing about
    // avatars.
    ASSERT_TRUE(engine::Picture::hasFrame("avatar3.png"));
    // With an answer ready, a download would succeed and replace the frame, so a needless one
    // could not go unnoticed.
    web.answers[targetOf("avatar3")].body = portrait;
    const engine::Ref<ProfilePic> avatar = ProfilePic::createWithFBID("avatar3");
    const engine::Ref<ProfilePic> stranger = ProfilePic::createWithFBID("avatar99");
    runFrames(3);
    EXPECT_EQ(avatar->picture().name(), "avatar3.png");
    // The one request is for avatar99, which has no frame and so counts as an ordinary id.
    EXPECT_EQ(web.requests.size(), 1U);
    EXPECT_TRUE(isPlaceholder(stranger));
}

TEST_F(ProfilePictures, AFailedOrUndecodableDownloadKeepsThePlaceholder)
{
    web.answers[targetOf("noise")].body = "not a picture";
    // The repeated id shows that a body which could not be decoded does no harm on the next try
    // either.
    for (const char* id : {"missing", "noise", "noise"}) {
        const engine::Ref<ProfilePic> picture = ProfilePic::createWithFBID(id);
        runFrames(3);
        EXPECT_TRUE(isPlaceholder(picture)) << id;
        // Only the test still holds the picture; a download that has ended must not keep it alive.
        EXPECT_EQ(picture->referenceCount(), 1) << id;
    }
}

TEST_F(ProfilePictures, AFailedDownloadIsAskedForAgainOnlyAfterAMinuteOrWhenForced)
{
    // Counts the requests for this one id over the whole test, so the expected numbers below are
    // running totals.
    const auto asked = [this] {
        return std::ranges::count(web.requests, targetOf("gone"), &support::HttpEndpoint::Request::target);
    };
    const struct {
        const char* when;
        engine::Clock::Seconds wait;
        bool force;
        long requests;
    } cases[] = {
        {"first", {}, false, 1},
        {"at once", {}, false, 1},
        {"after half a minute", engine::Clock::Seconds{30}, false, 1},
        {"forced", {}, true, 2},
        {"at once after the forced one", {}, false, 2},
        {"after a minute", engine::Clock::Seconds{61}, false, 3},
    };
    // The second and third tries fall within the minute and leave the total at 1. The forced one
    // asks all the same, which makes 2, the try right after it is held back, and 61 seconds later
    // the third request goes out.
    for (const auto& each : cases) {
        engine::clock().advance(each.wait);
        const engine::Ref<ProfilePic> picture = each.force
            ? ProfilePic::createWithURL(web.url(targetOf("gone")), "gone", true)
            : ProfilePic::createWithFBID("gone");
        runFrames(3);
        EXPECT_TRUE(isPlaceholder(picture)) << each.when;
        EXPECT_EQ(asked(), each.requests) << each.when;
    }

    // Once it has come, it is taken from the cache.
    web.answers[targetOf("gone")].body = portrait;
    // The last failure still blocks new requests for a minute, so the clock has to pass that
    // before the prepared answer can be fetched.
    engine::clock().advance(engine::Clock::Seconds{61});
    const engine::Ref<ProfilePic> late = ProfilePic::createWithFBID("gone");
    runFrames(3);
    EXPECT_FALSE(isPlaceholder(late));
    EXPECT_FALSE(isPlaceholder(ProfilePic::createWithFBID("gone")));
    runFrames(3);
    // The late picture made the fourth request, and the one after it came from the cache.
    EXPECT_EQ(asked(), 4);
}

TEST_F(ProfilePictures, ABareAddressIsCachedUnderItsHashEvenWithoutThePictureFolder)
{
    engine::files().removeDirectory(inData("pics"));
    // The file name is the hash of the address below, so a change to that address needs a new name
    // here. The file lies beside the missing picture folder, and no frame runs before the check,
    // so the picture must be read from it at once.
    engine::files().write(inData("1109954984.jpg"), portrait);
    EXPECT_FALSE(isPlaceholder(ProfilePic::createWithURLOnly("http://127.0.0.1:1/me.jpg")));
}

TEST_F(ProfilePictures, ARoundPictureReplacesTheOneBefore)
{
    engine::Node* sprite = add();
    sprite->setName("avatar");
    // Both calls find the clipper by the sprite's name, "avatar" with "clipper" added. The
    // remaining picture is 40 high, twice the 20 of the second call, so it is the first one that
    // was removed.
    ViewUtils::setImageInsideCircle(sprite, "", 10, false);
    ViewUtils::setImageInsideCircle(sprite, "", 20, false);

    const auto& pictures = node("avatarclipper").children();
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_FLOAT_EQ(pictures[0]->scaleY() * pictures[0]->size().height, 40);
}

} // namespace
} // namespace tavrun
