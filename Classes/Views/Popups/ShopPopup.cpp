/*
 * Fills the store's rows from the configuration and starts purchases. Each filled row leaves its
 * pack's "seq" number as the button's tag, and the product id under that number in skuBySeq; a
 * press goes from tag to product id and on to PaymentInterface. The way back runs in reverse: a
 * product id gives the number, and the buttons with that tag stop being busy. Rows must be filled
 * before either way can work.
 */
#include "Views/Popups/ShopPopup.h"

#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Core/DeviceController.h"
#include "Core/Names/Buttons.h"
#include "Core/Names/ConfigNames.h"
#include "Platform/PaymentInterface.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Popups/SupportMail.h"

#include <fmt/core.h>

namespace tavrun {
namespace {

using engine::Node;
using engine::Widget;

constexpr auto kBuyButton = "buyBtn";
constexpr auto kPackPrefix = "option";
constexpr auto kBoosterRowPrefix = "boost";
constexpr int kPacksPerCatalogue = 4;
// More rows than fillRows fills; numbers without a row in the layout are skipped.
constexpr int kMostMainRows = 6;
constexpr float kBusyScale = 0.9f;
constexpr int kChosenTabOpacity = 51;
constexpr int kOtherTabOpacity = 180;

struct Catalogue {
    ShopType type;
    std::string_view kind;
    std::string_view tab;
};

constexpr std::array kCatalogues{
    Catalogue{ShopType::Coins, "coin_store", "tab1"},
    Catalogue{ShopType::Gems, "gem_store", "tab2"},
    Catalogue{ShopType::XpBoosters, "xp_booster", "tab3"},
};

// An unlisted type gets the kind "_store" and an empty tab name, so callers need no check of their
// own.
Catalogue catalogueOf(ShopType type)
{
    for (const Catalogue& catalogue : kCatalogues) {
        if (catalogue.type == type) {
            return catalogue;
        }
    }
    return {type, "_store", ""};
}

const DynamicValue& packsOf(ShopType type)
{
    return ConfigController::sharedController()->getValueForKeyInConfig(ShopPopup::getShopKey(type),
                                                                        ConfigNames::StoreConfig);
}

Node* rowOf(const Node* parent, std::string_view prefix, int number)
{
    return parent != nullptr ? parent->child(fmt::format("{}{}", prefix, number)) : nullptr;
}

// A busy button shrinks to 0.9 and shows the spinner that shares its parent. The spinner's old
// actions are stopped first, so repeated calls do not pile up spins.
void setBusy(Widget& buyButton, bool busy)
{
    ViewUtils::setButtonState(&buyButton, !busy);
    buyButton.setScale(busy ? kBusyScale : 1);
    if (Node* spinner = buyButton.parent()->child("spinner")) {
        spinner->setVisible(busy);
        spinner->stopAllActions();
        if (busy) {
            ViewUtils::spinMe(spinner);
        }
    }
}

} // namespace

// For a player with variant 2, the gem catalogue's key is the store prefix followed by
// "gem_store_2"; without a player the variant is 0.
std::string ShopPopup::getShopKey(ShopType type)
{
    const User* user = UserController::sharedController()->getCurrentUser();
    const int variant = user != nullptr ? user->getShopVariant() : 0;
    return fmt::format("{}{}_{}", GameConstant::getStorePrefix(), catalogueOf(type).kind, variant);
}

DynamicValueMap ShopPopup::getConfigForPkgId(std::string_view productId)
{
    for (const auto& [name, pack] : packsOf(ShopType::XpBoosters).asValueMap()) {
        if (!pack["id"].isNull() && pack["id"].asString() == productId) {
            return pack.asValueMap();
        }
    }
    return {};
}

bool ShopPopup::onLocateMemberCallback(std::string_view name, Node* node)
{
    return MemberBinding{kView, name, node}.bind("mainStore", mainStore);
}

void ShopPopup::initChildren()
{
    responsiveUI();
    ViewUtils::focusWidget(this);
}

// The amount comes from the pack's "grant" and goes to the row's node "curr". The pack's own
// "curr" is something else: fillRows puts it after the cost on the button.
void ShopPopup::prepareMainStore(ShopType type)
{
    fillRows(mainStore, kPackPrefix, type, [type](Node* row, const DynamicValue& pack) {
        const std::string amount = DeviceController::sharedController()->formatNumber(pack["grant"].asLong(), false);
        ViewUtils::findAndSetText(row, "curr", amount);
        showProperItem(row, type);
    });
}

// Row "boost2" takes pack "option2": the prefix belongs to the rows, not to the packs. A "cross"
// of 3 reads "x 3".
void ShopPopup::prepareXpStore()
{
    fillRows(find("xpStore"), kBoosterRowPrefix, ShopType::XpBoosters, [](Node* row, const DynamicValue& pack) {
        ViewUtils::findAndSetText(row, "curr", "x " + pack["cross"].asString());
        ViewUtils::findAndSetText(row, "time", pack["value"].asString());
    });
}

// A row without a buy button is left untouched. One whose pack is missing is hidden, but its
// button keeps the tag of the last pack. A filled row ends up not busy, even if a purchase started
// from it is still running.
void ShopPopup::fillRows(Node* parent, std::string_view prefix, ShopType type, const RowLabeller& label)
{
    const DynamicValue& packs = packsOf(type);
    for (int number = 1; number <= kPacksPerCatalogue; ++number) {
        Node* row = rowOf(parent, prefix, number);
        Widget* button = row != nullptr ? row->child<Widget>(kBuyButton) : nullptr;
        if (button == nullptr) {
            continue;
        }
        const DynamicValue& pack = packs[fmt::format("{}{}", kPackPrefix, number)];
        row->setVisible(pack.isMap());
        if (pack.isMap()) {
            label(row, pack);
            ViewUtils::findAndSetText(button, "text", pack["cost"].asString() + " " + pack["curr"].asString());
            button->setTag(pack["seq"].asInt());
            // Entries of earlier catalogues stay, so a product id can still be matched after a
            // change of tab; a pack with the same number replaces the older one.
            skuBySeq[button->tag()] = pack["id"].asString();
            setBusy(*button, false);
        }
    }
}

void ShopPopup::showProperItem(Node* row, ShopType type)
{
    if (Node* coins = row->child("coinItem")) {
        coins->setVisible(type == ShopType::Coins);
    }
    if (Node* gems = row->child("gemItem")) {
        gems->setVisible(type != ShopType::Coins);
    }
}

// The chosen tab is disabled so that it cannot be pressed again, and its base gets the lower
// opacity, 51 against 180.
void ShopPopup::setTab(ShopType type)
{
    const Node* tabBar = find("tabBar");
    if (tabBar == nullptr) {
        return;
    }
    for (const engine::Ref<Node>& tab : tabBar->children()) {
        const bool isChosen = tab->name() == catalogueOf(type).tab;
        if (Node* base = tab->child("base")) {
            base->setOpacity(isChosen ? kChosenTabOpacity : kOtherTabOpacity);
        }
        if (auto* button = dynamic_cast<Widget*>(tab.get())) {
            button->setEnabled(!isChosen);
        }
    }
}

void ShopPopup::onButtonClicked(Widget* button, CustomButtonEvent /*event*/)
{
    const std::string& name = button->name();
    if (name == kBuyButton) {
        buy(*button);
    } else if (name == Buttons::CLOSE_POPUP_BTN) {
        close();
    } else if (name == "contactUsBtn") {
        writeToSupport(GameConstant::getGameName() + " Payment Help",
                       "How can we help you ? <br> Write here ... <br>  ");
    }
    for (const Catalogue& catalogue : kCatalogues) {
        if (name == catalogue.tab) {
            prepareMainStore(catalogue.type);
        }
    }
}

void ShopPopup::buy(Widget& button)
{
    if (const auto sku = skuBySeq.find(button.tag()); sku != skuBySeq.end()) {
        setBusy(button, true);
        PaymentInterface::getInstance()->purchase(sku->second);
    }
}

// Entries are tried in rising order of number, and only the first with this product id counts. An
// unknown id changes nothing.
void ShopPopup::activateBuyButtonByPackage(std::string_view productId)
{
    for (const auto& [seq, sku] : skuBySeq) {
        if (sku == productId) {
            activateBuyButtonBySku(seq);
            return;
        }
    }
}

// Searches both views, as the number does not say which one holds the button.
void ShopPopup::iterateAndEnableSkuBuy(int seq)
{
    makeBtnActive(mainStore, seq, kPackPrefix, kMostMainRows);
    makeBtnActive(find("xpStore"), seq, kBoosterRowPrefix, kPacksPerCatalogue);
}

void ShopPopup::makeBtnActive(Node* parent, int seq, std::string_view prefix, int count)
{
    for (int number = 1; number <= count; ++number) {
        const Node* row = rowOf(parent, prefix, number);
        Widget* button = row != nullptr ? row->child<Widget>(kBuyButton) : nullptr;
        if (button != nullptr && button->tag() == seq) {
            setBusy(*button, false);
        }
    }
}

} // namespace tavrun
