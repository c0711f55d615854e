package com.corvellan.iap;

import com.corvellan.tavrun.Journal;

/** The store. */
public final class PaymentInterface {
    public static void purchase(String productId) {
        Journal.note(productId);
    }

    public static void checkQueue() {
        Journal.note();
    }

    public static void finishPurchase(String productId) {
        Journal.note(productId);
    }

    public static native void nativeVerifyPurchase(
            String productId, String transactionId, String signature, String token, String data);

    public static native void nativePurchaseFailure(String productId);

    public static native void nativePurchaseSuccess();
}
