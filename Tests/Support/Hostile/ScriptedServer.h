#pragma once

#include "Tests/Support/Hostile/Script.h"

#include <functional>

namespace tavrun::server {
class LocalServer;
}

namespace support {

class BoardDriver;

/// Makes the real server say to a signed-in game whatever a script says, over their socket. Game time passes after each
/// step. Besides envelopes and "raw" frames, it knows what the player may do meanwhile:
///
///     match {"GT":1,"PP":4,"RT":1,"RM":0}   asks for an online match, unless one is running
///     board                                 the match comes on screen, and the player's seat is played from then on
///     timeup, quit                          the turn's time runs out; the player leaves the match
///     friends                               the host announces the friends "a" and "b"
///     tap NODE, wait
class ScriptedServer {
public:
    ScriptedServer(tavrun::server::LocalServer& server, BoardDriver& board);
    /// Without a server: each envelope goes to `deliver` as its text, and a "raw" frame means nothing.
    ScriptedServer(std::function<void(std::string_view envelope)> deliver, BoardDriver& board);

    void play(const script::Step& step);
    /// Leaves the match, if one is running. That must always be possible.
    static void leaveMatch();

private:
    void actInMatch(std::string_view word);

    tavrun::server::LocalServer* server;
    std::function<void(std::string_view)> deliver;
    BoardDriver& board;
};

} // namespace support
