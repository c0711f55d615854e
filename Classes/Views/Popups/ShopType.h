#pragma once

namespace tavrun {

/// The store's catalogues, numbered like its tabs.
enum class ShopType { Coins = 1, Gems = 2, XpBoosters = 3 };

} // namespace tavrun
