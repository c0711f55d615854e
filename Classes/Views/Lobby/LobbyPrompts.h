#pragma once

namespace tavrun::LobbyPrompts {

/// A local match on this device: the saved one, after asking whether to resume it, or a new one set up.
void playLocalMatch();

/// The question before the app ends, which the back key asks on the loading screen and in the lobby.
void askToLeave();

} // namespace tavrun::LobbyPrompts
