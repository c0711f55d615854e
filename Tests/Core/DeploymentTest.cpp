/*
 * Covers the deployment settings from three sides: the built-in defaults, loading from JSON, and
 * the names that GameConstant derives from them. The table Deployment::textSettings() drives the
 * first two, since its entries pair a JSON name with a pointer to a string member, so a setting
 * added to the table is tested without a change here. The tests work on the shared instance behind
 * deployment(), so what one step loads is still there for the next until Deployment::reset().
 */
#include "Core/Config/Deployment.h"

#include "Core/Config/GameConstant.h"
#include "Core/Language/Application.h"
#include "Tests/Support/Game/GameTest.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace tavrun {
namespace {

using DeploymentSettings = support::GameTest;

// The texts come in the order of the table, so an index into the table is also an index into the
// result. Settings that are not texts, such as appGameType, are absent and need a check of their
// own.
std::vector<std::string> textsOf(const Deployment& settings)
{
    std::vector<std::string> texts;
    for (const Deployment::TextSetting& each : Deployment::textSettings()) {
        texts.push_back(settings.*each.member);
    }
    return texts;
}

/// The host of "scheme://host[:port][/path]", or nothing when the text is not of that form.
std::optional<std::string_view> hostOf(std::string_view url)
{
    // A separator at position 0 means an empty scheme and is refused just like a missing one.
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == 0 || schemeEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::string_view host = rest.substr(0, rest.find_first_of(":/?#"));
    // The cast is needed because isspace is undefined for a negative char, which bytes above 127
    // can be.
    if (host.empty() || std::ranges::any_of(host, [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    return host;
}

/// This machine, or a name that the internet keeps for examples and will never resolve to anyone's server.
bool leadsNowhere(std::string_view host)
{
    if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") {
        return true;
    }
    return std::ranges::any_of(std::to_array<std::string_view>({"example.com", "example.net", "example.org"}),
                               [&](std::string_view reserved) {
                                   // The dot in front makes this a match of whole labels:
                                   // "api.example.com" passes, "notexample.com" does not.
                                   return host == reserved || host.ends_with(std::string(".").append(reserved));
                               })
        || host.ends_with(".test") || host.ends_with(".invalid") || host.ends_with(".localhost");
}

// The ending of a setting's name decides which form its value must have: a URL, an email address,
// or else a bare name or id.
TEST_F(DeploymentSettings, TheDefaultsAreWellFormedAndLeadNowhereButHereAndToExamples)
{
    const Deployment defaults;
    for (const Deployment::TextSetting& each : Deployment::textSettings()) {
        const std::string& value = defaults.*each.member;
        SCOPED_TRACE(each.name);
        ASSERT_FALSE(value.empty());
        if (each.name.ends_with("Url")) {
            const std::optional<std::string_view> host = hostOf(value);
            // The assertion has to stop the test here, because the next check dereferences the
            // host.
            ASSERT_TRUE(host.has_value()) << value;
            // The store link names no host of ours: the device's own store answers it.
            EXPECT_TRUE(value.starts_with("market://") || leadsNowhere(*host)) << value;
        } else if (each.name.ends_with("Email")) {
            const std::size_t at = value.find('@');
            ASSERT_NE(at, std::string::npos) << value;
            EXPECT_GT(at, 0U) << value;
            EXPECT_TRUE(leadsNowhere(std::string_view(value).substr(at + 1))) << value;
        } else {
            EXPECT_EQ(value.find_first_of(" /:@"), std::string::npos) << "a name or an id: " << value;
        }
    }
    // What a name is followed by needs the slash before it.
    EXPECT_TRUE(defaults.objectStoreUrl.ends_with("/"));
    EXPECT_TRUE(defaults.pictureUrl.ends_with("/"));
    EXPECT_TRUE(defaults.storePageUrl.ends_with("="));
}

TEST_F(DeploymentSettings, EverySettingCanBeChangedAloneByItsName)
{
    for (const Deployment::TextSetting& each : Deployment::textSettings()) {
        // Without the reset, the change made in the previous round would still be in place and the
        // comparison with one changed text would fail.
        Deployment::reset();
        std::vector<std::string> expected = textsOf(deployment());
        const std::string changed = fmt::format("changed-{}", each.name);
        // The distance from the start of the table is the index of this entry. It works because
        // the loop variable is a reference into the table itself; a copy would have an unrelated
        // address.
        expected[&each - Deployment::textSettings().data()] = changed;

        // Doubled braces are literal ones in a format string, so the text becomes
        // {"serverUrl":"changed-serverUrl"} for that setting. load() returns nothing on success
        // and an error otherwise.
        ASSERT_EQ(deployment().load(fmt::format(R"({{"{}":"{}"}})", each.name, changed)), std::nullopt) << each.name;
        EXPECT_EQ(textsOf(deployment()), expected) << each.name;
        EXPECT_EQ(deployment().appGameType, 0);
    }
    ASSERT_EQ(deployment().load(R"({"appGameType":3})"), std::nullopt);
    EXPECT_EQ(deployment().appGameType, 3);

    std::vector<std::string_view> names;
    for (const Deployment::TextSetting& each : Deployment::textSettings()) {
        names.push_back(each.name);
    }
    // adjacent_find compares neighbours only, so equal names must first be brought together.
    std::ranges::sort(names);
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end()) << "two settings share a name";
}

TEST_F(DeploymentSettings, AFileWithAMistakeChangesNothing)
{
    const std::vector<std::string> before = textsOf(deployment());
    // The mistakes are a text that is not an object, an unknown name, and values of the wrong
    // kind. Where a valid setting comes first, a loader that applied entries as it read them would
    // leave that setting changed.
    for (const char* json : {"[]", R"({"appGameType":3,"typo":"x"})", R"({"appGameType":3,"serverUrl":1})",
                             R"({"appGameType":"3"})", R"({"serverUrl":"ws://other.example.com/","packageName":2})"}) {
        EXPECT_TRUE(deployment().load(json).has_value()) << json;
        // textsOf() does not cover the app type, so this check is what would notice that the 3 had
        // been taken over.
        EXPECT_TRUE(GameConstant::isAppLudo());
        EXPECT_EQ(textsOf(deployment()), before) << json;
    }
}

TEST_F(DeploymentSettings, TheAppTypeChoosesTheNames)
{
    Application::setCurrentLanguage(LanguageType::Spanish);
    EXPECT_EQ(GameConstant::getGameInitialInCaps(), "LUDO");
    EXPECT_EQ(GameConstant::getRoomName(RoomType{6}), "Masters Paradise");
    // The joined text is empty only if both names are, so one check covers the room types 0 and 7,
    // just outside the named ones tried here.
    EXPECT_EQ(GameConstant::getRoomName(RoomType{0}) + GameConstant::getRoomName(RoomType{7}), "");

    ASSERT_EQ(deployment().load(R"({"appGameType":3,"parcheesiBucket":"b","packageName":"p"})"), std::nullopt);
    EXPECT_EQ(GameConstant::getGameInitialInCaps(), "PARCHIS");
    EXPECT_EQ(GameConstant::getRoomName(RoomType{1}), "London");
    EXPECT_EQ(GameConstant::getS3BucketName(), "b");
    EXPECT_EQ(GameConstant::getStorePageLink(), "market://details?id=p");

    // Type 1 gets no lobby path but still has hashtags, so the two are not chosen by the same
    // condition.
    deployment().appGameType = 1;
    EXPECT_EQ(GameConstant::getPathLobbyCSB(), "");
    EXPECT_EQ(GameConstant::getGameHashTags(), "#parchís #zarn");
}

} // namespace
} // namespace tavrun
