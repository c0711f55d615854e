#pragma once

#include "Views/Kit/ViewReader.h"

#include <span>

namespace tavrun {

/// The word game's views, with the general popups: the only ones whose layouts load in the word game.
[[nodiscard]] std::span<const ViewEntry> wordGameViews();

/// The views of Ludo and Parcheesi, registered only when one of them is the game: an invitation or a friend coming
/// online must not open a board-game popup over the puzzle.
[[nodiscard]] std::span<const ViewEntry> boardGameViews();

} // namespace tavrun
