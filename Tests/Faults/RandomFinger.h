#pragma once

#include "Engine/Events/EventDispatcher.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Runtime/Stage.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tavrun::faults {

/// A player without a plan: where its finger comes down, and how it lets go. Every choice comes from the seed, which
/// is the test's parameter; the kind of play says what a frame and a button are.
class RandomFinger : public support::WholeGameTest, public testing::WithParamInterface<int> {
protected:
    using WholeGameTest::WholeGameTest;

    virtual void runFrames(int count) = 0;
    virtual engine::Vec2 anyButton() = 0;
    /// Of the 40 ways to let go, those that press the back key before.
    [[nodiscard]] virtual bool pressesBackOn(int lot) const { return lot == 0; }

    void note(std::string_view what)
    {
        ++reached[std::string(what)];
        trail.push_back(fmt::format("{} {}", frames, what));
    }

    /// The standard distributions differ between libraries, and a seed must not.
    int below(std::size_t limit) { return static_cast<int>(random() % limit); }

    engine::Vec2 anywhere()
    {
        const engine::Size size = engine::stage().visibleSize();
        return {static_cast<float>(below(std::lround(size.width))),
                static_cast<float>(below(std::lround(size.height)))};
    }

    /// A point of the widget that a finger can touch: on the screen, and with nothing in front that takes the touch
    /// first. The centre where it will do, else one of a grid over the widget; none for a widget out of reach.
    std::optional<engine::Vec2> reachablePoint(const engine::Node& widget)
    {
        constexpr int kGrid = 5;
        const engine::Rect screen{{}, engine::stage().visibleSize()};
        const auto isReachable = [&](engine::Vec2 point) {
            return screen.contains(point) && engine::touches().wouldReach(widget, point);
        };
        const engine::Size size = widget.size();
        if (const engine::Vec2 centre = widget.toWorld(size.center()); isReachable(centre)) {
            return centre;
        }
        std::vector<engine::Vec2> reachable;
        for (int row = 0; row < kGrid; ++row) {
            for (int column = 0; column < kGrid; ++column) {
                const engine::Vec2 point = widget.toWorld({size.width * (static_cast<float>(column) + 0.5f) / kGrid,
                                                           size.height * (static_cast<float>(row) + 0.5f) / kGrid});
                if (isReachable(point)) {
                    reachable.push_back(point);
                }
            }
        }
        if (reachable.empty()) {
            return std::nullopt;
        }
        return reachable[below(reachable.size())];
    }

    /// Where to touch one of the widgets, chosen by the seed among those that a finger can reach.
    template <typename Widget>
    std::optional<engine::Vec2> pointOnOneOf(std::vector<Widget*> widgets)
    {
        while (!widgets.empty()) {
            const auto chosen = widgets.begin() + below(widgets.size());
            if (const std::optional<engine::Vec2> point = reachablePoint(**chosen)) {
                return point;
            }
            ++reached["widgets out of reach"];
            widgets.erase(chosen);
        }
        return std::nullopt;
    }

    /// Now and then the finger rests while the game goes on, the back key comes between, or the window goes away.
    void lift()
    {
        const int lot = below(40);
        runFrames(lot < 3 ? below(90) : below(3));
        if (pressesBackOn(lot)) {
            pressBack();
        }
        if (const engine::Node* button = engine::touches().swallower(); button != nullptr && !button->name().empty()) {
            note(button->name());
        }
        lot == 4 ? engine::touches().cancel() : engine::touches().release();
    }

    void tap(engine::Vec2 point)
    {
        engine::touches().press(point);
        lift();
    }
    void tapButton() { tap(anyButton()); }
    void tapAnywhere() { tap(anywhere()); }

    void tapButtonTwice()
    {
        const engine::Vec2 point = anyButton();
        tap(point);
        runFrames(below(12));
        tap(point);
    }

    void pressBack() { engine::stage().releaseKey(engine::Key::Back); }
    void pause() { runFrames(below(30)); }

    int frames = 0;
    std::map<std::string, int, std::less<>> reached;
    /// What was done and seen, oldest first.
    std::vector<std::string> trail;
    std::mt19937 random{static_cast<unsigned>(GetParam())};
};

} // namespace tavrun::faults
