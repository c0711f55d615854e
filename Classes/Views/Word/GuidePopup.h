#pragma once

#include "Engine/Animation/Timeline.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// How to play, on two pages: a demonstration of a swipe, then what the buttons do. Only its start button closes it.
class GuidePopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"GuidePopup", "ftuePopup.csb", "Classes/Views/Popups/GuidePopup",
                                           "ftue1,loopSwipe,ftue2"};
    GuidePopup() { stubborn = true; }

    [[nodiscard]] static GuidePopup* createFromCSB();
    void initChildren() override;
    /// Goes back to the first page, whose demonstration starts with the entrance.
    void initialize();

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    /// The demonstration, from its first pose, each time that the first page shows.
    void playDemonstration();
    /// Each of these follows the end of the step that it is named after.
    void onTextShown();
    void onSwipeTuteShown();
    void onBoardShown() {}

    void turnTo(int number);
    void showContent();
    void updateBtns();

    engine::Ref<engine::Timeline> timeline;
    engine::Button* startBtn = nullptr;
    engine::Button* prevBtn = nullptr;
    engine::Button* nextBtn = nullptr;
    engine::Node* mainContent = nullptr;
    /// In this showing of the first page: the swipe plays twice before the board.
    int swipePlays = 0;
    int page = 1;
};

using GuidePopupReader = ViewReader<GuidePopup>;

} // namespace tavrun
