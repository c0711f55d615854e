// The functions that Java calls, under the names that JNI derives from package, class and method.

#include "Engine/Core/Immortal.h"
#include "Platform/CrashlyticsContext.h"
#include "Platform/HostEntries.h"
#include "Platform/Jni/JavaHost.h"
#include "Platform/Jni/JavaText.h"
#include "Startup/AppDelegate.h"

using namespace tavrun;
using jni::toText;

extern "C" {

// Java runs this when it loads the library. It registers no native methods, so Java finds the
// functions below by their exported names alone, and renaming one breaks its link to the Java
// class. The host is installed before the app is created, so that the app has one from its first
// moment.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    auto& host = engine::immortal<jni::JavaHost>();
    // The machine comes first, so that the engine is never given a host whose vm is still null.
    host.attach(vm);
    engine::setHost(&host);
    // The reference is bound only because the result must not be discarded. The app itself is
    // owned by a static pointer inside onNativeStart.
    [[maybe_unused]] const engine::App& app = onNativeStart();
    return JNI_VERSION_1_6;
}

// Hands over a receipt as five texts. They all have the same type, so the compiler would not
// notice two of them swapped. A null from Java arrives as an empty text.
JNIEXPORT void Java_com_corvellan_iap_PaymentInterface_nativeVerifyPurchase(JNIEnv* env, jclass, jstring productId,
                                                                            jstring transactionId, jstring signature,
                                                                            jstring token, jstring data)
{
    entries::verifyPurchase(toText(env, productId), toText(env, transactionId), toText(env, signature),
                            toText(env, token), toText(env, data));
}

// Only the product id crosses over, so the game learns that the purchase failed but not why.
JNIEXPORT void Java_com_corvellan_iap_PaymentInterface_nativePurchaseFailure(JNIEnv* env, jclass, jstring productId)
{
    entries::purchaseFailure(toText(env, productId));
}

/// Only the server's acknowledgement credits a purchase.
JNIEXPORT void Java_com_corvellan_iap_PaymentInterface_nativePurchaseSuccess(JNIEnv*, jclass) {}

// Both answers of a dialog go to the same entry, with the tag as text. The flag tells them apart:
// true here, false for the negative button.
JNIEXPORT void Java_com_corvellan_tavrun_AlertViewInterface_nativeOnPositiveButtonPressed(JNIEnv* env, jclass,
                                                                                          jstring tag)
{
    entries::dialogAnswered(toText(env, tag), true);
}

JNIEXPORT void Java_com_corvellan_tavrun_AlertViewInterface_nativeOnNegativeButtonPressed(JNIEnv* env, jclass,
                                                                                          jstring tag)
{
    entries::dialogAnswered(toText(env, tag), false);
}

/// Spelled as Java declares it. No dialog has a third answer.
JNIEXPORT void Java_com_corvellan_tavrun_AlertViewInterface_nativeOnNeurtalButtonPressed(JNIEnv*, jclass,
                                                                                         jstring /*tag*/)
{
}

JNIEXPORT void Java_com_corvellan_tavrun_AlertViewInterface_stateReload(JNIEnv*, jclass)
{
    entries::stateReload();
}

// Both kinds cross as bare numbers, in this order, and their range is not checked here.
JNIEXPORT void Java_com_corvellan_tavrun_FacebookInterface_nativeGameRequestSuccess(JNIEnv* env, jclass,
                                                                                    jint recipientKind,
                                                                                    jint requestKind,
                                                                                    jstring recipients)
{
    entries::gameRequestSuccess(recipientKind, requestKind, toText(env, recipients));
}

// Despite its name, it reports either outcome of a login. A jboolean is a byte, and the comparison
// turns every value other than zero into true.
JNIEXPORT void Java_com_corvellan_tavrun_GameServiceInterface_nativeGPlayLoginSuccess(JNIEnv*, jclass,
                                                                                      jboolean signedIn)
{
    entries::gameServiceLoginResult(signedIn != JNI_FALSE);
}

JNIEXPORT void Java_com_corvellan_tavrun_GameServiceInterface_nativeGplayGiftCountChanged(JNIEnv*, jclass, jint count)
{
    entries::giftCountChanged(count);
}

// The name comes before the id, and both are plain texts, so the order must match the Java
// declaration.
JNIEXPORT void Java_com_corvellan_tavrun_GameServiceInterface_nativeGplayRedeemGift(JNIEnv* env, jclass,
                                                                                    jstring senderName,
                                                                                    jstring senderId)
{
    entries::redeemGift(toText(env, senderName), toText(env, senderId));
}

/// The game has no use for these three, but Java must find them.
JNIEXPORT void Java_com_corvellan_tavrun_GameServiceInterface_nativeGPlayLogoutSuccess(JNIEnv*, jclass) {}

JNIEXPORT void Java_com_corvellan_tavrun_GameServiceInterface_nativeGplayNewGiftReceived(JNIEnv*, jclass) {}

JNIEXPORT void Java_com_corvellan_tavrun_GameServiceInterface_nativeGPlayCallback(JNIEnv*, jclass, jstring /*message*/)
{
}

// The outcome stays a text here; telling one result from another is left to the entry.
JNIEXPORT void Java_com_corvellan_tavrun_AdsInterface_nativeOnWatchResult(JNIEnv* env, jclass, jstring outcome)
{
    entries::videoWatchResult(toText(env, outcome));
}

JNIEXPORT void Java_com_corvellan_firebase_FirebaseMessageReceiver_nativeOnGameInvite(
    JNIEnv* env, jclass, jstring roomId, jstring senderName, jstring senderSocialId, jint roomType, jint roomMode,
    jint gameMode, jlong stake)
{
    // The braces build one argument in place and match the seven values by position, so a field
    // moved in that type must be moved here too. Braces also refuse narrowing, so the 64-bit stake
    // cannot silently shrink to an int.
    entries::gameInvite({toText(env, roomId), toText(env, senderName), toText(env, senderSocialId), roomType, roomMode,
                         gameMode, stake});
}

JNIEXPORT void Java_com_corvellan_firebase_FirebaseService_nativeOnTokenRefresh(JNIEnv* env, jclass, jstring token)
{
    entries::pushTokenRefresh(toText(env, token));
}

// A separate entry, so that Java chooses the moment; JNI_OnLoad does not start this itself.
JNIEXPORT void Java_com_corvellan_tavrun_AppActivity_nativeInitCrashlytics(JNIEnv*, jclass)
{
    CrashlyticsContext::start();
}

JNIEXPORT void Java_com_corvellan_tavrun_AppActivity_publishEventGL(JNIEnv* env, jclass, jstring name, jstring json)
{
    // Both texts are copied out of the Java strings before the call, so the entry does not depend
    // on references that end when this function returns. The JSON is not parsed here.
    entries::publishEvent(toText(env, name), toText(env, json));
}

} // extern "C"
