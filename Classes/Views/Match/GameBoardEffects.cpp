/*
 * Shows what happens in a match beyond the plain turn: captures, goals, ranks, chat, tutorial
 * hints and fireworks, and the walk of a token along its path. The event handlers read the match
 * through game(), return early when a seat or view is missing, and then start animations that end
 * by themselves. Captures and goals both send tokens back through movePieceToHome and show
 * experience through showXpReward. The two emitters are made hidden by initParticleEffects and
 * play through playParticleSystem, which also tells the frame rate limiter when an animation
 * begins and ends.
 */
#include "Controllers/GameServiceController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/FPSController.h"
#include "Core/Globals.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Seat/XpReward.h"

namespace tavrun {
namespace {

constexpr float kMessageSeconds = 8;
constexpr float kBurstSeconds = 1.5f;
// A hint starts at a height of 150 and rises by 10 while it fades in, so it comes to rest at 160.
constexpr float kFtueMessageY = 150;
constexpr float kFtueMessageRise = 10;
constexpr float kFtueMessageFade = 0.35f;
constexpr auto kSpark = "shine.png";

// Starts from the engine's preset and replaces just the values named here; the rest of the preset
// stays in force. snowSettings works in the same way.
engine::ParticleSettings explosionSettings()
{
    engine::ParticleSettings settings = engine::ParticleSettings::explosion();
    settings.pictures = {engine::Picture::frame(kSpark)};
    settings.colors = {engine::kWhite, {120, 230, 120}};
    settings.count = 100;
    settings.speed = {110, 150};
    return settings;
}

engine::ParticleSettings snowSettings()
{
    engine::ParticleSettings settings = engine::ParticleSettings::snow();
    settings.pictures = {engine::Picture::frame(kSpark)};
    settings.count = 20;
    settings.speed = {250, 300};
    return settings;
}

/// Whether a chat line or taunt from that seat is shown: it must be someone's, and someone not blocked.
bool isHeard(const PlayerInfo* player)
{
    return player != nullptr && !UserLocalStorage::getInstance()->isBlocked(player->getUserId());
}

} // namespace

// Sends the captured token home and, where they apply, gives the reward, lifts the blocker and
// shows the message. An event that names no existing piece is dropped before the sound is played.
void GameBoard::pieceKilled(const board::PieceKilled& capture)
{
    const int victim = capture.seat;
    const int token = capture.token;
    const int actor = capture.actingSeat;
    PlayerInfo* victimSeat = game().getPlayer(victim);
    const Piece* captured = victimSeat != nullptr ? victimSeat->getPiece(token) : nullptr;
    if (captured == nullptr) {
        return;
    }
    SoundController::sharedController()->playSound("kill_alter.mp3");
    // Rewards go to the own seat's captures, outside local matches. The token's place on the stage
    // has to be read before movePieceToHome starts the flight, so that the reward rises from the
    // box of the capture.
    if (actor == game().getSelfIndex() && game().getGameConfig()->gameMode != GameMode::LOCAL) {
        if (const PieceComponent* view = getPieceComponent(victim, token);
            view != nullptr && view->parent() != nullptr) {
            showXpReward(view->parent()->toWorld(view->position()),
                         ConfigController::getXpReward(*game().getGameConfig(), true));
        }
        GameServiceController::sharedController()->updateCoinKillAchievement();
    }
    movePieceToHome(victim, token);
    // A master stands for two tokens, so its partner in the pair goes home with it.
    if (captured->isMaster()) {
        movePieceToHome(victim, captured->getPair()->getPieceIndex());
    }
    // Without an acting seat there is nobody to credit: the token has gone home, but no blocker
    // changes and no message appears.
    if (actor == kNoSeat) {
        return;
    }
    // The owner of the capturing token counts before the seat that moved it. If seat 0 acts and
    // the event names owner 2, then seat 2's blocker is lifted and the message names seat 2's
    // colour.
    const int killer = capture.capturingOwner.value_or(actor);
    if (rules().mustKill()) {
        toggleBlocker(killer, false);
    }
    if (game().isGameType(GameType::PARCHEESI)) {
        // A bonus that the event leaves out counts as not playable here, and the message is still
        // shown. In goalReached a missing value means no message at all.
        const char* key = capture.bonusPlayable.value_or(false) ? "20_EXTRA_REWARD_USE" : "20_EXTRA_REWARD_UNUSE";
        showBoardMessage(ViewUtils::setLocalizedString(
            key,
            {{"%KILLED%", ViewUtils::getSeatColourName(victim)}, {"%KILLER%", ViewUtils::getSeatColourName(killer)}}));
    }
}

void GameBoard::goalReached(const board::PieceGoalReached& arrival)
{
    const int seat = arrival.seat;
    // The own seat gets snow and two bursts, any other seat a single burst. The experience, again
    // not in local matches, rises from the goal box.
    if (seat == game().getSelfIndex()) {
        playParticleSystem(snow.get(), 1);
        playParticleSystem(explosion.get(), 2);
        const engine::Node* goal = getBoxNode(kGoalSquare);
        if (game().getGameConfig()->gameMode != GameMode::LOCAL && goal != nullptr && goal->parent() != nullptr) {
            showXpReward(goal->parent()->toWorld(goal->position()),
                         ConfigController::getXpReward(*game().getGameConfig(), false));
        }
    } else {
        playParticleSystem(explosion.get(), 1);
    }
    if (game().isGameType(GameType::PARCHEESI) && arrival.bonusPlayable.has_value()) {
        const char* key = *arrival.bonusPlayable ? "10_EXTRA_REWARD_USE" : "10_EXTRA_REWARD_UNUSE";
        showBoardMessage(ViewUtils::setLocalizedString(key, {{"%COLOR%", ViewUtils::getSeatColourName(seat)}}));
    }
    // In the rooms where one token home is a win, the others go back to the yard.
    if (game().isGameType(GameType::LUDO) && arrival.lastToken) {
        // The tokens belong to the owner, who may differ from the seat that moved; without an
        // owner in the event the moving seat is taken. The token that has just arrived is left at
        // the goal.
        const int owner = arrival.owner.value_or(seat);
        for (int token = 0; token < kTokenCount; ++token) {
            if (token != arrival.token.value_or(kNoToken)) {
                movePieceToHome(owner, token);
            }
        }
    }
    const PlayerInfo* player = game().getPlayer(seat);
    if (SeatPanel* panel = seatPanel(seat); panel != nullptr && player != nullptr) {
        // Read again after the goal, because the match may now have this seat playing for its
        // partner.
        panel->toggleDiceSharing(player->isPlayingPartner());
    }
}

// The start point comes in stage coordinates and is converted into those of the reward's parent,
// so nothing can be shown without a parent. The position is set before show, which starts the
// drift from there.
void GameBoard::showXpReward(engine::Vec2 from, int amount)
{
    if (xpReward == nullptr || xpReward->parent() == nullptr) {
        return;
    }
    // It drifts to the own seat, which lies at the same place in the seats' layer as in its own.
    const int ownSeat = game().getSelfIndex();
    xpReward->setPosition(xpReward->parent()->toLocal(from));
    xpReward->show(amount, getPlayerSeatingPosition(ownSeat, ownSeat), true);
}

void GameBoard::gameComplete(const board::GameComplete& result)
{
    if (SeatPanel* panel = seatPanel(result.seat)) {
        panel->showRank(result.rank);
        panel->deactivate();
    }
}

// Shows the text for eight seconds. If the layout has no "message" label, the box appears with its
// text unchanged.
void GameBoard::showBoardMessage(std::string_view text)
{
    if (boardMessenger == nullptr) {
        return;
    }
    boardMessenger->setVisible(true);
    if (auto* message = boardMessenger->find<engine::Text>("message")) {
        message->setLiteral(text);
    }
    // An earlier message's wait is not cancelled, and hides this one when it ends.
    boardMessenger->run(engine::actions::after(kMessageSeconds, [this] { hideBoardMessage(); }));
}

void GameBoard::hideBoardMessage()
{
    if (boardMessenger != nullptr) {
        boardMessenger->setVisible(false);
    }
}

// A line from an empty or blocked seat is dropped before it is stored, so it does not enter the
// match's chat either. The line is stored before the layers are told, so that they find it there.
void GameBoard::gameMessage(const board::GameMsg& line)
{
    if (!isHeard(game().getPlayer(line.seat))) {
        return;
    }
    game().newChatMessage(line.seat, line.text);
    layers.chatLineAdded();
    SoundController::sharedController()->playSound("ping.mp3");
    if (SeatPanel* panel = seatPanel(line.seat)) {
        panel->showChatMessage(line.text);
    }
}

// Filtered like a chat line, but not stored in the match: a taunt appears on the seat's panel and
// leaves no entry in the chat.
void GameBoard::newTaunt(const board::NewTaunt& taunt)
{
    if (!isHeard(game().getPlayer(taunt.seat))) {
        return;
    }
    SoundController::sharedController()->playSound("ping.mp3");
    if (SeatPanel* panel = seatPanel(taunt.seat)) {
        panel->showTaunt(taunt.kind, taunt.id);
    }
}

void GameBoard::onTuteMessageChange(const board::TuteMessageChange& change)
{
    // An empty key is the signal to take the hint away; any other key is looked up as text.
    if (change.key.empty()) {
        hideFtueMessage();
    } else {
        showFtueMessage(ViewUtils::getLocalizedString(change.key));
    }
}

void GameBoard::showFtueMessage(std::string_view text)
{
    if (ftueMessage == nullptr) {
        return;
    }
    ftueMessage->setVisible(true);
    ftueMessage->setLiteral(text);
    // An earlier hint may still be fading and rising. Its actions are stopped before height and
    // opacity are reset, because moveBy is relative: without the reset each new hint would end 10
    // higher than the last. The fade and the rise are run separately and so play at the same time.
    ftueMessage->stopAllActions();
    ftueMessage->setY(kFtueMessageY);
    ftueMessage->setOpacity(0);
    ftueMessage->run(engine::actions::fadeIn(kFtueMessageFade));
    ftueMessage->run(engine::actions::moveBy(kFtueMessageFade, {0, kFtueMessageRise}));
}

void GameBoard::hideFtueMessage()
{
    if (ftueMessage != nullptr) {
        ftueMessage->setVisible(false);
    }
}

void GameBoard::toggleAuto(bool on)
{
    if (SeatPanel* panel = seatPanel(game().getSelfIndex())) {
        panel->toggleAuto(on);
    }
    // Each notice is shown a few times on a device, until the player knows it.
    constexpr int kShowings = 4;
    const std::string_view notice = on ? "PLAYER_TO_BOT_MSG" : "BOT_TO_PLAYER_MSG";
    const std::string key = "vq:auto_msg::" + std::string(notice);
    UserLocalStorage& stored = *UserLocalStorage::getInstance();
    // The count is kept under a key for each notice, so the two are counted apart. With 0 to 3
    // showings stored the notice appears and the count goes up by one; from 4 on it stays away.
    if (const int shown = stored.getCountForKey(key); shown < kShowings) {
        stored.setCountForKey(key, shown + 1);
        PopupController::sharedController()->openGenericMesssagePopup(BannerPlace::Top, notice);
    }
}

// Makes each emitter once, guarded by its member, and leaves it stopped and hidden until
// playParticleSystem starts it. The page's own references keep both alive besides the holder.
void GameBoard::initParticleEffects()
{
    if (emitterHolder == nullptr) {
        return;
    }
    if (!explosion) {
        explosion = engine::makeRef<engine::ParticleSystem>(explosionSettings());
        explosion->setVisible(false);
        explosion->stop();
        emitterHolder->addChild(explosion);
    }
    if (!snow) {
        const engine::Size screen = engine::stage().visibleSize();
        snow = engine::makeRef<engine::ParticleSystem>(snowSettings());
        snow->setPosition({0, screen.height * 0.5f});
        snow->setVisible(false);
        snow->stop();
        emitterHolder->addChild(snow);
    }
}

// Queues the bursts as one sequence on the page: start, wait 1.5 seconds, stop, and so on, so two
// bursts take 3 seconds. The early return stands before onAnimStart, which has to be matched by
// exactly one onAnimStop; that is why the last burst alone reports the end.
void GameBoard::playParticleSystem(engine::ParticleSystem* emitter, int bursts)
{
    if (emitter == nullptr || bursts <= 0) {
        return;
    }
    const engine::Vec2 origin = emitter->position();
    FPSController::getInstance()->onAnimStart();
    std::vector<engine::Ref<engine::Action>> steps;
    for (int burst = 1; burst <= bursts; ++burst) {
        // The game's generator, so that a seed replays the fireworks too.
        const auto dx = static_cast<float>(Globals::getRand(10, 80) - 40);
        const auto dy = static_cast<float>(Globals::getRand(10, 80) - 40);
        steps.push_back(engine::actions::call([emitter, origin, dx, dy] {
            SoundController::sharedController()->playSound("firework.mp3");
            // Counted from the origin read at the start, so the offsets of several bursts do not
            // add up. Stopping and clearing before the start removes particles left from the burst
            // before.
            emitter->setPosition({origin.x + dx, origin.y + dy});
            emitter->stop();
            emitter->clear();
            emitter->setVisible(true);
            emitter->start();
        }));
        steps.push_back(engine::actions::delay(kBurstSeconds));
        const bool isLast = burst == bursts;
        steps.push_back(engine::actions::call([emitter, isLast] {
            emitter->stop();
            emitter->setVisible(false);
            if (isLast) {
                FPSController::getInstance()->onAnimStop();
            }
        }));
    }
    run(engine::actions::sequence(std::move(steps)));
}

// Turns the path into one sequence of moves on the token, with the report of arrival as its last
// step. Because the report is part of the sequence, stopping the token's actions on the way also
// drops it. An empty path reports at once, with kHomeSquare and tag 0.
void GameBoard::walkToken(PieceComponent& mover, int ownerSeat, int token, const DynamicValueList& path,
                          const StepHook& eachStep, std::function<void(int lastBox, int lastTag)> arrived)
{
    constexpr float kStepSeconds = 0.3f;
    const bool plain = game().isFastMove() || game().isFastMode();
    // Each of the two fast settings halves the step: 0.3 seconds normally, 0.15 with either one,
    // 0.075 with both. Five boxes at normal speed take 1.5 seconds.
    const float step = (game().isFastMode() ? kStepSeconds / 2 : kStepSeconds) / (game().isFastMove() ? 2 : 1);
    const bool withSound = UserController::sharedController()->isSoundOn();
    std::vector<engine::Ref<engine::Action>> moves;
    std::vector<engine::Ref<engine::Action>> sounds;
    int lastBox = kHomeSquare;
    int lastTag = 0;
    for (const DynamicValue& each : path) {
        const int box = each.asInt();
        const engine::Node* node = getBoxNode(box);
        // The goal has a spot for each token, so it is not looked up like a common box. A box
        // without a node gives the place where the token stood when the walk was built, and tag 0.
        const engine::Vec2 target = box == kGoalSquare ? getGoalEndPosition(ownerSeat, token)
                                                       : (node != nullptr ? node->position() : mover.position());
        moves.push_back(engine::actions::moveTo(step, target, plain ? engine::Ease::Linear : engine::Ease::BackOut));
        // The hook can append to the same sequence. An action of its own that takes time delays
        // the following moves, but not the clicks, which are timed separately.
        if (eachStep) {
            eachStep(target, moves);
        }
        if (withSound) {
            sounds.push_back(
                engine::actions::call([] { SoundController::sharedController()->playSound("token_move.mp3"); }));
            sounds.push_back(engine::actions::delay(step));
        }
        lastBox = box;
        lastTag = node != nullptr ? node->tag() : 0;
    }
    moves.push_back(
        engine::actions::call([arrived = std::move(arrived), lastBox, lastTag] { arrived(lastBox, lastTag); }));
    mover.run(engine::actions::sequence(std::move(moves)));
    if (!sounds.empty()) {
        // The clicks run beside the moves, one per step and with the same step length, so that
        // they fall on the start of each move.
        mover.run(engine::actions::sequence(std::move(sounds)));
    }
}

} // namespace tavrun
