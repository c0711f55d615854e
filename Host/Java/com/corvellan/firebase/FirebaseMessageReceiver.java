package com.corvellan.firebase;

/** Push messages. */
public final class FirebaseMessageReceiver {
    public static native void nativeOnGameInvite(
            String roomId, String senderName, String senderSocialId, int roomType, int roomMode, int gameMode, long stake);
}
