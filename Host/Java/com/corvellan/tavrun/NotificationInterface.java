package com.corvellan.tavrun;

/** Local notifications. */
public final class NotificationInterface {
    public static void queueLocalNotif(
            int id, int kind, int delay, String title, String message, String firstExtra, String secondExtra) {
        Journal.note(id, kind, delay, title, message, firstExtra, secondExtra);
    }

    public static void removeLocalNotif(int id) {
        Journal.note(id);
    }
}
