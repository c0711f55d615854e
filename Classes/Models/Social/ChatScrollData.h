#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Social/DynamicScrollData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrun {

/// One line of a match's chat. The time stamp is in seconds since the epoch, and the index is the sender's seat.
class ChatScrollData final : public DynamicScrollData {
public:
    bool initialize(std::string_view sender, std::string_view text, std::int64_t time, int seat);
    /// Answers false at the first missing key, and keeps what it has read until then.
    bool initialize(const DynamicValueMap& line);

    [[nodiscard]] const std::string& getActorName() const { return actorName; }
    void setActorName(std::string_view value) { actorName = value; }
    [[nodiscard]] const std::string& getMessage() const { return message; }
    void setMessage(std::string_view value) { message = value; }
    [[nodiscard]] std::int64_t getTimeStamp() const { return timeStamp; }
    void setTimeStamp(std::int64_t value) { timeStamp = value; }
    [[nodiscard]] const std::string& getUserId() const { return userId; }
    void setUserId(std::string_view value) { userId = value; }
    [[nodiscard]] int getIndex() const { return index; }
    void setIndex(int value) { index = value; }

    /// The player's own lines stand on the left.
    [[nodiscard]] bool isLeftAligned() const { return leftAligned; }
    void setAlignment(bool left) { leftAligned = left; }
    [[nodiscard]] bool canShowReportBtn() const { return showReportButton; }
    void setShowReportBtn(bool show) { showReportButton = show; }

    /// The time stamp as a card shows it.
    [[nodiscard]] std::string getTime() const;

private:
    std::string actorName;
    std::string message;
    std::string userId;
    int index = -1;
    std::int64_t timeStamp = 0;
    bool leftAligned = false;
    bool showReportButton = false;
};

} // namespace tavrun
