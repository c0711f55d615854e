#pragma once

#include "Engine/Events/EventDispatcher.h"
#include "Engine/Widgets/Text.h"
#include "Host/Desktop/Services/DesktopHost.h"
#include "Tests/Support/Game/GameTest.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace tavrun::desktop {

/// The game's bridges, served by the desktop instead of the recording host. No address is really opened.
class DesktopHostTest : public support::GameTest {
protected:
    DesktopHostTest()
    {
        setenv("LC_ALL", "C", 1);
        startHost();
    }

    /// As a new process would, on the same data folder.
    void startHost()
    {
        desktop.emplace([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }

    /// What a text of the host's shows on the next frame, or "" when there is none.
    static std::string shown(std::string_view path)
    {
        runFrames();
        const auto* text = engine::stage().overlay().find<engine::Text>(path);
        return text != nullptr ? text->text() : "";
    }

    static bool isOpen(std::string_view dialog)
    {
        runFrames();
        return engine::stage().overlay().child(dialog) != nullptr;
    }

    static void press(std::string_view path)
    {
        runFrames();
        const engine::Node* button = engine::stage().overlay().find(path);
        ASSERT_NE(button, nullptr) << path;
        tap(button);
        runFrames(3);
    }

    std::vector<std::string> opened;
    std::optional<DesktopHost> desktop;
};

} // namespace tavrun::desktop
