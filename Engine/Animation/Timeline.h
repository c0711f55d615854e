#pragma once

#include "Engine/Animation/Action.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
struct TimelineScript;

enum class Playback { Once, Loop };

/// The named animations of a layout, laid end to end. Run it on a node, which binds its tracks to the nodes below that
/// one, and then `play` them. It never ends by itself; like any action it stops with `stopAllActions`, and can be run
/// again.
///
/// It may run on several nodes at once: each has its tracks bound below itself, and all show the one pose, which moves
/// on once a frame. Stopping it on one node leaves the others playing; running it again on that node binds nothing
/// anew, so the layout's own pose stays what it was at the first binding.
class Timeline final : public Action {
public:
    explicit Timeline(std::shared_ptr<const TimelineScript> script);
    ~Timeline() override;

    /// Shows the animation's first pose at once and plays on from there. An unknown name gives one log line.
    void play(std::string_view animation, Playback playback = Playback::Once);
    /// Goes to frame 0, the pose that the layout describes, and waits there.
    void rewind();
    void pause() { playing = false; }

    [[nodiscard]] bool has(std::string_view animation) const;
    /// The name of the animation that is playing, or "".
    [[nodiscard]] std::string_view playingAnimation() const;

    /// Called each time the animation reaches its end. It may play another.
    void onEnd(std::string_view animation, std::function<void()> callback);

    void start(Node& node) override;
    Leftover advance(const ActionRun& run, float seconds) override;
    void stop(const Node& node) override;

private:
    struct BoundTrack;
    struct Target;

    void seek(int animation);
    void applyPose(bool runningOnly);

    std::shared_ptr<const TimelineScript> script;
    /// In the order in which the timeline was first run on them.
    std::vector<Target> targets;
    std::map<std::string, std::function<void()>, std::less<>> endCallbacks;
    /// The runner's pass in which the timeline last moved on.
    unsigned lastPass = 0;
    /// The index of the current animation; -1 is frame 0.
    int current = -1;
    float time = 0;
    bool playing = false;
    bool looping = false;
};

} // namespace engine
