#pragma once

namespace tavrun {

/// What a code typed into the code entry is for.
enum class CodeEntryType {
    TeamMate = 1,
    PrivateTable = 2,
    Redeem = 3,
};

} // namespace tavrun
