#pragma once

#include "Core/Singleton.h"
#include "Views/Word/LetterBox.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavrun {

/// Lends out letter boxes by kind, so that a new level builds none. It only grows, and outlasts a full reload.
class LetterBoxPool final : public Singleton<LetterBoxPool> {
public:
    /// The box returned last, just as it was left; the caller resets and places it. Null when none can be built.
    [[nodiscard]] LetterBox* getBoxForUse(std::string_view key);
    /// The caller takes the box off its parent. One that is not on loan under that key is ignored.
    void restoreBoxForLater(LetterBox* box, std::string_view key);

    /// A place for a breakpoint or a count of the boxes.
    static void printDebug(std::string_view /*tag*/, std::string_view /*key*/) {}

private:
    struct Stock {
        std::vector<engine::Ref<LetterBox>> free;
        std::vector<engine::Ref<LetterBox>> used;
    };

    std::map<std::string, Stock> stocks;
};

} // namespace tavrun
