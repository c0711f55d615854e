#pragma once

#include "Core/Singleton.h"

namespace tavrun {

/// Decides when the host may ask the player to rate the game: after two good moments in one run, at most every other
/// day, and not for a month after a yes.
class ViralController final : public Singleton<ViralController> {
public:
    void initListeners() {}

    /// Counts a good moment.
    void updateRateUsTriggerIndex() { ++triggerCount; }
    /// Opens the dialog if it is due.
    void checkRateUsDialog();
    void openRateUsDialog();

    /// An answer counts only while the dialog is open.
    void onPositiveButtonPressed();
    void onNegativeButtonPressed() { dialogOpen = false; }

private:
    bool dialogOpen = false;
    int triggerCount = 0;
};

} // namespace tavrun
