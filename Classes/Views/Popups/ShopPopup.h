#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"
#include "Views/Popups/ShopType.h"

#include <map>

namespace tavrun {

/// The store: the four packs of one catalogue. It only starts a purchase, and shows its button busy until it hears
/// that the purchase is over or the rows are filled again.
class ShopPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"ShopPopup", "shopPopup.csb", "Classes/Views/Popups/ShopPopup"};
    [[nodiscard]] static ShopPopup* createFromCSB() { return loadView<ShopPopup>(); }

    /// The catalogue's key in the store configuration, for the player's variant of the store.
    [[nodiscard]] static std::string getShopKey(ShopType type);
    /// The XP booster with that product id, or an empty map.
    [[nodiscard]] static DynamicValueMap getConfigForPkgId(std::string_view productId);

    void initChildren() override;
    void initialize(ShopType type, std::string_view /*title*/) { prepareMainStore(type); }
    void hide() override { playExit(getPopupScale()); }

    /// A pack that the catalogue lacks hides its row.
    void prepareMainStore(ShopType type);
    static void showProperItem(engine::Node* row, ShopType type);
    /// These two are for a layout with a view of its own for boosters, "xpStore", or with a "tabBar".
    void prepareXpStore();
    void setTab(ShopType type);

    void activateBuyButtonByPackage(std::string_view productId);
    void activateBuyButtonBySku(int seq) { iterateAndEnableSkuBuy(seq); }

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    using RowLabeller = std::function<void(engine::Node* row, const DynamicValue& pack)>;

    void fillRows(engine::Node* parent, std::string_view prefix, ShopType type, const RowLabeller& label);
    void buy(engine::Widget& button);
    void iterateAndEnableSkuBuy(int seq);
    static void makeBtnActive(engine::Node* parent, int seq, std::string_view prefix, int count);

    /// The product id of every pack shown so far, by the number that its button carries as a tag.
    std::map<int, std::string> skuBySeq;
    engine::Node* mainStore = nullptr;
};

using ShopPopupReader = ViewReader<ShopPopup>;

} // namespace tavrun
