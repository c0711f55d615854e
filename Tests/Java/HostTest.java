import com.corvellan.firebase.FirebaseMessageReceiver;
import com.corvellan.firebase.FirebaseService;
import com.corvellan.iap.PaymentInterface;
import com.corvellan.tavrun.AdsInterface;
import com.corvellan.tavrun.AlertViewInterface;
import com.corvellan.tavrun.AppActivity;
import com.corvellan.tavrun.FacebookInterface;
import com.corvellan.tavrun.GameServiceInterface;
import com.corvellan.tavrun.Journal;

/** Loads the game library into a real JVM and crosses every bridge, both ways. Takes the paths of library and probe. */
public final class HostTest {
    private static int failures;

    private static native String makeEveryHostCall();

    /** The answer, or -1 when there is no such method. */
    private static native int askForNumber(String className, String method);

    /** Launches the game with a local server and logs in as a guest; answers whether start-up got through. */
    private static native boolean signIn();

    /** Runs a few frames, and gives the events published and the messages that the server got since the last time. */
    private static native String takeHeard();

    /** What the game logs of the next invitation whose turn comes. */
    private static native String awaitInvitation();

    private static native boolean isCrashReporterOn();

    private static native void shutDown();

    public static void main(String[] libraries) throws InterruptedException {
        for (String library : libraries) {
            System.load(library);
        }
        everyCallArrives();
        failingCallsAreSurvived();
        expect(true, signIn());
        entriesReachTheEventBus();
        entriesReachTheServer();
        entriesOfOtherThreadsArrive();
        theHostCanReload();
        shutDown();
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void everyCallArrives() {
        expect("device-📱 true NOT_CHARGING_LOW '' 34 true false 3 true true in", makeEveryHostCall());
        expect("""
                PaymentInterface.purchase[product]
                PaymentInterface.checkQueue[]
                PaymentInterface.finishPurchase[product]
                AlertViewInterface.showDialog[tag, title, message, yes, no]
                AlertViewInterface.showNetworkError[]
                AlertViewInterface.hideNetworkError[]
                AlertViewInterface.vibrate[40]
                FacebookInterface.login[true]
                FacebookInterface.logOut[]
                FirebaseService.logOut[]
                FacebookInterface.logFbEvent[event, {}]
                FacebookInterface.sendGameRequest[title, message, friend, data, 3, 2]
                GameServiceInterface.login[false]
                GameServiceInterface.logout[]
                GameServiceInterface.unlockAchievement[once]
                GameServiceInterface.incrementAchievement[often]
                GameServiceInterface.submitLeaderboardScore[board, 26]
                GameServiceInterface.showGPlayAchievements[]
                GameServiceInterface.showLeaderboard[]
                GameServiceInterface.showGiftInbox[]
                GameServiceInterface.showGiftSender[name, id]
                InviteInterface.initiateEmail[, शब्द 🦜, help@example.com]
                InviteInterface.shareScreenshot[shot.png, message]
                FacebookInterface.shareFacebookPost[shot.png, message, true]
                InviteInterface.shareWhatsApp[broken \uFFFD\uFFFD text, title]
                InviteInterface.shareViaOthers[message, title]
                InviteInterface.shareViaBranch[message, title, id, invitation]
                NotificationInterface.queueLocalNotif[7, 1, 60, title, message, a, b]
                NotificationInterface.removeLocalNotif[7]
                AdsInterface.playAd[coin]
                FabricAnswersInterface.logEvent[event, key, -5]
                EngineSupport.vibrate[250]
                DeviceInfoInterface.getUniqueDeviceId[]
                DeviceInfoInterface.isConnected[]
                DeviceInfoInterface.chargingStatus[]
                DeviceInfoInterface.getCurrencyCode[]
                DeviceInfoInterface.getBuildVersion[]
                FacebookInterface.hasGivenFriendsPermission[]
                GameServiceInterface.isLoggedIn[]
                GameServiceInterface.getGiftInboxCount[]
                AdsInterface.isAdAvailable[]
                EngineSupport.openAddress[https://example.com/]
                EngineSupport.getCurrentLanguage[]""", String.join("\n", Journal.take()));
    }

    private static void failingCallsAreSurvived() {
        String service = "com/corvellan/tavrun/GameServiceInterface";
        expect(-1, askForNumber("com/corvellan/Missing", "getGiftInboxCount"));
        expect(-1, askForNumber(service, "isLoggedIn"));
        Journal.failNextCall = true;
        expect(0, askForNumber(service, "getGiftInboxCount"));
        expect(3, askForNumber(service, "getGiftInboxCount"));
    }

    private static void entriesReachTheEventBus() {
        AlertViewInterface.nativeOnPositiveButtonPressed("fbAlert");
        AlertViewInterface.nativeOnNegativeButtonPressed("fbAlert");
        expect("eventFbAlert(true)eventFbAlert(false)", takeHeard());

        GameServiceInterface.nativeGPlayLoginSuccess(true);
        GameServiceInterface.nativeGplayGiftCountChanged(-2);
        expect("eventGameServiceLoginResult(true)eventGameServiceGiftCountChanged(-2)", takeHeard());

        AdsInterface.nativeOnWatchResult(null);
        AdsInterface.nativeOnWatchResult("🎬 \0 \uD83C.");
        expect("eventVideoWatchResult()eventVideoWatchResult(🎬 \0 \uFFFD.)", takeHeard());

        for (String json : new String[] {"{\"NM\":\"🦜\"}", "[broken", "", null}) {
            AppActivity.publishEventGL("eventBranchData", json);
        }
        expect("eventBranchData({\"NM\":\"🦜\"})eventBranchData({})"
                + "eventBranchData(null)eventBranchData(null)", takeHeard());

        AlertViewInterface.nativeOnPositiveButtonPressed("FBALERT");
        AlertViewInterface.nativeOnNegativeButtonPressed(null);
        AlertViewInterface.nativeOnNeurtalButtonPressed("fbAlert");
        GameServiceInterface.nativeGPlayLogoutSuccess();
        GameServiceInterface.nativeGplayNewGiftReceived();
        GameServiceInterface.nativeGPlayCallback(null);
        PaymentInterface.nativePurchaseSuccess();
        PaymentInterface.nativePurchaseFailure(null);
        FacebookInterface.nativeGameRequestSuccess(3, 2, "friend");
        expect("", takeHeard());
    }

    private static void entriesReachTheServer() {
        FirebaseService.nativeOnTokenRefresh("push");
        expect("TR({\"TK\":\"push\"})", takeHeard());

        Journal.take();
        PaymentInterface.nativeVerifyPurchase("product", "order", null, "token", "💰");
        expect("ps({\"dataString\":\"💰\",\"pkgId\":\"product\",\"signature\":\"\",\"token\":\"token\","
                + "\"txnId\":\"order\"})", takeHeard());
        expect(true, Journal.take().contains("PaymentInterface.finishPurchase[product]"));

        FacebookInterface.nativeGameRequestSuccess(1, 1, "one,two");
        expect("CRLD({\"TL\":\"one,two\",\"snid\":3,\"snuid\":\"\"})", takeHeard());

        GameServiceInterface.nativeGplayRedeemGift("🦜", "friend");
        expect("RGG({\"NM\":\"🦜\",\"UI\":\"friend\"})", takeHeard());
    }

    private static void entriesOfOtherThreadsArrive() throws InterruptedException {
        expect(false, isCrashReporterOn());
        Thread other = new Thread(() -> {
            FirebaseMessageReceiver.nativeOnGameInvite("room", "🦜", null, 1, 0, 3, 5_000_000_000L);
            AppActivity.nativeInitCrashlytics();
        });
        other.start();
        other.join();
        expect("an invitation of \"\" to room \"room\" is not shown: room type 1, room mode 0, game mode 3, "
                + "stake 5000000000", awaitInvitation());
        expect(true, isCrashReporterOn());
    }

    private static void theHostCanReload() {
        Journal.take();
        AlertViewInterface.stateReload();
        expect(true, Journal.take().contains("AlertViewInterface.hideNetworkError[]"));
    }

    private static void expect(Object expected, Object actual) {
        if (!expected.equals(actual)) {
            failures++;
            System.out.printf("%s%nexpected: %s%n but got: %s%n", new Throwable().getStackTrace()[1], expected, actual);
        }
    }
}
