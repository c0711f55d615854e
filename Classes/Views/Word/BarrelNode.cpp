/*
 * Lays the wheel's letters out on a circle, draws the swipe's trail over them, and shows the word
 * so far with its verdict. The members are bound while the layout loads; `initChildren` has to run
 * after that and before anything is drawn, since it makes the trail and settles the verdict node.
 * `showLetters` then fills the wheel for a level. In a swipe, tile touches add and remove trail
 * points, while finger moves redraw the trail with one passing extra point. Shuffle and hint go
 * out as events, but the ask button shares its screenshot from here.
 */
#include "Views/Word/BarrelNode.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Controllers/WordGameController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Globals.h"
#include "Core/Names/Events.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Words/WordGame.h"
#include "Platform/InviteInterface.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Word/Letter.h"
#include "Views/Word/StarBurst.h"

#include <algorithm>

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr double kWheelRadius = 55;
constexpr long kTiltLimit = 20;
constexpr float kShuffleSeconds = 0.2f;
// Slightly longer than the move itself, so that a new shuffle cannot start while tiles are still
// gliding.
constexpr float kShufflePause = 0.22f;

constexpr int kTrailZ = 10;
constexpr float kTrailTension = 0.2f;
constexpr int kTrailSegments = 100;
/// The trail's quads are counted in steps of so many, most of them of no size, so that it seldom outgrows its count.
constexpr std::size_t kTrailQuadsToSpare = 32;
// Each number from 1 to this one needs its own "tilePress" sound file.
constexpr std::size_t kTileSounds = 3;

constexpr float kBubblePadding = 30;
constexpr float kVerdictInset = 12;

// Looked up once, in `initChildren`; the text and the base below are looked up again for every
// word and may be missing.
const NamedChild kVerdict{BarrelNode::kView, "selectedWordNode", "result"};
const NamedChild kBubbleText{BarrelNode::kView, "selectedWordNode", "word"};
const NamedChild kBubbleBase{BarrelNode::kView, "selectedWordNode", "base"};

constexpr auto kAskPicture = "askPuzzle.png";
constexpr auto kAskText = "I'm stuck on this puzzle in 'Word Tavrun'. Can you think of the words ? #wordPuzzle. "
                          "Word Tavrun - The best word connect game.";

/// Tiles stand whole degrees apart, so seven of them leave a slightly wider gap before the first.
float angleOfPlace(std::size_t place, std::size_t places)
{
    // `places` must not be zero; both callers ask from inside a loop over the letters, so an empty
    // list never gets here. Seven places stand 51 degrees apart: the last is at 306, which leaves
    // 54 before the first.
    const std::size_t degreesApart = 360 / places;
    return static_cast<float>(place * degreesApart);
}

engine::Color colorOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::New:
        return {71, 167, 71};
    case Verdict::Repeated:
        return {255, 165, 0};
    default:
        return {220, 50, 50};
    }
}

void setWidth(engine::Node& node, float width)
{
    // A size is set as a whole, so the height is handed back unchanged.
    node.setSize({width, node.size().height});
}

} // namespace

BarrelNode::BarrelNode()
{
    engine::TouchListener watcher;
    // Only moves are heard here; the tiles' own touches arrive through `letterTouched` and
    // `letterUnTouched`.
    watcher.moved = [this](const engine::Touch& touch) { followFinger(touch.location); };
    addTouchListener(std::move(watcher));
}

BarrelNode* BarrelNode::createFromCSB()
{
    return loadView<BarrelNode>();
}

bool BarrelNode::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    // The chain stops at the first member that takes the node; false means that none of them did.
    return offered.bind("letterContainer", letterContainer) || offered.bind("drawNodeHolder", drawNodeHolder)
        || offered.bind("hintCost", hintCost) || offered.bind("hintbutton", hintButton)
        || offered.bind("selectedWordNode", bubble);
}

void BarrelNode::initChildren()
{
    timeline = runTimeline<BarrelNode>(this);
    trailNode = engine::create<engine::DrawNode>(static_cast<float>(getLineWidth()));
    drawNodeHolder->addChild(trailNode, kTrailZ);
    resultNode = kVerdict.in(bubble);
    if (resultNode == nullptr) {
        // Then the verdict shows nowhere, and the wheel plays on.
        resultNode = engine::create<engine::Node>();
        addChild(resultNode);
    }
    // Starts with the bubble hidden. This uses `resultNode`, so it must come after the node is
    // found or replaced.
    drawSelectedWord("");
}

void BarrelNode::showLetters()
{
    // `disableHintButton` may have switched it off during the last level.
    ViewUtils::setButtonState(hintButton, true);
    letterContainer->removeAllChildren();

    const auto& letters = WordGameController::sharedController()->getCurrentGame()->getCurrentPuzzle()->getLetters();
    for (std::size_t place = 0; place < letters.size(); ++place) {
        const std::string letter = letters[place].asString();
        const float angle = angleOfPlace(place, letters.size());
        auto* tile = engine::create<Letter>();
        tile->initWithLetter(letter);
        // `reArrangeLetters` and `successWobble` find tiles by this name. The tag keeps the place
        // given here; a shuffle does not change it.
        tile->setName(letter);
        tile->setTag(static_cast<int>(place));
        tile->setRotation(getRotationAngle(angle));
        tile->setPosition(pointOnCircle(kWheelRadius, angle));
        letterContainer->addChild(tile);
    }
    timeline->play("entry");
    SoundController::sharedController()->playSound("word_entry.mp3");
}

void BarrelNode::reArrangeLetters(const DynamicValueList& letters)
{
    if (rearranging) {
        return;
    }
    // A copy of the list, from which each placed tile is struck off. With two L's on the wheel,
    // the second L therefore finds the other tile instead of moving the first one twice.
    std::vector<engine::Ref<engine::Node>> unplaced = letterContainer->children();
    for (std::size_t place = 0; place < letters.size(); ++place) {
        const auto tile = std::ranges::find(unplaced, letters[place].asString(), &engine::Node::name);
        if (tile == unplaced.end()) {
            continue;
        }
        const float angle = angleOfPlace(place, letters.size());
        (*tile)->run(parallel({moveTo(kShuffleSeconds, pointOnCircle(kWheelRadius, angle)),
                               rotateTo(kShuffleSeconds, getRotationAngle(angle))}));
        unplaced.erase(tile);
    }
    rearranging = true;
    run(after(kShufflePause, [this] { rearranging = false; }));
}

float BarrelNode::getRotationAngle(float angle)
{
    // Tiles at the very top and bottom stand upright. The exact comparison with 180 works because
    // places are whole degrees: six letters stand 60 apart, and the fourth is at exactly 180.
    if (angle <= 0 || angle == 180 || angle >= 360) {
        return 0;
    }
    const auto tilt = static_cast<float>(Globals::getRand(0, kTiltLimit));
    // The right half of the circle tilts one way and the left half the other.
    return angle < 180 ? -tilt : tilt;
}

void BarrelNode::letterTouched(engine::Vec2 point)
{
    trailPoints.push_back(point);
    // The point is already added, so the first tile plays sound 2, the second 3, the third 1, and
    // so on round.
    const std::size_t note = trailPoints.size() % kTileSounds + 1;
    SoundController::sharedController()->playSound("tilePress" + std::to_string(note) + ".mp3");
    drawTouchTrajectory();
}

void BarrelNode::letterUnTouched()
{
    if (!trailPoints.empty()) {
        trailPoints.pop_back();
        drawTouchTrajectory();
    }
}

void BarrelNode::followFinger(engine::Vec2 world)
{
    // The finger alone would leave a dot that no release clears.
    if (trailPoints.empty()) {
        return;
    }
    const engine::Vec2 fingerPoint = drawNodeHolder->toLocal(world);
    // The finger's point is in the list only while the trail is drawn. Between calls the list
    // holds tiles alone, which `letterUnTouched` relies on when it takes off the last one.
    trailPoints.push_back(fingerPoint);
    drawTouchTrajectory();
    trailPoints.pop_back();
}

void BarrelNode::drawTouchTrajectory()
{
    trailNode->clear();
    if (trailPoints.empty()) {
        // The next swipe starts its count afresh instead of carrying the padding of a longer one.
        trailQuads = 0;
        return;
    }
    drawNodeHolder->setOpacity(255);
    trailNode->drawSpline(trailPoints, kTrailTension, kTrailSegments, engine::kWhite);
    // The finger bends the stretches that lead to it a little differently every frame, in a few pieces more or fewer:
    // as many quads as the trail has taken, and room to spare, keep the frame's shape, so that only those stretches are
    // drawn anew.
    const std::size_t drawn = trailNode->quadCount();
    // Rounds up to a whole step and never shrinks during a swipe: 70 quads give 96, and a later 60
    // still keep 96.
    trailQuads = std::max(trailQuads, (drawn + kTrailQuadsToSpare - 1) / kTrailQuadsToSpare * kTrailQuadsToSpare);
    trailNode->padTo(trailQuads, trailPoints.back());
}

int BarrelNode::getLineWidth()
{
    const std::string resolution = Globals::getDeviceResAsString();
    if (resolution == "hd") {
        return 100;
    }
    // Any other answer gets the thinnest line.
    return resolution == "sd" ? 40 : 25;
}

void BarrelNode::drawSelectedWord(std::string_view word)
{
    // Drops a verdict that is still showing, along with its waiting step that would fade the
    // bubble under the new word.
    resultNode->stopAllActions();
    resultNode->setVisible(false);
    bubble->setVisible(!word.empty());
    // An earlier verdict's fade leaves the bubble clear, so it is made solid again.
    bubble->setOpacity(255);

    // As a key, "YES" would be translated.
    auto* label = kBubbleText.in<engine::Text>(bubble);
    if (label == nullptr) {
        return;
    }
    label->setLiteral(word);
    // Measured only once the new text is set. A word 80 wide gives a base of 110 and a verdict
    // strip of 98.
    const float width = label->size().width + kBubblePadding;
    if (engine::Node* base = kBubbleBase.in(bubble)) {
        setWidth(*base, width);
    }
    setWidth(*resultNode, width - kVerdictInset);
}

void BarrelNode::hideSelectedWord(Verdict verdict)
{
    resultNode->stopAllActions();
    // Clear before it becomes visible, so that the colour fades in rather than flashing up.
    resultNode->setOpacity(0);
    resultNode->setVisible(true);
    resultNode->setColor(colorOf(verdict));
    // The colour takes 0.1 seconds to appear and holds for 0.2; then the whole bubble fades in
    // 0.15.
    resultNode->run(sequence({fadeIn(0.1f), after(0.2f, [this] { bubble->run(fadeOut(0.15f)); })}));
}

void BarrelNode::errorShake()
{
    timeline->play("error");
}

void BarrelNode::successWobble(const DynamicValueList& letters)
{
    for (const engine::Ref<engine::Node>& tile : letterContainer->children()) {
        if (containsWord(letters, tile->name())) {
            tile->run(sequence({scaleTo(0.15f, 0.8f), scaleTo(0.1f, 1.0f)}));
        }
    }
}

void BarrelNode::setHintCost(int cost)
{
    hintCost->setText(std::to_string(cost));
}

void BarrelNode::disableHintButton()
{
    // Stays off until `showLetters` runs for the next level.
    ViewUtils::setButtonState(hintButton, false);
}

void BarrelNode::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "shuffleBtn") {
        publish(Events::SHUFFLE_LETTERS);
    } else if (button->name() == "hintBtn") {
        publish(Events::SHOW_HINT);
    } else if (button->name() == "askBtn") {
        askFriend();
    }
}

void BarrelNode::askFriend()
{
    AnalyticsController::sharedController()->logFbEventWithUserData("ask-button", {});
    // The next frame is the puzzle as the player sees it, with nothing that the tap itself has started.
    engine::stage().captureNextFrame(kAskPicture, [](bool saved, const std::string& path) {
        // The callback holds nothing of the wheel, so it may run after the wheel is gone. A
        // picture that was not saved, or is not found at its path, leads to the popup instead.
        if (saved && engine::files().fileExists(path)) {
            InviteInterface::getInstance()->shareScreenshot(path, kAskText);
            return;
        }
        PopupController* popups = PopupController::sharedController();
        popups->openGenericPopup(
            "SHARE", "PICTURE_NOT_SAVED", "", "OK", nullptr,
            [] { PopupController::sharedController()->closeGenericPopup(); }, false);
    });
}

} // namespace tavrun
