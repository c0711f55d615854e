#pragma once

#include "Views/Kit/View.h"

namespace tavrun {

/// The XP booster's badge in the top bar: it shows by its animation whether the booster runs, celebrates a purchase,
/// and on a tap opens a tooltip with the multiplier and the time left, from which the store is one tap away. It lives
/// only inside the bar, which is built after the player's record has come.
class XpBooster final : public Listening<engine::Node>, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"XpBooster", "xp_booster.csb", "Classes/Views/Nodes/XpBooster",
                                           "boughtAnim,active,inactive"};

    [[nodiscard]] static XpBooster* createFromCSB();
    void initChildren();
    void onEnter() override;

    void showTooltip();
    void hideTooltip();
    /// Nothing calls these two.
    void hide() { setVisible(false); }
    void showActiveState();

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void initListeners();
    void onCheckBoosterState();

    engine::Node* infoTooltip = nullptr;
    engine::Ref<engine::Timeline> timeline;
};

using XpBoosterReader = ViewReader<XpBooster>;

} // namespace tavrun
