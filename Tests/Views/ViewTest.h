#pragma once

#include "Controllers/PopupController.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Game/GameTest.h"

#include <gmock/gmock.h>

namespace tavrun {

class User;

/// The popup layer over an empty scene, with the reader of every view registered, also of those that the word game
/// never shows.
class ViewTest : public support::GameTest {
protected:
    ViewTest();
    ~ViewTest() override;

    [[nodiscard]] static PopupController& popups() { return *PopupController::sharedController(); }
    /// A player with 200 coins, without a server.
    static User& signIn();

    /// Lets entrances and exits play out.
    static void settle() { runFor(0.5f); }
    /// The node at that path of the scene, which must exist.
    template <typename T = engine::Node>
    [[nodiscard]] static T& node(std::string_view path)
    {
        T* found = scene().find<T>(path);
        if (found == nullptr) {
            throw std::out_of_range("no such node: " + std::string(path));
        }
        return *found;
    }
    [[nodiscard]] static std::string textOf(std::string_view path);
    /// Taps the node once everything stands still.
    static void press(std::string_view path);
    static void tapBesidePopup();

    /// The first argument of each call of that host method.
    [[nodiscard]] std::vector<std::string> textsSentTo(std::string_view method) const;

    support::LogCapture log;
    /// The names of the sounds that could be heard so far.
    std::vector<std::string> sounds;
};

} // namespace tavrun
