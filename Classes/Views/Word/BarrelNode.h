#pragma once

#include "Core/Values/DynamicValue.h"
#include "Engine/Animation/Timeline.h"
#include "Views/Kit/View.h"

#include <vector>

namespace engine {
class DrawNode;
}

namespace tavrun {

/// What became of a swiped word.
enum class Verdict { Repeated = -1, Wrong = 0, New = 1 };

/// The letter wheel: the tiles on the barrel's lid, the trail of the swipe, the bubble with the word so far, and the
/// shuffle, hint and ask buttons. It judges nothing; the game page hears the tiles and tells the wheel what to show.
class BarrelNode final : public engine::Node, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"BarrelNode", "barrelNode.csb", "Classes/Views/Nodes/BarrelNode",
                                           "entry,error"};
    BarrelNode();

    [[nodiscard]] static BarrelNode* createFromCSB();
    void initChildren();
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    /// Lays out the running level's letters, clockwise from the top.
    void showLetters();
    /// Moves the tiles into that order, unless they are still on their way to the last one.
    void reArrangeLetters(const DynamicValueList& letters);
    /// A random tilt, in degrees, for a tile at that angle of the circle.
    [[nodiscard]] static float getRotationAngle(float angle);

    /// Leads the trail on to a tile's position.
    void letterTouched(engine::Vec2 point);
    /// Takes the last tile off the trail. Every tile reports a release, so that empties it.
    void letterUnTouched();
    void drawTouchTrajectory();
    [[nodiscard]] static int getLineWidth();

    void drawSelectedWord(std::string_view word);
    /// Colours the bubble, then fades it out.
    void hideSelectedWord(Verdict verdict);
    /// The trail shows no verdict; `letterUnTouched` clears it.
    void hideDrawnLine(Verdict /*verdict*/) {}
    [[nodiscard]] engine::Vec2 getWorldPosOfTouchWord() const { return resultNode->worldPosition(); }

    void errorShake();
    /// Every tile of one of these letters wobbles, touched or not.
    void successWobble(const DynamicValueList& letters);

    void setHintCost(int cost);
    void disableHintButton();

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void followFinger(engine::Vec2 world);
    void askFriend();

    engine::Ref<engine::Timeline> timeline;
    /// These two share their origin and scale, since one trail joins points of both.
    engine::Node* letterContainer = nullptr;
    engine::Node* drawNodeHolder = nullptr;
    engine::DrawNode* trailNode = nullptr;
    std::vector<engine::Vec2> trailPoints;
    /// The most quads that the trail has taken since the finger came down.
    std::size_t trailQuads = 0;
    bool rearranging = false;
    engine::Text* hintCost = nullptr;
    engine::Button* hintButton = nullptr;
    engine::Node* bubble = nullptr;
    engine::Node* resultNode = nullptr;
};

using BarrelNodeReader = ViewReader<BarrelNode>;

} // namespace tavrun
