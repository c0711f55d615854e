#pragma once

#include "Engine/Core/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace tavrun::desktop {
class GameRun;
}

namespace tavrun::drive {

class SeatStandIn;

/// What went wrong, if anything.
using Failure = std::optional<std::string>;

/// Plays a launched game as a person would: by what is on screen, with real touches. Game time passes only inside
/// these calls, and whatever is waited for has 30 seconds of it to come about. A node is named as for `screen::find`.
class Player {
public:
    explicit Player(desktop::GameRun& run) : run(run) {}

    /// Has `observer` called at the end of every frame.
    void setFrameObserver(std::function<void()> observer) { frameObserver = std::move(observer); }

    [[nodiscard]] Failure wait(float seconds);
    /// `what` completes "waited in vain for".
    [[nodiscard]] Failure waitFor(std::string_view what, const std::function<bool()>& condition);
    [[nodiscard]] static bool sees(std::string_view node);
    /// The node is on screen, and it or a text below it shows exactly that now.
    [[nodiscard]] static bool sees(std::string_view node, std::string_view text);
    [[nodiscard]] Failure until(std::string_view node);
    [[nodiscard]] Failure gone(std::string_view node);
    /// The node, or a text below it, shows exactly that. A line break counts as a blank.
    [[nodiscard]] Failure expect(std::string_view node, std::string_view text);
    [[nodiscard]] Failure expectSwitch(std::string_view node, bool on);
    [[nodiscard]] Failure expectEnded();

    /// Fails when the touch goes to something in front of the node, rather than to it or to something inside it.
    [[nodiscard]] Failure tap(std::string_view node);
    [[nodiscard]] Failure touch(engine::Vec2 point);
    [[nodiscard]] Failure type(std::string_view field, std::string_view text);
    [[nodiscard]] Failure back();

    /// From the splash to a level that is ready to play: as a guest, unless the game logs in by itself.
    [[nodiscard]] Failure logIn();

    /// Whether a level is being played and no popup is in the way.
    [[nodiscard]] static bool canSwipe();
    /// These wait until that is so.
    [[nodiscard]] Failure swipe(std::string_view word);
    [[nodiscard]] Failure hold(std::string_view word);
    [[nodiscard]] Failure release();
    [[nodiscard]] Failure solve();
    [[nodiscard]] Failure swipeExtraWords(int count);

    [[nodiscard]] Failure shot(const std::string& file);
    [[nodiscard]] Failure setNetwork(bool on);
    [[nodiscard]] Failure chooseLanguage(std::string_view initial);

    /// These need the local server. The fields are "coins", "level", "extras" and "jars"; a level takes its puzzle with
    /// it.
    [[nodiscard]] Failure changeRecord(std::string_view field, int value);
    [[nodiscard]] Failure expectRecord(std::string_view field, int value);
    [[nodiscard]] Failure expectSynced();

    /// A match on this device, started as its set-up would start it: "ludo" or "parcheesi", with "MODE ROOM PLAYERS",
    /// the mode "local" or "computer" (or its number), the room type's number and the number of seats.
    [[nodiscard]] Failure startMatch(std::string_view game, std::string_view setup);
    /// What a person at this device does in a match, through real touches on the board. These wait until the match
    /// asks for it.
    [[nodiscard]] Failure roll();
    [[nodiscard]] Failure tapToken(int token);
    [[nodiscard]] Failure chooseNumber(int number);
    /// Whatever the match asks of this device next: the dice, the first token on offer that a finger reaches, or the
    /// first number of the chooser.
    [[nodiscard]] Failure playTurn();
    /// Plays turns until the match is over.
    [[nodiscard]] Failure finishMatch();
    /// Runs until the seat's panel stands in that corner of the board, "bottom-left", "bottom-right", "top-left" or
    /// "top-right", is laid out for it, and has the seat's own yard in the same corner.
    [[nodiscard]] Failure expectSeat(int seat, std::string_view corner);
    /// Runs until the seat panel's turn clock is "running" (its ring drains), "frozen" (it holds its time, ring shown)
    /// or "stopped" (no ring). A frozen clock must then hold the same time until it runs again, and go on from it.
    [[nodiscard]] Failure expectTimer(int seat, std::string_view state);
    /// Plays turns until the node is on screen, showing the text unless that is empty, at any frame on the way: a
    /// notice that the board shows for a while is caught even when the other seats play in between.
    [[nodiscard]] Failure playUntil(std::string_view node, std::string_view text);

private:
    void runFrame();
    /// Whether a match has begun, by the step `match` or through the set-up on screen; the stand-in comes with it.
    [[nodiscard]] bool inMatch();
    /// Touches the node's centre and lifts the finger, if the touch reaches it or something inside it.
    [[nodiscard]] Failure touchNode(const engine::Node& node);
    /// Drags the list that hides the node, as a person would before touching it, until the node is in its window.
    [[nodiscard]] Failure scrollIntoView(const engine::Node& node);
    [[nodiscard]] Failure waitForWheel();

    desktop::GameRun& run;
    std::function<void()> frameObserver;
    std::shared_ptr<SeatStandIn> seats;
    bool ended = false;
};

} // namespace tavrun::drive
