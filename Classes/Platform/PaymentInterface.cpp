/*
 * Carries a purchase between the host and the server. It begins in purchase, comes back as a
 * receipt to completePurchase, and ends in onPurchaseResult once the server has answered. No state
 * is kept between these steps, so their order rests with the callers.
 */
#include "Platform/PaymentInterface.h"

#include "Controllers/AnalyticsController.h"
#include "Engine/Host/HostCall.h"
#include "Network/NetworkController.h"
#include "Platform/HostClasses.h"

namespace tavrun {

using engine::tellHost;
using HostClasses::kPayment;

void PaymentInterface::purchase(std::string_view productId) const
{
    tellHost(kPayment, "purchase", productId);
}

void PaymentInterface::iterateThroughPendingPurchaseQueue() const
{
    tellHost(kPayment, "checkQueue");
}

void PaymentInterface::completePurchase(std::string_view productId, std::string_view transactionId,
                                        std::string_view signature, std::string_view purchaseToken,
                                        std::string_view purchaseData) const
{
    // This is counted before the connection is looked up, so a receipt that cannot be sent is
    // counted too, and counted again when it is delivered anew.
    AnalyticsController::sharedController()->count("shop", 1, "gplayfinish", transactionId, productId);

    // Asking for the connection would open it, and join before the player has logged in. The receipt will come again.
    if (NetworkController* network = NetworkController::existing()) {
        network->send(ROUTE_HEADER::USER, USER_URI::PURCHASE_RECEIPT,
                      {{"pkgId", productId},
                       {"txnId", transactionId},
                       {"signature", signature},
                       {"token", purchaseToken},
                       {"dataString", purchaseData}});
    }
}

void PaymentInterface::onPurchaseResult(std::string_view productId) const
{
    tellHost(kPayment, "finishPurchase", productId);
}

} // namespace tavrun
