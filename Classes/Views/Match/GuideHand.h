#pragma once

#include "Views/Kit/View.h"

namespace tavrun {

/// The tutorial's pointing hand, with its fingertip at the node's position. There is one, kept by the tutorial
/// controller; a view that points with it detaches it without clean-up, adds it beside its target and shows it.
class GuideHand final : public Listening<engine::Node>, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"GuideHand", "guide_hand.csb", "Classes/Views/Nodes/GuideHand", "tap"};
    [[nodiscard]] static GuideHand* createFromCSB();

    void initChildren();
    /// Starts tapping, from the beginning.
    void show();
    void hide() { setVisible(false); }

    void onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/) override {}

private:
    engine::Ref<engine::Timeline> timeline;
};

using GuideHandReader = ViewReader<GuideHand>;

} // namespace tavrun
