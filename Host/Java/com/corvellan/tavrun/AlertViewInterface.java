package com.corvellan.tavrun;

/** The host's own dialogs. */
public final class AlertViewInterface {
    public static void showDialog(String tag, String title, String message, String positive, String negative) {
        Journal.note(tag, title, message, positive, negative);
    }

    public static void showNetworkError() {
        Journal.note();
    }

    public static void hideNetworkError() {
        Journal.note();
    }

    public static void vibrate(int milliseconds) {
        Journal.note(milliseconds);
    }

    public static native void nativeOnPositiveButtonPressed(String tag);

    public static native void nativeOnNegativeButtonPressed(String tag);

    public static native void nativeOnNeurtalButtonPressed(String tag);

    public static native void stateReload();
}
