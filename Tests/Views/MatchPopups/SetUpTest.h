#pragma once

#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Views/ViewTest.h"
#include "Views/MatchPopups/AllRulesPopup.h"

namespace tavrun {

/// The popups of Ludo, the app that runs, with no signed-in player unless a test signs one in.
class SetUpTest : public ViewTest {
protected:
    SetUpTest()
    {
        deployment().appGameType = GameConstant::kLudoApp;
        deployment().boardGame = true;
    }

    /// "header|message" of the message popup, or "" when it is not on top.
    static std::string messageBox()
    {
        return popups().isGenericPopupOnTop() ? textOf("headerText") + "|" + textOf("normalContent") : "";
    }

    /// The tab that the rules sheet shows when it is the top popup, or "". The sheet is closed again.
    static std::string rulesOnTop()
    {
        settle();
        const AllRulesPopup* sheet = popups().cached<AllRulesPopup>();
        if (sheet == nullptr || !popups().isTopPopup(sheet)) {
            return "";
        }
        std::string shown;
        for (const auto& tab : sheet->find("tabs")->children()) {
            if (sheet->find(tab->name() + "Content")->isVisible()) {
                shown = tab->name();
            }
        }
        popups().hideTopPopup();
        settle();
        return shown;
    }

    /// Gives the field the keyboard, types over what it held, and takes the keyboard away.
    static void type(std::string_view fieldPath, std::string_view text)
    {
        auto& field = node<engine::TextField>(fieldPath);
        field.attachKeyboard();
        while (!field.text().empty()) {
            field.deleteBackward();
        }
        field.insert(text);
        field.detachKeyboard();
    }
};

} // namespace tavrun

#include "Controllers/UserController.h"
#include "Core/Names/Protocol.h"
#include "Models/Player/User.h"
#include "Network/NetworkController.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/Support/Engine/Folders.h"

namespace tavrun {

/// The same, signed in to the real server, which records what it hears.
class ServedSetUpTest : public SetUpTest {
protected:
    ServedSetUpTest()
    {
        host.answer("DeviceInfoInterface.getUniqueDeviceId", std::string("test-device"));
        host.answer("DeviceInfoInterface.isConnected", true);
        server.setObserver([this](const server::Message& message) { heard.push_back(message); });
    }

    void SetUp() override
    {
        ASSERT_EQ(server.start(), std::nullopt);
        deployment().serverUrl = server.socketUrl();
        ASSERT_TRUE(runUntil([] {
            return NetworkController::sharedController()->isConnected()
                && UserController::sharedController()->getCurrentUser() != nullptr;
        }));
    }

    /// The payloads heard under that type, each with the sequence number it came with.
    [[nodiscard]] std::vector<std::pair<int, DynamicValueMap>> heardOf(std::string_view type)
    {
        runFrames(4);
        std::vector<std::pair<int, DynamicValueMap>> found;
        for (const server::Message& message : heard) {
            if (message.type == type) {
                found.emplace_back(message.sequence, message.payload);
            }
        }
        return found;
    }

    std::vector<server::Message> heard;
    support::TempFolder serverFolder;
    server::LocalServer server{{.dataFolder = serverFolder.path().string()}};
};

} // namespace tavrun
