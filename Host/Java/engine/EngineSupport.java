package engine;

import com.corvellan.tavrun.Journal;

/** What the engine itself needs of its host. */
public final class EngineSupport {
    public static boolean openAddress(String address) {
        Journal.note(address);
        return true;
    }

    public static String getCurrentLanguage() {
        Journal.note();
        return "in";
    }

    public static void vibrate(int milliseconds) {
        Journal.note(milliseconds);
    }
}
