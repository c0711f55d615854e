// The views that load in the word game: its own, and the general popups that it opens.

#include "Views/Kit/ViewLists.h"
#include "Views/Popups/GenericPopup.h"
#include "Views/Popups/PaymentDonePopup.h"
#include "Views/Popups/RateUsPopup.h"
#include "Views/Popups/SettingsPopup.h"
#include "Views/Popups/ShopPopup.h"
#include "Views/Word/BarrelNode.h"
#include "Views/Word/ExtraWordPopup.h"
#include "Views/Word/GamePage.h"
#include "Views/Word/GuidePopup.h"
#include "Views/Word/LetterBox.h"
#include "Views/Word/LevelEndPopup.h"
#include "Views/Word/MagicChest.h"
#include "Views/Word/PuzzleContainer.h"
#include "Views/Word/TreasurePath.h"
#include "Views/Word/WordHudLayer.h"

namespace tavrun {

// The result is a span, which refers to the list without owning it. The list is therefore static:
// a plain local would be gone when the function returns, and the caller would read dead memory.
// Being constexpr, it is built at compile time, and every call answers the same entries.
std::span<const ViewEntry> wordGameViews()
{
    static constexpr auto views = listViews<ExtraWordPopup, GuidePopup, GamePage, PuzzleContainer, BarrelNode,
                                            LetterBox, LevelEndPopup, WordHudLayer, MagicChest, TreasurePath,
                                            SettingsPopup, ShopPopup, GenericPopup, RateUsPopup, PaymentDonePopup>();
    return views;
}

} // namespace tavrun
