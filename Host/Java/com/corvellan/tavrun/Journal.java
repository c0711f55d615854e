package com.corvellan.tavrun;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The classes of this host have the names and signatures that a phone's must have, but no services behind them: they
 * note here what they were asked, and give fixed answers.
 */
public final class Journal {
    private static final List<String> lines = new ArrayList<>();

    /** Makes the next call into the host throw, as a failing service would. */
    public static boolean failNextCall;

    /** Notes the calling method, as in "AdsInterface.playAd[coin]". */
    public static void note(Object... arguments) {
        if (failNextCall) {
            failNextCall = false;
            throw new IllegalStateException("the service has failed");
        }
        StackTraceElement caller = new Throwable().getStackTrace()[1];
        String className = caller.getClassName().substring(caller.getClassName().lastIndexOf('.') + 1);
        lines.add(className + "." + caller.getMethodName() + Arrays.toString(arguments));
    }

    /** The lines since the last time, oldest first. */
    public static List<String> take() {
        List<String> taken = List.copyOf(lines);
        lines.clear();
        return taken;
    }
}
