/*
 * Names the host classes that the platform interfaces call, in the slash form that JNI's FindClass
 * takes. The lookup is by text at run time, so a class renamed or moved in Java needs the same
 * change here, and the compiler will not notice a mismatch.
 */
#pragma once

#include <string_view>

/// The host's classes, as JNI names them.
namespace tavrun::HostClasses {

inline constexpr std::string_view kAds = "com/corvellan/tavrun/AdsInterface";
inline constexpr std::string_view kAlertView = "com/corvellan/tavrun/AlertViewInterface";
inline constexpr std::string_view kDeviceInfo = "com/corvellan/tavrun/DeviceInfoInterface";
inline constexpr std::string_view kFacebook = "com/corvellan/tavrun/FacebookInterface";
inline constexpr std::string_view kGameService = "com/corvellan/tavrun/GameServiceInterface";
inline constexpr std::string_view kInvite = "com/corvellan/tavrun/InviteInterface";
inline constexpr std::string_view kNotification = "com/corvellan/tavrun/NotificationInterface";
// From here on the packages differ from the game's own.
inline constexpr std::string_view kPayment = "com/corvellan/iap/PaymentInterface";
inline constexpr std::string_view kFabricAnswers = "com/corvellan/iap/FabricAnswersInterface";
inline constexpr std::string_view kFirebaseService = "com/corvellan/firebase/FirebaseService";

} // namespace tavrun::HostClasses
