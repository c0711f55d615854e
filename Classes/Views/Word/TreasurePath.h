#pragma once

#include "Engine/Animation/Timeline.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// The five steps to the next chest, shown after each level. Every cleared level lights a step, and the fifth wakes the
/// chest, whose tap publishes `Events::OPEN_CHEST`.
class TreasurePath final : public engine::Node, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"TreasurePath", "tresurePathNode.csb", "Classes/Views/Nodes/TreasurePath",
                                           "chestActive"};
    static constexpr int kSteps = 5;

    /// How many levels, from that one on, are still to be cleared for a chest; 0 when the one before has earned it.
    [[nodiscard]] static constexpr int levelsToChest(int nextLevel)
    {
        return (kSteps - (nextLevel - 1) % kSteps) % kSteps;
    }

    [[nodiscard]] static TreasurePath* createFromCSB();
    void initChildren();
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    /// Fades in, once the celebration has had its time, and lights the step that leads to `level`.
    void showPathChangeForLeveL(int level);

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    [[nodiscard]] engine::Node* step(int number) const;
    void lightStep(int number);

    engine::Ref<engine::Timeline> timeline;
    engine::Text* tapToOpen = nullptr;
    engine::Text* levelaway = nullptr;
    engine::ParticleSystem* stepEffect = nullptr;
    engine::Node* stepsContainer = nullptr;
    engine::Button* chestTapBtn = nullptr;
};

using TreasurePathReader = ViewReader<TreasurePath>;

} // namespace tavrun
