#pragma once

#include "Models/Social/ChatScrollData.h"

namespace tavrun {

/// The chat log of one match, oldest line first. It lives as long as its match.
class Chats final : public engine::RefCounted {
public:
    void setSelfIndex(int seat) { selfIndex = seat; }
    /// Whether the line is the player's own.
    [[nodiscard]] bool getAlignment(const ChatScrollData* line) const { return line->getIndex() == selfIndex; }
    /// Never null. Every item is a `ChatScrollData`.
    [[nodiscard]] const DynamicScrollList* getAllChats() const { return &lines; }

    /// The line is filed under the id of whoever sits in that seat of the current match.
    void newChatMessage(std::string_view actorName, std::string_view message, std::int64_t timeStamp, int seat);
    /// An incomplete line is dropped. The report buttons stay as they are.
    void newChatMessage(const DynamicValueMap& fields);

    /// Offers the report button on the latest line of each other player, and on no other.
    void adjustReportOption();

private:
    void append(const engine::Ref<ChatScrollData>& line);

    DynamicScrollList lines;
    int selfIndex = -1;
};

} // namespace tavrun
