package com.corvellan.tavrun;

/** Mail and sharing. */
public final class InviteInterface {
    public static void initiateEmail(String subject, String body, String recipient) {
        Journal.note(subject, body, recipient);
    }

    public static void shareScreenshot(String picturePath, String message) {
        Journal.note(picturePath, message);
    }

    public static void shareWhatsApp(String message, String title) {
        Journal.note(message, title);
    }

    public static void shareViaOthers(String message, String title) {
        Journal.note(message, title);
    }

    public static void shareViaBranch(String message, String title, String playerId, String invitationJson) {
        Journal.note(message, title, playerId, invitationJson);
    }
}
