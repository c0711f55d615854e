package com.corvellan.tavrun;

/** Rewarded videos. */
public final class AdsInterface {
    public static boolean isAdAvailable() {
        Journal.note();
        return true;
    }

    public static void playAd(String placement) {
        Journal.note(placement);
    }

    public static native void nativeOnWatchResult(String outcome);
}
