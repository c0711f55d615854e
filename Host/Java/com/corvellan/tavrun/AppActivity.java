package com.corvellan.tavrun;

/** The entries that belong to no one service. */
public final class AppActivity {
    public static native void nativeInitCrashlytics();

    public static native void publishEventGL(String name, String json);
}
