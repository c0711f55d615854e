#include "Core/Config/ConfigController.h"
#include "Core/Globals.h"
#include "Core/Language/LocalizedString.h"
#include "Core/Names/ConfigNames.h"
#include "Core/Values/JsonController.h"
#include "Engine/Storage/Files.h"
#include "Host/Desktop/Services/Services.h"
#include "Platform/HostEntries.h"

#include <algorithm>
#include <array>

namespace tavrun::desktop {
namespace {

/// A store names its products by what they give. The game's catalogues are told apart by a part of their names.
struct ProductKind {
    std::string_view catalogue;
    std::string_view titleKey;
};

constexpr std::array kProductKinds{
    ProductKind{"coin_store", "HOST_PRODUCT_COINS"},
    ProductKind{"gem_store", "HOST_PRODUCT_GEMS"},
    ProductKind{"xp_booster", "HOST_PRODUCT_BOOSTER"},
};

/// Such as "500 coins", in the game's language; the id itself for a product that no catalogue offers.
std::string productTitle(const std::string& productId)
{
    for (const auto& [catalogueName, catalogue] :
         ConfigController::sharedController()->getConfig(ConfigNames::StoreConfig)) {
        const auto* const kind = std::ranges::find_if(kProductKinds, [&](const ProductKind& each) {
            return catalogueName.find(each.catalogue) != std::string::npos;
        });
        if (kind == kProductKinds.end() || !catalogue.isMap()) {
            continue;
        }
        for (const auto& [option, product] : catalogue.asValueMap()) {
            if (product["id"].asStringView() == productId) {
                return Globals::replaceTokens(
                    LocalizedString::create(kind->titleKey),
                    {{"%AMOUNT%", product["grant"].asString()}, {"%TIME%", product["value"].asString()}});
            }
        }
    }
    return productId;
}

/// A store that charges nothing. Like a real one, it keeps a purchase until the game has finished it, and does not sell
/// that product again meanwhile: the game finishes a purchase by naming only its product.
class TestStore {
public:
    explicit TestStore(Services& services) : host(services) {}

    void offer(const std::string& productId)
    {
        if (!host.connected || !host.storeOpen) {
            host.notices.show(host.storeOpen ? "NO_INTERNET_MSG" : "HOST_CANNOT_SAVE");
            entries::purchaseFailure(productId);
        } else if (const DynamicValue transaction = unfinished().get(productId); !transaction.isNull()) {
            deliver(productId, transaction.asString());
        } else {
            host.dialogs.show({.name = "purchaseDialog",
                               .title = "HOST_TEST_PURCHASE",
                               .message = "HOST_TEST_PURCHASE_MSG",
                               .detail = productTitle(productId),
                               .confirm = {"HOST_CONFIRM", [this, productId] { sell(productId); }},
                               .cancel = {"HOST_CANCEL", [productId] { entries::purchaseFailure(productId); }}});
        }
    }

    void checkQueue()
    {
        gameIsReady = true;
        for (const auto& [productId, transaction] : unfinished()) {
            deliver(productId, transaction.asString());
        }
    }

    static void finish(const std::string& productId)
    {
        if (DynamicValueMap purchases = unfinished(); purchases.erase(productId) != 0) {
            keep(purchases);
        }
    }

private:
    static std::string ledgerPath() { return engine::files().writablePath() + "unfinished_purchases.json"; }

    /// Transaction ids by product.
    static DynamicValueMap unfinished()
    {
        return JsonController::getValueMapFromJson(engine::files().read(ledgerPath()));
    }

    static bool keep(const DynamicValueMap& purchases)
    {
        return engine::files().write(ledgerPath(), JsonController::getJsonStringFromValueMap(purchases));
    }

    void sell(const std::string& productId)
    {
        DynamicValueMap purchases = unfinished();
        const std::string transactionId =
            purchases.try_emplace(productId, "test-" + randomId()).first->second.asString();
        if (keep(purchases)) {
            deliver(productId, transactionId);
        } else {
            host.notices.show("HOST_CANNOT_SAVE");
            entries::purchaseFailure(productId);
        }
    }

    void deliver(const std::string& productId, const std::string& transactionId) const
    {
        if (gameIsReady && host.storeOpen) {
            const DynamicValueMap data{{"productId", productId}, {"orderId", transactionId}, {"test", true}};
            entries::verifyPurchase(productId, transactionId, "unsigned", transactionId,
                                    JsonController::getJsonStringFromValueMap(data));
        }
    }

    Services& host;
    /// Until its first look at the queue, the game has no player to credit.
    bool gameIsReady = false;
};

} // namespace

void serveStore(Services& host)
{
    using HostClasses::kPayment;
    const auto store = std::make_shared<TestStore>(host);
    host.methods.add(kPayment, "purchase", [store](Services::Text productId) { store->offer(productId); });
    host.methods.add(kPayment, "checkQueue", [store] { store->checkQueue(); });
    host.methods.add(kPayment, "finishPurchase", TestStore::finish);
}

} // namespace tavrun::desktop
