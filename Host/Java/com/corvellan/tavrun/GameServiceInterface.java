package com.corvellan.tavrun;

/** Achievements, leaderboards and the gift inbox. */
public final class GameServiceInterface {
    public static boolean isLoggedIn() {
        Journal.note();
        return false;
    }

    public static void login(boolean askedByPlayer) {
        Journal.note(askedByPlayer);
    }

    public static void logout() {
        Journal.note();
    }

    public static void unlockAchievement(String id) {
        Journal.note(id);
    }

    public static void incrementAchievement(String id) {
        Journal.note(id);
    }

    public static void submitLeaderboardScore(String id, int score) {
        Journal.note(id, score);
    }

    public static int getGiftInboxCount() {
        Journal.note();
        return 3;
    }

    public static void showGPlayAchievements() {
        Journal.note();
    }

    public static void showLeaderboard() {
        Journal.note();
    }

    public static void showGiftInbox() {
        Journal.note();
    }

    public static void showGiftSender(String senderName, String senderId) {
        Journal.note(senderName, senderId);
    }

    public static native void nativeGPlayLoginSuccess(boolean signedIn);

    public static native void nativeGPlayLogoutSuccess();

    public static native void nativeGplayGiftCountChanged(int count);

    public static native void nativeGplayRedeemGift(String senderName, String senderId);

    public static native void nativeGplayNewGiftReceived();

    public static native void nativeGPlayCallback(String message);
}
