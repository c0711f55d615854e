#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

#include <functional>

namespace engine {
class Timeline;
} // namespace engine

namespace tavrun {

/// The player has reached a new level: its number and title in a burst of sparks, and a picture of the moment to
/// share. Only its own button closes it.
class LevelupPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"LevelupPopup", "levelup_popup.csb", "Classes/Views/Popups/LevelupPopup",
                                           "animate"};
    static constexpr PopupConfig kPolicy = PopupPolicy::kDark;

    LevelupPopup() { stubborn = true; }
    [[nodiscard]] static LevelupPopup* createFromCSB();

    void initChildren() override;
    /// The two numbers in the middle are not shown. `done` runs when the player closes the popup.
    void initialize(int level, int unused1, int unused2, std::function<void()> done);
    void show() override;
    void hide() override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void share();

    engine::Text* level = nullptr;
    engine::Text* achievement = nullptr;
    engine::Node* emitterHolder = nullptr;
    engine::Button* shareBtn = nullptr;
    engine::Node* starburst = nullptr;
    engine::Sprite* brandParchisi = nullptr;
    engine::Text* gameName = nullptr;

    int shownLevel = 0;
    std::function<void()> onDone;
    engine::Ref<engine::Timeline> timeline;
};

using LevelupPopupReader = ViewReader<LevelupPopup>;

} // namespace tavrun
