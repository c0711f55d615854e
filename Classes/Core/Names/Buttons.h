/*
 * Gathers the texts by which code and layouts agree on a button, so a text can change only
 * together with the layouts that carry it. Each constant is a plain character pointer: comparing
 * two of them with == compares addresses, and comparing content takes a std::string or
 * std::string_view on one side. Constant and text often differ in wording, so search the layouts
 * for the text and not for the constant.
 */
#pragma once

/// The names of buttons in layouts.
namespace tavrun::Buttons {

inline constexpr auto CHEST_BTN = "chestButton";
inline constexpr auto OPEN_CHEST_BTN = "openChestBtn";
inline constexpr auto GOAL_BTN = "goalButton";
inline constexpr auto SHOP_BTN = "shopButton";
// The text has "setting" in the singular, unlike the constant.
inline constexpr auto SETTINGS_BTN = "settingButton";
inline constexpr auto NEWS_BTN = "newsButton";
inline constexpr auto FRIENDLY_MATCH_BTN = "friendlyMatch";
// This text is also the beginning of the three below, so a test by prefix would take "island2" for
// it; compare the whole name.
inline constexpr auto ISLAND_BTN = "island";
inline constexpr auto ISLAND_1_BTN = "island1";
inline constexpr auto ISLAND_2_BTN = "island2";
inline constexpr auto ISLAND_3_BTN = "island3";
inline constexpr auto CLOSE_POPUP_BTN = "closePopupBtn";
inline constexpr auto FB_LOGIN_BTN = "fbButton";
inline constexpr auto REFERRAL_BTN = "referralBtn";
inline constexpr auto RATE_US_BTN = "rateusBtn";
inline constexpr auto PROFILE_VIEW_BTN = "viewProfile";
inline constexpr auto BUY_POTION_BTN = "buyPotion";
// Not the same button name as FMP_BUY_BUTTON, whose text is "fmpBuyCoin".
inline constexpr auto BUY_COIN_BTN = "buyCoin";
inline constexpr auto PLAY_MULTI_BTN = "playmultiBtn";
// The text speaks of playing alone, which the constant does not show.
inline constexpr auto CHALLENGE_F_BTN = "playAloneBtn";
inline constexpr auto CANCEL_SEARCH_BTN = "cancelSearchBtn";
inline constexpr auto OK_BTN = "okBtn";
inline constexpr auto PLAY_AGAIN = "playAgainBtn";
inline constexpr auto SHARE_BTN = "shareBtn";
inline constexpr auto SCP_HOME_BTN = "scpBtnHome";
inline constexpr auto SCP_FRIEND_BTN = "scpBtnFriends";
inline constexpr auto SCP_WHATSAPP_BTN = "scpBtnWhatsapp";
inline constexpr auto SCP_FACEBOOK_BTN = "scpBtnFacebook";
inline constexpr auto SCP_TWITTER_BTN = "scpBtnTwitter";
inline constexpr auto SCP_INFO_BTN = "scpBtnInfo";
inline constexpr auto SFP_SEND_BTN = "sfpBtnSend";
inline constexpr auto FSC_SELECT_BTN = "fscBtnSelect";
inline constexpr auto SHARE_CHALL_BTN = "shareChallengeBtn";
// BP_OPEN_BOX_BTN has a text of its own, "bpOpenBoxBtn", so a handler for one does not answer to
// the other.
inline constexpr auto OPEN_BOX_BTN = "openBoxBtn";
inline constexpr auto ACCEPT_BOX_BTN = "acceptBoxBtn";
inline constexpr auto ACCEPT_CHALL_BTN = "acceptChallBtn";
inline constexpr auto REJECT_CHALL_BTN = "rejectChallBtn";
inline constexpr auto USE_POTION_BTN = "usePotionBtn";
inline constexpr auto BP_OPEN_BOX_BTN = "bpOpenBoxBtn";
inline constexpr auto BP_INFO_BTN = "bpInfoBtn";
inline constexpr auto GP_LEFT_BTN = "gpBtnLeft";
inline constexpr auto GP_RIGHT_BTN = "gpBtnRight";
inline constexpr auto BOP_TAP_CHEST_BTN = "bopTapChestBtn";
inline constexpr auto SP_MUSIC_TOGGLE_BTN = "spMusicToggleBtn";
// "SFX" keeps its capitals here, and a comparison of names is case-sensitive.
inline constexpr auto SP_SFX_TOGGLE_BTN = "spSFXToggleBtn";
inline constexpr auto SP_FB_TOGGLE_BTN = "spFBToggleBtn";
inline constexpr auto SP_GAME_CENTER_TOGGLE_BTN = "spGameCenterToggleBtn";
inline constexpr auto SP_PRIVACY_BTN = "spPrivacyBtn";
inline constexpr auto SP_TERMS_BTN = "spTermsBtn";
inline constexpr auto SP_HELP_BTN = "spHelpBtn";
inline constexpr auto CLAIM_REWARD_BTN = "claimRewardBtn";
// The text is the general "buyButton", with no mention of the shop.
inline constexpr auto SHOP_BUY_BTN = "buyButton";
inline constexpr auto FMP_CREATE_BTN = "fmpCreateBtn";
inline constexpr auto FMP_JOIN_BTN = "fmpJoinBtn";
inline constexpr auto FMP_BACK_BTN = "fmpBackBtn";
inline constexpr auto FMP_ISLAND_1 = "fmpIsland1Btn";
inline constexpr auto FMP_ISLAND_2 = "fmpIsland2Btn";
inline constexpr auto FMP_ISLAND_3 = "fmpIsland3Btn";
inline constexpr auto FMP_BUY_BUTTON = "fmpBuyCoin";
inline constexpr auto FMP_FINAL_JOIN_BTN = "fmpFinalJoinBtn";
// The "ok" is in small letters here, while OK_BTN has "okBtn" and other texts start each new word
// with a capital.
inline constexpr auto TUTE_OK_BTN = "tuteokButton";
inline constexpr auto INVITE_WHATSAPP_BTN = "whatsappInviteBtn";
inline constexpr auto INVITE_OTHERS_BTN = "shareInviteBtn";
inline constexpr auto INVITE_BACK_BTN = "inviteBackBtn";

} // namespace tavrun::Buttons
