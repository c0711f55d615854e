#pragma once

namespace tavrun {

/// Where the banner message slides in.
enum class BannerPlace { Top = 0, Bottom = 1 };

/// The tabs of the rules sheet: the classic rules, the rules of two room variants, and team play.
enum class RulesTab { Classic = 1, FirstVariant = 2, SecondVariant = 3, Teams = 4 };

} // namespace tavrun
