#pragma once

#include "Engine/Animation/Timeline.h"
#include "Engine/Scene/Node.h"
#include "Views/Kit/CustomButtonEvent.h"
#include "Views/Kit/Listening.h"

#include <string_view>

namespace engine {
class Text;
class Widget;
} // namespace engine

namespace tavrun {

class PlayerInfo;

/// The search for an online match: two or four round places, the first taken by the player at once, the others
/// rolling through faces until an opponent is found, whose picture and name then stop the roll. It builds its own
/// layout, and whoever shows it feeds it.
class MatchingLayer final : public Listening<engine::Node> {
public:
    static constexpr std::string_view kLayout = "matchingLayer.csb";

    /// Builds the layout; the places start rolling at `initialise`. False when the layout does not load.
    bool init();
    /// 2 or 4 places; any other number, or a group that the layout lacks, shows nothing.
    void initialise(int players);
    /// Places the next player found, the first in the first place. Null is ignored.
    void setPlayer(const PlayerInfo* player);
    void setMatchingMessage(std::string_view text);
    /// The group of places on show, or null.
    [[nodiscard]] engine::Node* getActiveMainNode() const;

    void setEnabled(bool on) { enabled = on; }
    [[nodiscard]] bool isEnabled() const { return enabled; }
    void onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/) {}

private:
    void setUpButtonsAndInitVar(engine::Node& root);
    void setClippingNodes(engine::Node& group, int count);
    [[nodiscard]] engine::Node* getRollNode(int column) const;
    static void setProfilePicInsideClipper(engine::Node& slot, std::string_view picture);
    static void setPlayerInfo(const PlayerInfo* player, engine::Node* info);

    engine::Node* layout = nullptr;
    engine::Ref<engine::Timeline> timeline;
    engine::Text* searchText = nullptr;
    engine::Node* twoPlayerGroup = nullptr;
    engine::Node* fourPlayerGroup = nullptr;
    bool enabled = false;
    int placed = 0;
};

} // namespace tavrun
