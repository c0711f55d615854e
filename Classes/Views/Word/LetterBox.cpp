/*
 * Shows the states of a grid cell purely through its child nodes. Hints and found letters both go
 * through popLetter(), which swaps the star for the letter and makes it grow, and they differ in
 * the opacity they pass. isHintShown() reads that opacity back instead of keeping a flag.
 */
#include "Views/Word/LetterBox.h"

#include "Engine/Animation/Actions.h"
#include "Views/Word/Letter.h"
#include "Views/Word/StarBurst.h"

namespace tavrun {
namespace {

using namespace engine::actions;

// Also the mark by which isHintShown() knows a hint, so a found letter must not come to rest at
// this value.
constexpr int kHintOpacity = 140;
constexpr engine::Color kFoundTint{225, 225, 225};
constexpr float kBlinkSeconds = 0.2f;

constexpr StarBurst kStars{.count = {6, 12},
                           .distance = {20, 45},
                           .firstScale = 0.4f,
                           .lastScaleInTenths = {6, 10},
                           .flightSeconds = 1,
                           .fadeSeconds = 0.5f,
                           .tinted = true};

} // namespace

LetterBox* LetterBox::createFromCSB()
{
    return loadView<LetterBox>();
}

bool LetterBox::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("strips", strips) || offered.bind("star", star) || offered.bind("letter", letter)
        || offered.bind("back", back) || offered.bind("starEffectHolder", starEffectHolder);
}

void LetterBox::initChildren()
{
    timeline = runTimeline<LetterBox>(this);
}

void LetterBox::setToDefault(bool special)
{
    strips->setVisible(special);
    star->setVisible(special);
    back->setVisible(true);
    back->setColor(engine::kWhite);
    starEffectHolder->setVisible(false);
    letter->setVisible(false);
}

void LetterBox::showHint(std::string_view text)
{
    popLetter(text, kHintOpacity);
}

bool LetterBox::isHintShown() const
{
    return letter->opacity() == kHintOpacity;
}

void LetterBox::showLetter(std::string_view text)
{
    // Starting from 0 gives the fade its full range, even when a faint hint was showing.
    popLetter(text, 0);
    letter->run(fadeIn(0.1f));
    back->setColor(kFoundTint);
}

void LetterBox::popLetter(std::string_view text, int opacity)
{
    // Only the star makes way; the stripes stay, so the special word still stands out.
    star->setVisible(false);
    letter->setVisible(true);
    letter->setFrame(Letter::frameFor(text));
    letter->setOpacity(opacity);
    letter->setScale(0.6f);
    letter->run(scaleTo(0.15f, 1.0f));
}

void LetterBox::showStarAnimEffect()
{
    kStars.playIn(*starEffectHolder);
}

void LetterBox::highlight()
{
    const auto blink = [] { return sequence({fadeOut(kBlinkSeconds), fadeIn(kBlinkSeconds)}); };
    // Each blink ends with a fade in, so the letter is left visible after 0.8 seconds.
    letter->run(sequence({blink(), blink()}));
}

} // namespace tavrun
