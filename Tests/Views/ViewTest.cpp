/*
 * Sets up the scene, the popup layer and a sound recorder for view tests, and gives them helpers
 * to sign in, tap and read texts.
 */
#include "Tests/Views/ViewTest.h"

#include "Controllers/UserController.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Widgets/Text.h"
#include "Network/Packets/UserPackets.h"
#include "Startup/PreLoader.h"
#include "Views/Kit/ViewLists.h"

namespace tavrun {

ViewTest::ViewTest()
{
    PreLoader::getInstance()->init();
    registerViews(boardGameViews());
    scene().addChild(popups().getBaseLayer(), 1);
    engine::audio().setObserver([this](const engine::Audio::Sound& sound) {
        // Sounds played at zero volume are left out, so the list holds what a player could hear.
        if (sound.volume > 0) {
            sounds.push_back(sound.name);
        }
    });
}

ViewTest::~ViewTest()
{
    // The observer holds a pointer to this fixture and would outlive it if it stayed set.
    engine::audio().setObserver({});
}

User& ViewTest::signIn()
{
    UserController* users = UserController::sharedController();
    users->onUserGet(UserGetResponsePkt::createPacket({{"id", "p7"}, {"coins", 200}}));
    return *users->getCurrentUser();
}

std::string ViewTest::textOf(std::string_view path)
{
    return node<engine::Text>(path).text();
}

void ViewTest::press(std::string_view path)
{
    // Waits before looking the node up, so the tap meets it at its resting place.
    settle();
    tap(&node(path));
}

void ViewTest::tapBesidePopup()
{
    settle();
    tapAt({2, 448});
}

std::vector<std::string> ViewTest::textsSentTo(std::string_view method) const
{
    std::vector<std::string> texts;
    for (const auto& arguments : host.callsOf(method)) {
        // Throws if a call has no arguments or its first one is not a string.
        texts.push_back(std::get<std::string>(arguments.at(0)));
    }
    return texts;
}

} // namespace tavrun
