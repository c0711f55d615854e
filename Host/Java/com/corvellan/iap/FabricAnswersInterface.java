package com.corvellan.iap;

import com.corvellan.tavrun.Journal;

/** The vendor's event log. */
public final class FabricAnswersInterface {
    public static void logEvent(String name, String key, int value) {
        Journal.note(name, key, value);
    }
}
