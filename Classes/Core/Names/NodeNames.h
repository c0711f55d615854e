/*
 * Holds the node names that code and layouts have to share.
 */
#pragma once

/// The names of nodes in layouts.
namespace tavrun::NodeNames {

inline constexpr auto ROOT_NODE = "rootNode";
inline constexpr auto POTION_CONTAINER = "potionContainer";
inline constexpr auto COIN_CONTAINER = "coinContainer";
inline constexpr auto XP_CONTAINER = "xpContainer";
inline constexpr auto BUY_CONTAINER = "buyContainer";
inline constexpr auto DIAMOND_SHOP = "diamondShop";
// The text has a "t" before "Shop"; a look-up needs exactly this spelling.
inline constexpr auto COIN_SHOP = "cointShop";

} // namespace tavrun::NodeNames
