/*
 * Keeps the counters in step with the player's record and runs the flights towards them. Events
 * lead to handlers that read the record afresh and rewrite one label. animateCoin() and
 * showExtraWordAnim() each move a single reusable flyer, while the layer itself runs the delayed
 * credit. The jar's glow and the praise share one timeline, so the glow has to be started again
 * after each praise.
 */
#include "Views/Word/WordHudLayer.h"

#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Controllers/WordGameController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Models/Words/WordGame.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Word/Letter.h"

#include <algorithm>
#include <array>

namespace tavrun {
namespace {

using namespace engine::actions;

constexpr float kTopMargin = 8;
constexpr float kPraiseSeconds = 0.8f;

constexpr std::size_t kFlyingTiles = 7;
constexpr float kFlyingTilePitch = 26;
// Matches the longest action in showExtraWordAnim(): 0.15 + 1.2 + 0.25 = 1.6. A change to those
// times needs the same change here, or the word is counted before or after it lands.
constexpr float kWordFlightSeconds = 1.6f;

const NamedChild kContainer{WordHudLayer::kView, "", "container"};
const NamedChild kBanner{WordHudLayer::kView, "loudSayNode", "banner"};
const NamedChild kPraiseMessage{WordHudLayer::kView, "loudSayNode", "message"};
const NamedChild kCoinAmount{WordHudLayer::kView, "animatedCoin", "count"};
const NamedChild kTileRow{WordHudLayer::kView, "animatedWord", "letters"};
const NamedChild kTile{WordHudLayer::kView, "animatedWord/letters", "letter", kFlyingTiles};

struct Praise {
    LoudSay say = LoudSay::None;
    std::string_view message;
    std::string_view banner;
};

constexpr std::array<Praise, 5> kPraises{{
    {LoudSay::Great, "message_great.png", "ribbon_blue.png"},
    {LoudSay::Good, "message_good.png", "ribbon_orange.png"},
    {LoudSay::Excellent, "message_excellent.png", "ribbon_red.png"},
    {LoudSay::Amazing, "message_amazing.png", "ribbon_orange.png"},
    {LoudSay::Awesome, "message_awesome.png", "ribbon_blue.png"},
}};

// A value without an entry, such as LoudSay::None, gives a Praise whose names are empty.
Praise praiseFor(LoudSay say)
{
    const auto* praise = std::ranges::find(kPraises, say, &Praise::say);
    return praise != kPraises.end() ? *praise : Praise{};
}

User& player()
{
    return *UserController::sharedController()->getCurrentUser();
}

/// Shows a flyer at a point of the stage, ending any flight that it is still on, and answers where `goal` is for it.
engine::Vec2 launch(engine::Node& flyer, engine::Vec2 from, const engine::Node& goal)
{
    // A leftover action would go on moving the flyer during the new flight, so the old ones end
    // first. Both points are converted to the parent's space, because that is where positions and
    // move actions are measured.
    flyer.stopAllActions();
    flyer.setVisible(true);
    flyer.setPosition(flyer.parent()->toLocal(from));
    return flyer.parent()->toLocal(goal.worldPosition());
}

} // namespace

WordHudLayer* WordHudLayer::createFromCSB()
{
    return loadView<WordHudLayer>();
}

bool WordHudLayer::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("animatedCoin", animatedCoin) || offered.bind("coinIcon", coinIcon)
        || offered.bind("loudSayNode", loudSayNode) || offered.bind("coinCount", coinCount)
        || offered.bind("extraWordWrapper", extraWordWrapper) || offered.bind("extraWordEffect", extraWordEffect)
        || offered.bind("extraWordCount", extraWordCount) || offered.bind("animatedWord", animatedWord)
        || offered.bind("level", level) || offered.bind("autoCompleteBtn", autoCompleteBtn);
}

void WordHudLayer::initChildren()
{
    timeline = runTimeline<WordHudLayer>(this);
    // Playing "say" replaces a running glow. When the praise ends, the glow comes back if the jar
    // can still be collected.
    timeline->onEnd("say", [this] { glowIfCollectable(); });
    animatedCoin->setVisible(false);
    animatedWord->setVisible(false);
    if (engine::Node* container = kContainer.in(this)) {
        container->setY(engine::stage().visibleSize().height - kTopMargin);
    }
    // Events report only later changes, so the labels are filled once by hand. The last of these
    // calls may already start the glow.
    onUpdateCoin();
    onUpdateLevel();
    onExtraWordUpdated();
    extraWordEffect->stop();
    autoCompleteBtn->setVisible(false);
}

void WordHudLayer::onEnter()
{
    Listening::onEnter();
    // The handlers take no value from the event. They can thus be called directly as well, as
    // initChildren() does with three of them.
    subscribe(this, Events::EVENT_USER_COIN_UPDATE, &WordHudLayer::onUpdateCoin);
    subscribe(this, Events::EVENT_USER_LEVEL_UP, &WordHudLayer::onUpdateLevel);
    subscribe(this, Events::EXTRA_WORD_UPDATED, &WordHudLayer::onExtraWordUpdated);
    subscribe(this, Events::EXTRA_WORD_COLLECTABLE, &WordHudLayer::onExtraWordCollectable);
}

void WordHudLayer::onUpdateCoin()
{
    coinCount->setText(std::to_string(player().getCoins()));
}

void WordHudLayer::onUpdateLevel()
{
    level->setText("Lvl " + std::to_string(player().getLevel()));
}

void WordHudLayer::onExtraWordUpdated()
{
    extraWordCount->setText(player().getExtraWordString());
    glowIfCollectable();
}

void WordHudLayer::onExtraWordCollectable()
{
    // This is the handler that ends a glow: when there is nothing to collect, it rewinds the
    // looping clip. onExtraWordUpdated() can only start one.
    if (!glowIfCollectable()) {
        timeline->rewind();
    }
}

bool WordHudLayer::glowIfCollectable()
{
    const bool collectable = player().canCollectExtraWordReward();
    if (collectable) {
        // The clip loops until another one is played or the timeline is rewound.
        timeline->play("collectextra", engine::Playback::Loop);
    }
    return collectable;
}

float WordHudLayer::showLoudAnimation(LoudSay say)
{
    // With no praise to show, the zero tells a caller that there is nothing to wait for, and a
    // running glow is left alone.
    if (say == LoudSay::None) {
        return 0;
    }
    if (auto* banner = kBanner.in<engine::Sprite>(loudSayNode)) {
        banner->setFrame(getBannerAssetFor(say));
    }
    if (auto* message = kPraiseMessage.in<engine::Sprite>(loudSayNode)) {
        message->setFrame(getMessageAssetFor(say));
    }
    timeline->play("say");
    return kPraiseSeconds;
}

std::string_view WordHudLayer::getMessageAssetFor(LoudSay say)
{
    return praiseFor(say).message;
}

std::string_view WordHudLayer::getBannerAssetFor(LoudSay say)
{
    return praiseFor(say).banner;
}

void WordHudLayer::animateCoin(engine::Vec2 from, int amount, bool credit)
{
    const engine::Vec2 target = launch(*animatedCoin, from, *coinIcon);
    if (auto* count = kCoinAmount.in<engine::Text>(animatedCoin)) {
        count->setText("+" + std::to_string(amount));
    }
    // The last flight ended faded out, or was cut short at some other size, so both values are set
    // anew.
    animatedCoin->setOpacity(255);
    animatedCoin->setScale(0.1f);
    animatedCoin->run(scaleTo(0.25f, 1.0f));
    // The steps add up to 0.25 + 0.5 + 0.4 + 0.15 = 1.3 seconds, which is kCoinFlightSeconds. The
    // coin reaches the icon at 1.15 and is credited when it has faded. Keep the constant in line
    // with these times.
    animatedCoin->run(
        sequence({moveBy(0.25f, {0, 50}, Ease::BackOut), delay(0.5f), moveTo(0.4f, target), fadeOut(0.15f)}));

    // The bar, not the flyer, keeps the time: a flight that the next one cuts short still pays.
    if (credit) {
        run(after(kCoinFlightSeconds, [amount] {
            player().updateCoinCount(amount, false);
            SoundController::sharedController()->playSound("gold_collect.mp3");
        }));
    }
}

void WordHudLayer::showExtraWordAnim(engine::Vec2 from, const DynamicValueList& letters)
{
    const engine::Vec2 target = launch(*animatedWord, from, *extraWordCount);
    spellAnimatedWord(letters);
    animatedWord->setScale(0.05f);
    animatedWord->setOpacity(0);
    // Three actions run side by side, each lasting 1.6 seconds. The word pops up, rests for 1.2
    // seconds, then shrinks while it travels to the counter. The fade-out begins at 1.5, so the
    // word vanishes only at the very end.
    animatedWord->run(sequence({scaleTo(0.15f, 1.0f), delay(1.2f), scaleTo(0.25f, 0.2f)}));
    animatedWord->run(sequence({fadeIn(0.15f), delay(1.35f), fadeOut(0.1f)}));
    animatedWord->run(sequence({moveBy(0.15f, {0, 100}), delay(1.2f), moveTo(0.25f, target)}));
    // The timer runs on the layer, since launch() stops the flyer's own actions. Two words found
    // within 1.6 seconds thus both arrive, though the first flight is cut off.
    run(after(kWordFlightSeconds, [this] { onExtraWordArrived(); }));
}

void WordHudLayer::spellAnimatedWord(const DynamicValueList& letters)
{
    engine::Node* row = kTileRow.in(animatedWord);
    if (row == nullptr) {
        return;
    }
    // The row has seven tiles, so letters beyond the seventh are not shown.
    const std::size_t shown = std::min(letters.size(), kFlyingTiles);
    // Every tile is visited, not just those in use, because a longer word may have left some
    // visible. Tile names count from 1 and letters from 0.
    for (std::size_t i = 0; i < kFlyingTiles; ++i) {
        auto* tile = kTile.in<engine::Sprite>(row, static_cast<int>(i + 1));
        if (tile == nullptr) {
            continue;
        }
        tile->setVisible(i < shown);
        if (i < shown) {
            tile->setFrame(Letter::frameFor(letters[i].asString()));
        }
    }
    // Shifts the row left by half the distance between its first and last visible tile. Five tiles
    // span four pitches, 104, so x becomes 13 * (1 - 5) = -52; a single tile stays at 0.
    row->setX(kFlyingTilePitch / 2 * (1 - static_cast<float>(shown)));
}

void WordHudLayer::onExtraWordArrived()
{
    extraWordEffect->restart();
    // Room in the jar is tested on arrival, not at the start, because an earlier word may have
    // filled it meanwhile. The effect plays either way, but a full jar neither counts the word nor
    // saves. The count must change before keepProgress(), or the saved state would lack it.
    if (!player().canCollectExtraWordReward()) {
        player().updateExtraWord(1, false);
        // The word was kept when it was found; its place in the jar is kept now.
        WordGameController::sharedController()->getCurrentGame()->keepProgress();
    }
}

void WordHudLayer::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    // Buttons are told apart by name, and a name not listed here is ignored.
    PopupController* popups = PopupController::sharedController();
    if (button->name() == "addCoinBtn") {
        popups->openShopPopup(ShopType::Coins, "Coin Store");
    } else if (button->name() == "settingsBtn") {
        popups->openSettingsPopup(false);
    } else if (button->name() == "extraWrdBtn") {
        popups->openExtraWordPopup();
    } else if (button->name() == "debugBtn") {
        publish(Events::AUTO_COMPLETE_LEVEL);
    }
}

} // namespace tavrun
