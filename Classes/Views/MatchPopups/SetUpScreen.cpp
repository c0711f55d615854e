/*
 * Lays out the match set-up popups and maps their variant buttons to variant numbers, room types
 * and rules sheets. The tables below fix, for each app, which variant stands at which button
 * position, and the static lookups read them without an instance. An instance of VariantButtons
 * must first be attached to its list; from then on it recognises button names and shows the choice
 * through opacity.
 */
#include "Views/MatchPopups/SetUpScreen.h"

#include "Core/Config/GameConstant.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Widgets/Widget.h"

#include <array>
#include <charconv>
#include <span>

namespace tavrun {
namespace {

using engine::Node;

constexpr engine::Color kFeltTop{155, 197, 61};
constexpr engine::Color kFeltBottom{41, 112, 69};

constexpr int kSelectedOpacity = 153;
constexpr int kUnselectedOpacity = 51;
constexpr int kEnabledOpacity = 255;
constexpr int kDisabledOpacity = 100;

struct Variant {
    int number;
    RoomType room;
};

/// By button position, for each app.
constexpr std::array kLudoTable{Variant{1, RoomType::CLASSIC}, Variant{2, RoomType::KRAZZY_CLUB},
                                Variant{3, RoomType::FAST_FAST_FASTER}};
constexpr std::array kParcheesiTable{Variant{4, RoomType::CLASSIC}, Variant{5, RoomType::CUSTOM}};

std::span<const Variant> variantsOfApp()
{
    if (GameConstant::isAppLudo()) {
        return kLudoTable;
    }
    return kParcheesiTable;
}

} // namespace

// The block shrinks only when it and the margin together exceed the screen's height: a 700-unit
// block with margin 100 on a 600-unit screen gets the scale (600 - 100) / 700, about 0.71. Null
// nodes are skipped.
void SetUpScreen::dress(Node* background, Node* topMenu, Node* middleNode, float middleHeight, float margin)
{
    const engine::Size visible = engine::stage().visibleSize();
    if (background != nullptr && background->parent() != nullptr) {
        auto* felt = engine::create<engine::GradientLayer>(kFeltTop, kFeltBottom);
        felt->setSize(visible);
        background->parent()->addChild(felt);
        background->removeFromParent();
    }
    if (topMenu != nullptr) {
        topMenu->setY(visible.height);
    }
    if (middleNode != nullptr) {
        middleNode->setY(visible.height / 2);
        if (middleHeight + margin > visible.height) {
            middleNode->setScale((visible.height - margin) / middleHeight);
        }
    }
}

void VariantButtons::attach(Node* variationList)
{
    list = variationList;
    variants = GameConstant::isAppLudo() ? kLudoVariants : kParcheesiVariants;
}

// Positions count from 1, so position 2 reads index 1: variant 2 in Ludo, variant 5 in Parcheesi.
// Position 3 gives 0 in Parcheesi.
int VariantButtons::variantAt(int position)
{
    const std::span<const Variant> variants = variantsOfApp();
    return position >= 1 && position <= std::ssize(variants) ? variants[static_cast<std::size_t>(position - 1)].number
                                                             : 0;
}

// Both tables are searched whichever app runs. That works because no number occurs in both, which
// a new variant must respect.
RoomType VariantButtons::roomTypeOf(int variant)
{
    for (const std::span<const Variant> app :
         {std::span<const Variant>(kLudoTable), std::span<const Variant>(kParcheesiTable)}) {
        for (const Variant& each : app) {
            if (each.number == variant) {
                return each.room;
            }
        }
    }
    return RoomType::CLASSIC;
}

RulesTab VariantButtons::rulesAt(int position)
{
    // The cast ties the RulesTab values 2 and 3 to those button positions.
    return position == 2 || position == 3 ? static_cast<RulesTab>(position) : RulesTab::Classic;
}

int VariantButtons::positionOf(std::string_view buttonName, std::string_view prefix, std::string_view suffix) const
{
    // The size test demands at least one character between prefix and suffix, and keeps the
    // subtraction below from wrapping round. "var2infoBtn" leaves "2"; "variation2" lacks the
    // suffix "infoBtn" and gives 0.
    if (!buttonName.starts_with(prefix) || !buttonName.ends_with(suffix)
        || buttonName.size() <= prefix.size() + suffix.size()) {
        return 0;
    }
    const std::string_view digits = buttonName.substr(prefix.size(), buttonName.size() - prefix.size() - suffix.size());
    int position = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
    // Trailing characters and overflow give 0, as does any number before attach, while the count
    // is still 0.
    const bool whole = error == std::errc() && end == digits.data() + digits.size();
    return whole && position >= 1 && position <= variants ? position : 0;
}

void VariantButtons::select(int position, bool selected) const
{
    if (list == nullptr) {
        return;
    }
    if (Node* base = list->find("variation" + std::to_string(position) + "/base")) {
        base->setOpacity(selected ? kSelectedOpacity : kUnselectedOpacity);
    }
}

void VariantButtons::unselectAll() const
{
    for (int position = 1; position <= variants; ++position) {
        select(position, false);
    }
}

void VariantButtons::enableNonClassic(bool enabled) const
{
    if (list == nullptr) {
        return;
    }
    for (const std::string_view name : {"variation2", "variation3", "var2infoBtn", "var3infoBtn"}) {
        // A name that the list lacks is skipped.
        if (auto* button = list->child<engine::Widget>(name)) {
            button->setEnabled(enabled);
            button->setOpacity(enabled ? kEnabledOpacity : kDisabledOpacity);
        }
    }
}

} // namespace tavrun
