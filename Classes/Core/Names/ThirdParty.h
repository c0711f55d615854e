#pragma once

/// The advertising networks.
namespace tavrun::ThirdParty {

inline constexpr auto VUNGLE = "vungle";
inline constexpr auto UNITY = "unity";

} // namespace tavrun::ThirdParty
