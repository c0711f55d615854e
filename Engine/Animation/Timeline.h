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
    std::optional<float> advance(const ActionRun& run, float seconds) override;

private:
    struct BoundTrack;

    void seek(int animation);
    void applyPose();

    std::shared_ptr<const TimelineScript> script;
    std::vector<BoundTrack> tracks;
    /// The node that the timeline was last run on, while that lives.
    std::weak_ptr<Node*> root;
    std::map<std::string, std::function<void()>, std::less<>> endCallbacks;
    /// The index of the current animation; -1 is frame 0.
    int current = -1;
    float time = 0;
    bool playing = false;
    bool looping = false;
};

} // namespace engine
