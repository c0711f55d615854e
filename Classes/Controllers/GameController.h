#pragma once

#include "Core/Singleton.h"
#include "Engine/Core/Ref.h"

namespace tavrun {

/// Knows whether a board-game match is in progress. In the word game it stands idle.
class GameController final : public engine::RefCounted, public Singleton<GameController> {
public:
    /// A match has been joined, created or resumed, and has not ended.
    [[nodiscard]] bool isPlaying() const { return playing; }
    /// A request to join or create a room awaits its answer.
    [[nodiscard]] bool isJoining() const { return joining; }
    /// A request for the whole state of the match awaits its answer.
    [[nodiscard]] bool isReconnecting() const { return reconnecting; }

private:
    bool joining = false;
    bool reconnecting = false;
    bool playing = false;
};

} // namespace tavrun
