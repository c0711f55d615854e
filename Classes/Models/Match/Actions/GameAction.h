#pragma once

#include <string_view>

namespace tavrun {

class Game;

/// Something that has happened in a match and waits for its turn to be shown. It holds what its message said. One that
/// names a seat or a token that does not exist is dropped.
class GameAction {
public:
    virtual ~GameAction() = default;

    /// Changes the current match and tells the views. `moreToCome` says that a backlog waits behind this action.
    void apply(bool moreToCome);

protected:
    /// How far an action got, for the crash report's log.
    enum class Outcome { Completed, CutShort };

private:
    [[nodiscard]] virtual std::string_view name() const = 0;
    virtual Outcome applyTo(Game& game, bool moreToCome) = 0;
};

} // namespace tavrun
