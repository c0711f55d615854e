#pragma once

#include "Core/Singleton.h"

#include <string_view>

namespace tavrun {

/// Videos that pay the player for watching them.
class AdsInterface final : public Singleton<AdsInterface> {
public:
    [[nodiscard]] bool isAdAvailable() const;
    /// Ends later, in `Events::EVENT_VIDEO_WATCH_RESULT`: "success", "fail", or another text for a video cut short.
    void playAd(std::string_view placement) const;
};

} // namespace tavrun
