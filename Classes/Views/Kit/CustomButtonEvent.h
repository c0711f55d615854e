#pragma once

namespace tavrun {

/// What happened to a button. An ordinary one reports only clicks; a two-sided switch reports the side that it leaves.
enum class CustomButtonEvent { Click = 0, FirstSide = 1, SecondSide = 2 };

} // namespace tavrun
