#pragma once

/// The pages of the main scene.
namespace tavrun::PageNames {

inline constexpr auto PAGE_GAME = "gamePage";
inline constexpr auto PAGE_LOGIN = "loginPage";
inline constexpr auto PAGE_LOBBY = "lobbyPage";
inline constexpr auto PAGE_LUDO = "ludoPage";
inline constexpr auto PAGE_SAANP_SEEDHI = "saanpSeedhiPage";
inline constexpr auto PAGE_PARCHEESI = "parcheesiPage";

} // namespace tavrun::PageNames
