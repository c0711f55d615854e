#pragma once

#include "Core/Singleton.h"

namespace tavrun {

/// Prepares what the word game needs before its first page is built: the readers of its views, the notifications, the
/// level-end popup (on the second frame), the picture cache and the sounds. It runs at every start and after every full
/// reload.
class PreLoader final : public Singleton<PreLoader> {
public:
    void init();
    /// Creates the picture cache's folder.
    void initFile();
    /// What the first page needs is there when `init` returns; the level end is only quicker to show once built.
    [[nodiscard]] bool isLoadingDone() const { return true; }
};

} // namespace tavrun
