#pragma once

#include "Engine/Widgets/ListView.h"

namespace tavrun {

/// A row of rooms to choose from: the room nearest the middle grows as it comes to rest there and its neighbours
/// shrink; a slow release snaps the nearest room to the middle, and a fling jumps a room for every 900 units a second.
/// A page builds it from a list view of its layout, whose children "room1", "room2" and so on are the rooms.
class RoomScrollView final : public engine::ListView {
public:
    RoomScrollView();

    /// Takes the template's place, position and rooms, up to the first number that is missing, and removes the
    /// template. The caller adds the carousel where the template was.
    void initChildren(engine::ListView& layoutTemplate);
    void setMaxMinScale(float largest, float smallest);
    /// Rescales the rooms, unless the row has not moved since the last time.
    void scaleItems();
    /// Where a release at that speed leaves the row: the room that it comes to.
    [[nodiscard]] int targetForFling(engine::Vec2 velocity) const;
    [[nodiscard]] int getCurrentIndex() const { return currentIndex; }

    void onEnter() override;
    void onExit() override;

protected:
    void onPress(const engine::Touch& touch) override;
    void onDrag(const engine::Touch& touch) override;
    void onRelease(const engine::Touch& touch) override;
    void onContainerMoved() override;
    void drawWithChildren(engine::Renderer& renderer, const engine::DrawState& state) override;

private:
    /// Below this speed, in units a second, a release only snaps.
    static constexpr float kFlingSpeed = 100;
    /// Each this many units a second of a fling move it one room on.
    static constexpr float kSpeedPerRoom = 900;

    engine::Size viewSize;
    int currentIndex = -1;
    bool pressed = false;
    engine::Vec2 lastContainerPosition{-99999, 999999};
    float maxScale = 1.2f;
    float minScale = 0.85f;
};

} // namespace tavrun
