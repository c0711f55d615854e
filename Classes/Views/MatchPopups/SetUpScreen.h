#pragma once

#include "Models/Match/MatchTypes.h"
#include "Views/MatchPopups/MatchPopupTypes.h"

#include <string_view>

namespace engine {
class Node;
}

namespace tavrun {

/// What the two match set-up popups share: they fill the screen with green felt, keep a strip at its top edge, and
/// centre their middle block, shrunk when the screen is too short for it with `margin` units to spare.
namespace SetUpScreen {

void dress(engine::Node* background, engine::Node* topMenu, engine::Node* middleNode, float middleHeight, float margin);

} // namespace SetUpScreen

/// The rule variants that a set-up popup offers, as buttons "variation1" to "variation" + count in its
/// "variationList", each with a child "base" whose opacity shows the choice, and their info buttons "var" + i +
/// "infoBtn". Ludo has three, Parcheesi two; the first is the classic game.
class VariantButtons {
public:
    static constexpr int kLudoVariants = 3;
    static constexpr int kParcheesiVariants = 2;

    /// Of the app that runs.
    void attach(engine::Node* variationList);
    [[nodiscard]] int count() const { return variants; }

    /// The variant number of a button, 0 for a position that has none.
    [[nodiscard]] static int variantAt(int position);
    /// Classic for a variant number that has no room of its own.
    [[nodiscard]] static RoomType roomTypeOf(int variant);
    /// The rules sheet that an info button opens.
    [[nodiscard]] static RulesTab rulesAt(int position);
    /// The position in the name of a variant or info button ("variation2", "var2infoBtn"), or 0.
    [[nodiscard]] int positionOf(std::string_view buttonName, std::string_view prefix, std::string_view suffix) const;

    void select(int position, bool selected) const;
    void unselectAll() const;
    /// The variants other than the classic one, and their info buttons.
    void enableNonClassic(bool enabled) const;

private:
    engine::Node* list = nullptr;
    int variants = 0;
};

} // namespace tavrun
