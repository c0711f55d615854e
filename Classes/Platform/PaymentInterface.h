#pragma once

#include "Core/Singleton.h"

#include <string_view>

namespace tavrun {

/// The game's half of in-app billing. It judges no receipt and keeps none: the server credits a purchase, and the host
/// delivers it again until it has been finished.
class PaymentInterface final : public Singleton<PaymentInterface> {
public:
    /// Ends later, in a receipt or a failure.
    void purchase(std::string_view productId) const;
    /// Has the host deliver the receipts of all unfinished purchases again.
    void iterateThroughPendingPurchaseQueue() const;
    /// Forwards a receipt to the server.
    void completePurchase(std::string_view productId, std::string_view transactionId, std::string_view signature,
                          std::string_view purchaseToken, std::string_view purchaseData) const;
    /// The server has answered, so the host may finish the purchase.
    void onPurchaseResult(std::string_view productId) const;
};

} // namespace tavrun
