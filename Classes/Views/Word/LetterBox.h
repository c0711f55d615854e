#pragma once

#include "Engine/Animation/Timeline.h"
#include "Views/Kit/View.h"

namespace tavrun {

/// One cell of the answer grid, centred on its position: empty, with a faint hinted letter, or with a found one. Its
/// looks are all the state it has. Boxes come from the `LetterBoxPool` and serve level after level.
class LetterBox final : public engine::Node, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"LetterBox", "letterBox.csb", "Classes/Views/Nodes/LetterBox"};
    [[nodiscard]] static LetterBox* createFromCSB();
    /// Only a box that is to play animations of its layout needs this.
    void initChildren();
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    /// Empties the box. Those of the special word wear stripes and a star.
    void setToDefault(bool special);
    void showHint(std::string_view text);
    [[nodiscard]] bool isHintShown() const;
    void showLetter(std::string_view text);
    void showStarAnimEffect();
    /// Blinks the letter twice.
    void highlight();

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/) override {}

private:
    void popLetter(std::string_view text, int opacity);

    engine::Ref<engine::Timeline> timeline;
    engine::Node* strips = nullptr;
    engine::Sprite* letter = nullptr;
    engine::Node* star = nullptr;
    engine::Node* starEffectHolder = nullptr;
    engine::Node* back = nullptr;
};

using LetterBoxReader = ViewReader<LetterBox>;

} // namespace tavrun
