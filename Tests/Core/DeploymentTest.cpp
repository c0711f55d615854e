#include "Core/Config/Deployment.h"

#include "Core/Config/GameConstant.h"
#include "Core/Language/Application.h"
#include "Tests/Support/Game/GameTest.h"

namespace tavrun {
namespace {

using DeploymentSettings = support::GameTest;

TEST_F(DeploymentSettings, AFileWithAMistakeChangesNothing)
{
    for (const char* json :
         {"[]", R"({"appGameType":3,"typo":"x"})", R"({"appGameType":3,"serverUrl":1})", R"({"appGameType":"3"})"}) {
        EXPECT_TRUE(deployment().load(json).has_value()) << json;
        EXPECT_TRUE(GameConstant::isAppLudo());
    }
}

TEST_F(DeploymentSettings, TheAppTypeChoosesTheNames)
{
    Application::setCurrentLanguage(LanguageType::Spanish);
    EXPECT_EQ(GameConstant::getGameInitialInCaps(), "LUDO");
    EXPECT_EQ(GameConstant::getRoomName(RoomType{6}), "Masters Paradise");
    EXPECT_EQ(GameConstant::getRoomName(RoomType{0}) + GameConstant::getRoomName(RoomType{7}), "");

    ASSERT_EQ(deployment().load(R"({"appGameType":3,"parcheesiBucket":"b","packageName":"p"})"), std::nullopt);
    EXPECT_EQ(GameConstant::getGameInitialInCaps(), "PARCHIS");
    EXPECT_EQ(GameConstant::getRoomName(RoomType{1}), "London");
    EXPECT_EQ(GameConstant::getS3BucketName(), "b");
    EXPECT_EQ(GameConstant::getStorePageLink(), "market://details?id=p");

    deployment().appGameType = 1;
    EXPECT_EQ(GameConstant::getPathLobbyCSB(), "");
    EXPECT_EQ(GameConstant::getGameHashTags(), "#parchís #zarn");
}

} // namespace
} // namespace tavrun
