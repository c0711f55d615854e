package com.corvellan.firebase;

import com.corvellan.tavrun.Journal;

/** The push token. */
public final class FirebaseService {
    public static void logOut() {
        Journal.note();
    }

    public static native void nativeOnTokenRefresh(String token);
}
