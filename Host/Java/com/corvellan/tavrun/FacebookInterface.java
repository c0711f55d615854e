package com.corvellan.tavrun;

/** The social network. */
public final class FacebookInterface {
    public static void login(boolean automatic) {
        Journal.note(automatic);
    }

    public static void logOut() {
        Journal.note();
    }

    public static boolean hasGivenFriendsPermission() {
        Journal.note();
        return true;
    }

    public static void logFbEvent(String name, String parametersJson) {
        Journal.note(name, parametersJson);
    }

    public static void sendGameRequest(
            String title, String message, String recipients, String data, int recipientKind, int requestKind) {
        Journal.note(title, message, recipients, data, recipientKind, requestKind);
    }

    public static void shareFacebookPost(String picturePath, String message, boolean rewarded) {
        Journal.note(picturePath, message, rewarded);
    }

    public static native void nativeGameRequestSuccess(int recipientKind, int requestKind, String recipients);
}
