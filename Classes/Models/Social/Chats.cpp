/*
 * Builds chat lines, sets their side and decides which of them offer a report button. The player's
 * own seat must be set before lines arrive, since `append` fixes the side once.
 */
#include "Models/Social/Chats.h"

#include "Controllers/Match/GameController.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"

#include <set>

namespace tavrun {

void Chats::newChatMessage(std::string_view actorName, std::string_view message, std::int64_t timeStamp, int seat)
{
    const auto line = engine::makeRef<ChatScrollData>();
    line->initialize(actorName, message, timeStamp, seat);
    const Game* game = GameController::sharedController()->getCurrentGame();
    // With no current match, or nobody in that seat, the line is still logged, with an empty user
    // id.
    if (const PlayerInfo* sender = game != nullptr ? game->getPlayer(seat) : nullptr) {
        line->setUserId(sender->getUserId());
    }
    append(line);
    adjustReportOption();
}

void Chats::newChatMessage(const DynamicValueMap& fields)
{
    if (const auto line = engine::makeRef<ChatScrollData>(); line->initialize(fields)) {
        append(line);
    }
}

void Chats::append(const engine::Ref<ChatScrollData>& line)
{
    line->setAlignment(getAlignment(line));
    lines.emplace_back(line);
}

void Chats::adjustReportOption()
{
    // Starting with the player's own seat keeps the button off their lines. Going from newest to
    // oldest, lines from seats 1, 2, 1 get off, on, on.
    std::set<int> seatsSeen{selfIndex};
    for (auto item = lines.rbegin(); item != lines.rend(); ++item) {
        auto& line = static_cast<ChatScrollData&>(**item);
        line.setShowReportBtn(seatsSeen.insert(line.getIndex()).second);
    }
}

} // namespace tavrun
