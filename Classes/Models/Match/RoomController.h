#pragma once

namespace tavrun {

class GameConfig;

/// What the rest of the game asks of the controller that runs the turns of Ludo or of Parcheesi.
class RoomController {
public:
    virtual ~RoomController() = default;

    /// The match's page has been opened.
    virtual void onBoardReady(const GameConfig& config) = 0;
    /// The match is about to be destroyed.
    virtual void onGameOver() = 0;
};

} // namespace tavrun
