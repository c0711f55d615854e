#pragma once

#include "Engine/Animation/Timeline.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// The chest at the end of the treasure path. It drops, opens and offers its coins; collecting them credits the player,
/// publishes `Events::OPEN_CHEST_DONE` and tells the server.
class MagicChest final : public engine::Node, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"MagicChest", "magicBoxNode.csb", "Classes/Views/Nodes/MagicChest",
                                           "place,reward1"};
    [[nodiscard]] static MagicChest* createFromCSB();
    void initChildren();

    void show(int amount);
    void hide() { setVisible(false); }

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void onChestPlaced();
    /// The open chest only waits for its button.
    void onFirstReward() {}
    void collect();

    engine::Ref<engine::Timeline> timeline;
    /// The amount on offer; 0 once it has been collected.
    int coins = 0;
    engine::Text* reward1Count = nullptr;
};

using MagicChestReader = ViewReader<MagicChest>;

} // namespace tavrun
