#pragma once

#include "Views/Kit/View.h"

namespace engine {
class Timeline;
}

namespace tavrun {

/// "+ N XP" that pops up where the player captured a token or brought one home, drifts to the own seat and credits
/// the XP; a running booster then shows and credits its extra share. The board keeps one and places it each time.
class XpReward final : public Listening<engine::Node>, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"XpReward", "xp_reward_node.csb", "Classes/Views/Nodes/XpReward"};

    /// Null when its layout does not load.
    [[nodiscard]] static XpReward* createFromCSB();
    void initChildren();

    /// `target` is in the parent's space. A pop that is still showing is cut short, and its booster share with it.
    void show(int amount, engine::Vec2 target, bool applyNow);
    void hide();
    [[nodiscard]] bool isShowing() const { return showing; }

    void onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/) override {}
    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;

private:
    void applyReward();
    void animComplete();

    engine::Ref<engine::Timeline> timeline;
    bool showing = false;
    int amount = 0;

    engine::Text* rewardValue = nullptr;
    engine::Node* boosterNode = nullptr;
};

using XpRewardReader = ViewReader<XpReward>;

} // namespace tavrun
