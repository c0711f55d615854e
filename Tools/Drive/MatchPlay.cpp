// What a person does in a Ludo or Parcheesi match: the board's own buttons, touched for real.

#include "Controllers/Match/GameController.h"
#include "Controllers/SceneController.h"
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventListener.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Tools/Drive/Player.h"
#include "Tools/Drive/Screen.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Seat/PlayerComponent.h"
#include "Views/Match/Tooltip.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>

namespace tavrun::drive {

namespace {

Game* match()
{
    // Asks for the existing controller, so that merely looking for a match does not create one.
    GameController* controller = GameController::existing();
    return controller != nullptr ? controller->getCurrentGame() : nullptr;
}

const PlayerInfo* seatOnTurn()
{
    return match() != nullptr ? match()->getPlayer(match()->getCurrentIndex()) : nullptr;
}

/// Whether the seat panel on turn would offer its dice when the match starts or comes back: the board's rule.
bool rollsOnStart(const PlayerInfo& player)
{
    // Needs a match: the caller has found a seat on turn before it asks, which shows that there is
    // one.
    const PlayerState state = player.getState();
    const bool hasBonus = state == PlayerState::CAPTURED || state == PlayerState::REACHED_GOAL;
    if (match()->isGameType(GameType::LUDO)) {
        return player.canRollDice() || hasBonus || state == PlayerState::ON_TURN;
    }
    // In Parcheesi a bonus or rolls not yet used come first: a seat that may roll but still holds
    // a 3 is not offered the dice.
    return player.canRollDice() && !hasBonus && player.getRolls().empty();
}

} // namespace

/// The panel of a seat on the board on screen; a seat that has one rolls its own dice.
PlayerComponent* panelOf(int seat)
{
    SceneController* scenes = SceneController::existing();
    // Gives null while another page is up, and also where the board has a panel of another kind
    // for the seat.
    auto* page = scenes != nullptr ? dynamic_cast<GameBoard*>(scenes->getCurrentPage()) : nullptr;
    return page != nullptr ? dynamic_cast<PlayerComponent*>(page->seatPanel(seat)) : nullptr;
}

/// Plays the seat panels' part where the board has none: it offers the dice when a panel would enable its dice
/// button, presses them through the event that the button publishes, and ends each roll on the next frame. It has no
/// turn clock.
class SeatStandIn {
public:
    SeatStandIn()
    {
        subscribe<board::SwitchTurn>(this, [this](const auto&) { offerToPerson(); });
        subscribe<board::ExtraDiceRoll>(this, [this](const auto&) { offerToPerson(); });
        subscribe<board::GameStart>(this, [this](const auto&) { offerOnStart(); });
        subscribe<board::GameStartImplement>(this, [this](const auto&) { offerOnStart(); });
        subscribe<board::DiceRoll>(this, [this](const board::DiceRoll& roll) {
            // A real panel ends its own roll. Ending it here as well would complete the same roll
            // twice.
            if (panelOf(roll.seat) != nullptr) {
                return;
            }
            // Put off to a later frame, so that the end of the roll is not published while the
            // roll itself is still being handled. The seat is copied because the event may be gone
            // by then, as may the match, which is why it is looked up again.
            engine::scheduler().scheduleOnce(this, "roll", 0, [seat = roll.seat] {
                if (match() != nullptr) {
                    publish(board::DiceRollComplete{.seat = seat, .undoOffered = false});
                }
            });
        });
    }
    ~SeatStandIn()
    {
        // The listeners and the scheduled call are both registered under this pointer, and the
        // listeners use it, so both must go before the object does.
        ZTEventListener::removeAllListenerForTarget(this);
        engine::scheduler().cancelAll(this);
    }
    SeatStandIn(const SeatStandIn&) = delete;
    SeatStandIn& operator=(const SeatStandIn&) = delete;

    [[nodiscard]] bool offersDice() const { return offered; }
    void pressDice(int seat)
    {
        // Withdrawn before the press is published: what follows from the press may offer the dice
        // again, and clearing the flag afterwards would lose that offer.
        offered = false;
        publish(board::DicePressed{seat});
    }

private:
    void offerOnStart()
    {
        const PlayerInfo* player = seatOnTurn();
        offered = player != nullptr && player->isHuman() && rollsOnStart(*player);
    }

    void offerToPerson()
    {
        const PlayerInfo* player = seatOnTurn();
        // Set either way, so when the turn passes to a computer player, an offer left over from a
        // person is withdrawn.
        offered = player != nullptr && player->isHuman();
    }

    bool offered = false;
};

namespace {

// Bounds the loops over turns and moves below, so that a match that never ends fails instead of
// hanging.
constexpr int kMostTurns = 5000;
/// A person takes this long to see what the match asks, and the match has settled by then.
constexpr float kReaction = 0.3f;

GameBoard* board()
{
    SceneController* scenes = SceneController::existing();
    return scenes != nullptr ? dynamic_cast<GameBoard*>(scenes->getCurrentPage()) : nullptr;
}

bool isOver()
{
    // No match counts as over, so a wait for the next move also ends when the match has been left.
    return match() == nullptr || match()->getState() == GameState::OVER;
}

/// Changes whenever the match moves on: the seat on turn, the match's state and where every token stands.
std::vector<int> progressOf()
{
    std::vector<int> progress;
    if (match() == nullptr) {
        return progress;
    }
    // The values are compared with an earlier list and never read one by one. Seats without a
    // player add nothing, and without a match the list is empty.
    progress.push_back(match()->getCurrentIndex());
    progress.push_back(static_cast<int>(match()->getState()));
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (const PlayerInfo* player = match()->getPlayer(seat)) {
            for (int token = 0; token < kTokenCount; ++token) {
                progress.push_back(player->getPiece(token)->getGlobalBoxIndex());
            }
        }
    }
    return progress;
}

bool chooserIsShown()
{
    return board() != nullptr && board()->getTooltip() != nullptr && board()->getTooltip()->isShown();
}

/// The tokens that a tap would choose, of the seat whose tokens the seat on turn moves.
std::vector<PieceComponent*> tokensOnOffer()
{
    std::vector<PieceComponent*> offered;
    const PlayerInfo* onTurn = seatOnTurn();
    // The seat that moves can be another than the one on turn, so the tokens are looked up by the
    // mover's index.
    const PlayerInfo* mover = onTurn != nullptr ? match()->getMover(onTurn->getIndex()) : nullptr;
    // While the chooser is up it has to be answered first, so no token counts as being on offer.
    if (board() == nullptr || mover == nullptr || chooserIsShown()) {
        return offered;
    }
    for (int token = 0; token < kTokenCount; ++token) {
        PieceComponent* view = board()->getPieceComponent(mover->getIndex(), token);
        if (view != nullptr && view->isSelectable() && view->getButton() != nullptr && view->getButton()->isEnabled()) {
            offered.push_back(view);
        }
    }
    return offered;
}

/// The seat on turn is a person at this device whose dice are offered.
bool awaitsRoll(const SeatStandIn& seats)
{
    const PlayerInfo* player = seatOnTurn();
    const PlayerComponent* panel = player != nullptr ? panelOf(player->getIndex()) : nullptr;
    const engine::Widget* dice = panel != nullptr ? panel->getDiceButton() : nullptr;
    const bool offered =
        panel != nullptr ? dice != nullptr && dice->isShown() && dice->isEnabled() : seats.offersDice();
    // The dice may be offered while a token or a number can still be chosen. The roll is then not
    // what is awaited.
    return offered && board() != nullptr && player != nullptr && player->isHuman() && tokensOnOffer().empty()
        && !chooserIsShown();
}

engine::Node* numberButton(int number)
{
    if (!chooserIsShown()) {
        return nullptr;
    }
    for (int box = 1; box <= Tooltip::kMaxNumbers; ++box) {
        engine::Node* holder = board()->getTooltip()->child("box" + std::to_string(box));
        auto* button = holder != nullptr && holder->isVisible() ? holder->child<engine::Widget>("btn") : nullptr;
        // The button is known by its tag, which holds the number it stands for. The box's place in
        // the row does not tell it.
        if (button != nullptr && button->tag() == number) {
            return button;
        }
    }
    return nullptr;
}

std::optional<int> numberIn(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number: 12 is taken, while 12a stops at the a and gives nothing,
    // as do an empty text and a number too large for an int.
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

/// By `Location`.
constexpr std::array<std::string_view, kSeatCount> kCornerNames{"bottom-left", "bottom-right", "top-left", "top-right"};

std::string_view cornerName(Location corner)
{
    return kCornerNames.at(static_cast<std::size_t>(corner));
}

/// The corner of the board that a point of the stage lies in, around the goal in the board's middle.
Location cornerOf(engine::Vec2 point)
{
    // Needs a board on screen. Heights grow upwards, and a point level with the middle counts as
    // top, one straight above or below it as right.
    const engine::Vec2 middle = board()->getBoxNode(kGoalSquare)->worldPosition();
    if (point.y < middle.y) {
        return point.x < middle.x ? Location::BottomLeft : Location::BottomRight;
    }
    return point.x < middle.x ? Location::TopLeft : Location::TopRight;
}

engine::Vec2 onStage(const engine::Node& node, engine::Vec2 point)
{
    // A node's position is given in its parent's space, so it is the parent that has to convert
    // it.
    return node.parent() != nullptr ? node.parent()->toWorld(point) : point;
}

/// What a seat's turn clock shows: whether it counts, whether its ring is up, and the time it holds.
struct Clock {
    bool running = false;
    bool ringShown = false;
    int milliseconds = 0;
    float filled = 0;

    [[nodiscard]] std::string_view state() const
    {
        // The ring decides first: with it hidden the clock is stopped, even if it still counts or
        // holds time. An empty Clock is therefore a stopped one.
        if (!ringShown) {
            return "stopped";
        }
        return running ? "running" : "frozen";
    }
};

std::optional<Clock> clockOf(int seat)
{
    const PlayerComponent* panel = panelOf(seat);
    const engine::RadialProgress* ring = panel != nullptr ? panel->getTurnRing() : nullptr;
    // No value means that there is no panel or no ring to look at, which is not the same as a
    // clock that is stopped.
    if (ring == nullptr) {
        return std::nullopt;
    }
    return Clock{.running = panel->isTimerRunning(),
                 .ringShown = ring->isShown(),
                 .milliseconds = panel->getRemainingMilliseconds(),
                 .filled = ring->percent()};
}

std::optional<GameMode> modeNamed(std::string_view name)
{
    if (name == "local") {
        return GameMode::LOCAL;
    }
    if (name == "computer") {
        return GameMode::COMPUTER;
    }
    // The mode may also be written as its number, but just for the same two modes.
    const std::optional<int> number = numberIn(name);
    if (number == static_cast<int>(GameMode::LOCAL) || number == static_cast<int>(GameMode::COMPUTER)) {
        return static_cast<GameMode>(*number);
    }
    return std::nullopt;
}

/// Seat 0 is the player's; in a match on one device a friend takes each other seat, opposite in a match of two, and
/// the computer players come by themselves.
GameConfig configFor(GameType type, GameMode mode, int room, int players)
{
    GameConfig config;
    config.players = players;
    config.gameType = type;
    config.gameMode = mode;
    config.roomType = static_cast<RoomType>(room);
    DynamicValueIntKeyMap seats{{0, UserController::sharedController()->getCurrentUser()->getValueMapInfo()}};
    // The mode stands in the loop's condition, so a match against the computer gets no friends at
    // all. With 2 players the one friend sits opposite seat 0; with 3, the friends take seats 1
    // and 2.
    for (int other = 1; mode == GameMode::LOCAL && other < players; ++other) {
        const std::string name = "Friend " + std::to_string(other);
        seats[players == 2 ? oppositeSeat(0) : other] = DynamicValueMap{{"UI", name}, {"NM", name}};
    }
    config.extra = {{"PL", std::move(seats)}, {"SI", 0}};
    return config;
}

} // namespace

Failure Player::startMatch(std::string_view game, std::string_view setup)
{
    const GameType type = game == "ludo" ? GameType::LUDO : GameType::PARCHEESI;
    // An app plays one of the two board games, so the game asked for must be the app's own. The
    // word game is refused before that question.
    if (!GameConstant::isBoardGame() || GameConstant::isAppLudo() != (type == GameType::LUDO)) {
        return fmt::format("this app does not play {}: give the driver --game {}", game, game);
    }
    std::vector<std::string_view> words;
    for (std::string_view rest = setup; !rest.empty();) {
        const std::size_t blank = rest.find(' ');
        words.push_back(rest.substr(0, blank));
        rest = blank == std::string_view::npos ? "" : rest.substr(rest.find_first_not_of(' ', blank));
    }
    // Unless there are exactly three words, all three values stay empty and the usage below is
    // returned.
    const std::optional<GameMode> mode = words.size() == 3 ? modeNamed(words[0]) : std::nullopt;
    const std::optional<int> room = words.size() == 3 ? numberIn(words[1]) : std::nullopt;
    const std::optional<int> players = words.size() == 3 ? numberIn(words[2]) : std::nullopt;
    if (!mode || !room || !players || *players < 2 || *players > kSeatCount) {
        return fmt::format("write `match {} local|computer ROOM PLAYERS`, with 2 to 4 players", game);
    }
    // The configuration takes seat 0 from the current user, so it cannot be built before there is
    // one.
    if (Failure failure = waitFor("a signed-in player", [] {
            return UserController::existing() != nullptr
                && UserController::sharedController()->getCurrentUser() != nullptr;
        })) {
        return failure;
    }
    // Made before the match starts, because it learns of the start from events and would miss
    // those published earlier. It is kept for later matches.
    if (!seats) {
        seats = std::make_shared<SeatStandIn>();
    }
    GameController::sharedController()->startGame(configFor(type, *mode, *room, *players));
    return waitFor("the board", [] { return board() != nullptr && board()->isShown(); });
}

bool Player::inMatch()
{
    if (!seats && match() != nullptr) {
        seats = std::make_shared<SeatStandIn>();
    }
    return seats != nullptr;
}

Failure Player::touchNode(const engine::Node& node)
{
    engine::TouchDispatcher& finger = engine::touches();
    // The press comes first, because just the dispatcher can tell which node takes the finger.
    // Until the release nothing has been tapped, so a touch that went elsewhere can still be
    // called off.
    finger.press(screen::centreOf(node));
    const engine::Node* taker = finger.swallower();
    // Walks up from the inner node to the outer one. A node holds itself, and null is held by
    // nothing.
    const auto holds = [](const engine::Node* outer, const engine::Node* inner) {
        while (inner != nullptr && inner != outer) {
            inner = inner->parent();
        }
        return inner != nullptr;
    };
    // A card is touched through the button that it holds, which may be drawn clear; a list takes the touch first, to
    // tell a tap from a drag, and passes a tap on.
    const bool reached = finger.reaches(node) || holds(&node, taker)
        || (dynamic_cast<const engine::ScrollView*>(taker) != nullptr && holds(taker, &node));
    if (!reached) {
        const std::string instead = taker != nullptr ? screen::pathOf(*taker) : "nothing";
        // Cancelled and not released, so that the node in the way is not tapped by mistake.
        finger.cancel();
        return fmt::format("the touch on {} went to {}", screen::pathOf(node), instead);
    }
    return release();
}

Failure Player::roll()
{
    if (!inMatch()) {
        return "no match has been started";
    }
    // The end of the match also ends the wait, as no roll would come after it.
    const auto asked = [this] { return awaitsRoll(*seats) || isOver(); };
    if (Failure failure = waitFor("a roll at this device", asked)) {
        return failure;
    }
    // The question must still stand after the time a person takes to react. If it has gone by
    // then, the loop waits for the next one and gives that the same time.
    for (std::ignore = wait(kReaction); !asked(); std::ignore = wait(kReaction)) {
        if (Failure failure = waitFor("a roll at this device", asked)) {
            return failure;
        }
    }
    if (isOver()) {
        return "the match is over";
    }
    const int seat = match()->getCurrentIndex();
    if (const PlayerComponent* panel = panelOf(seat); panel != nullptr && panel->getDiceButton() != nullptr) {
        return touchNode(*panel->getDiceButton());
    }
    seats->pressDice(seat);
    runFrame();
    return std::nullopt;
}

Failure Player::tapToken(int token)
{
    const auto offered = [token] {
        const std::vector<PieceComponent*> views = tokensOnOffer();
        return std::ranges::find(views, token, &PieceComponent::getPieceIndex) != views.end();
    };
    if (Failure failure = waitFor(fmt::format("token {} to be on offer", token), offered)) {
        return failure;
    }
    // Fetched again after the wait, so that no pointer from an earlier frame is used. The token is
    // there because the wait has just ended on its being offered.
    const std::vector<PieceComponent*> views = tokensOnOffer();
    const auto view = std::ranges::find(views, token, &PieceComponent::getPieceIndex);
    return touchNode(*(*view)->getButton());
}

Failure Player::chooseNumber(int number)
{
    if (Failure failure = waitFor(fmt::format("the number {}", number), [number] { return numberButton(number); })) {
        return failure;
    }
    return touchNode(*numberButton(number));
}

Failure Player::playTurn()
{
    if (!inMatch()) {
        return "no match has been started";
    }
    const auto asked = [this] {
        return isOver() || awaitsRoll(*seats) || !tokensOnOffer().empty() || chooserIsShown();
    };
    // Once this device's seat is done the others play on without it: the wait is in vain only when the match stands
    // still that long.
    Failure failure = fmt::format("the match went on for {} moves without asking this device", kMostTurns);
    for (int move = 0; move < kMostTurns; ++move) {
        const std::vector<int> before = progressOf();
        // Any progress ends the wait as well, so the time allowed counts from the last move of the
        // match and not from the start of the loop. A long run of other seats' turns does not fail
        // it.
        if (Failure stood =
                waitFor("the match to ask this device", [&] { return asked() || progressOf() != before; })) {
            failure = stood;
            break;
        }
        // The comma lets the reaction time pass and then asks again. A question that has gone by
        // itself sends the loop round once more.
        if (asked() && (std::ignore = wait(kReaction), asked())) {
            failure = std::nullopt;
            break;
        }
    }
    // The failure is cleared only by a question that stood, so here the match has either stopped
    // moving or used up all its moves. It still exists, since a match that has gone counts as over
    // and ends the loop without failure.
    if (failure) {
        const PlayerInfo* player = seatOnTurn();
        return fmt::format("{}: seat {} is on turn, the match in state {}, the seat in state {}", *failure,
                           match()->getCurrentIndex(), static_cast<int>(match()->getState()),
                           player != nullptr ? static_cast<int>(player->getState()) : -1);
    }
    if (isOver()) {
        return std::nullopt;
    }
    // The chooser comes before tokens and dice, because neither counts as on offer while it is
    // shown.
    if (chooserIsShown()) {
        // Takes the first visible number, so a match played this way depends on the order of the
        // boxes and not on which move is better.
        for (int box = 1; box <= Tooltip::kMaxNumbers; ++box) {
            const engine::Node* holder = board()->getTooltip()->child("box" + std::to_string(box));
            if (holder != nullptr && holder->isVisible()) {
                return touchNode(*holder->child("btn"));
            }
        }
    }
    // Tokens of one seat may stand on each other; a finger takes the one in front.
    for (PieceComponent* view : tokensOnOffer()) {
        // Each token is tried with a real press. One that is covered does not get the finger, so
        // the press is cancelled and the next token tried.
        engine::touches().press(screen::centreOf(*view->getButton()));
        if (engine::touches().reaches(*view->getButton())) {
            return release();
        }
        engine::touches().cancel();
    }
    // Asked after the tokens, as the dice are not awaited while a token can be moved. The call to
    // roll waits for the reaction time again.
    if (awaitsRoll(*seats)) {
        return roll();
    }
    // With no token left on offer the question has passed by itself, which is no failure.
    return tokensOnOffer().empty() ? std::nullopt : Failure("no finger reaches a token on offer");
}

Failure Player::finishMatch()
{
    // A turn here is one answer to the match: a roll and the move after it count as two.
    for (int turn = 0; turn < kMostTurns; ++turn) {
        if (isOver()) {
            return std::nullopt;
        }
        if (Failure failure = playTurn()) {
            return failure;
        }
    }
    return fmt::format("the match went on for {} turns", kMostTurns);
}

Failure Player::expectSeat(int seat, std::string_view corner)
{
    const auto* named = std::ranges::find(kCornerNames, corner);
    if (named == kCornerNames.end() || !isSeatIndex(seat)) {
        return fmt::format("write `seat 0-3 {}`", fmt::join(kCornerNames, "|"));
    }
    // The names follow the order of Location, so the index is the value: top-left is at 2 and
    // becomes the Location of value 2.
    const auto wanted = static_cast<Location>(named - kCornerNames.begin());
    // Rewritten at each look, so that after a failed wait the message can say what stood there
    // last.
    std::string seen = "no panel";
    const auto stands = [&] {
        const PlayerComponent* panel = panelOf(seat);
        // A panel is found through the board on screen, so where there is a panel, the board may
        // be used without a check.
        const PieceComponent* token = panel != nullptr ? board()->getPieceComponent(seat, 0) : nullptr;
        if (token == nullptr) {
            return false;
        }
        // Three things must agree: where the panel really stands, which corner it was laid out
        // for, and where the seat's tokens have their home. The home is asked for and not the
        // token's place, since the token may be out on the track.
        const Location place = cornerOf(onStage(*panel, panel->position()));
        const Location yard = cornerOf(onStage(*token, board()->getHomePosition(seat, 0)));
        seen = fmt::format("the panel {}, laid out for the {}, the yard {}", cornerName(place),
                           cornerName(panel->getLocation()), cornerName(yard));
        return place == wanted && panel->getLocation() == wanted && yard == wanted;
    };
    if (Failure failure = waitFor(fmt::format("seat {} to stand {}", seat, corner), stands)) {
        return fmt::format("{}: {}", *failure, seen);
    }
    return std::nullopt;
}

Failure Player::expectTimer(int seat, std::string_view state)
{
    const auto inState = [seat, state] {
        const std::optional<Clock> clock = clockOf(seat);
        // A running or frozen clock must also hold some time. A stopped one may be at zero.
        return clock && clock->state() == state && (state == "stopped" || clock->milliseconds > 0);
    };
    const std::string what = fmt::format("seat {}'s turn clock to be {}", seat, state);
    if (Failure failure = waitFor(what, inState)) {
        const std::optional<Clock> clock = clockOf(seat);
        return clock ? fmt::format("{}: it is {} at {} ms", *failure, clock->state(), clock->milliseconds)
                     : fmt::format("{}: seat {} has no panel with a clock", *failure, seat);
    }
    // A panel that goes, with its match, takes its clock with it.
    const auto now = [seat] { return clockOf(seat).value_or(Clock{}); };
    if (state == "running") {
        // It drains, from the most that it has held, which a new turn or a roll's end sets anew.
        int most = now().milliseconds;
        // Say it held 12000 ms and a new turn sets it to 15000: the most rises to 15000, and the
        // next tick below that shows it draining. Measured from 12000 it would seem to stand still
        // for three seconds.
        const auto drains = [&] {
            most = std::max(most, now().milliseconds);
            return now().milliseconds < most;
        };
        if (Failure failure = waitFor(what, drains)) {
            return fmt::format("{}: it holds {} ms", *failure, most);
        }
        return std::nullopt;
    }
    if (state != "frozen") {
        return std::nullopt;
    }
    // Until it counts again, or the turn ends. Set anew, it may be frozen again within the frame: by a move that
    // the roll's end starts at once.
    const Clock held = now();
    Failure drained;
    bool setAnew = false;
    const auto thawed = [&] {
        const Clock shown = now();
        // More time than it held cannot come from counting down, so the clock has been set anew
        // and the held time no longer applies.
        setAnew = shown.milliseconds > held.milliseconds;
        // While frozen, both the time and the filled part of the ring must stay as they were: a
        // ring that drains on its own is a failure too.
        if (shown.state() == "frozen" && !setAnew
            && (shown.milliseconds != held.milliseconds || shown.filled != held.filled)) {
            drained = fmt::format("seat {}'s frozen clock went from {} to {} ms", seat, held.milliseconds,
                                  shown.milliseconds);
        }
        return drained || setAnew || shown.state() != "frozen";
    };
    if (Failure failure = waitFor(fmt::format("seat {}'s frozen clock to run again", seat), thawed)) {
        return failure;
    }
    // A clock that drained returns its message. In the other two cases the message is empty, which
    // means success, since there is no held time left to compare with.
    if (drained || setAnew || now().state() == "stopped") {
        return drained;
    }
    // Its first tick tells the time that it took up again.
    const int resumedAt = now().milliseconds;
    // Waits for a change in either direction, because the old reading may still be shown when the
    // clock starts to count again.
    if (Failure failure = waitFor("a tick of the clock", [&] { return now().milliseconds != resumedAt; })) {
        return failure;
    }
    const int after = now().milliseconds;
    // In milliseconds. A clock that held 9000 may go on from 8950, but one at 8800 has lost time
    // while it was frozen.
    constexpr int kTicksOfSlack = 100;
    return after >= held.milliseconds - kTicksOfSlack
        ? Failure{}
        : fmt::format("seat {}'s clock held {} ms and went on from {}", seat, held.milliseconds, after);
}

Failure Player::playUntil(std::string_view node, std::string_view text)
{
    const auto showsNow = [node, text] { return text.empty() ? sees(node) : sees(node, text); };
    bool shown = showsNow();
    // The observer below refers to locals of this call, so it must not outlive it. The outer one
    // is called from within it and put back before the return.
    const std::function<void()> outer = frameObserver;
    frameObserver = [&] {
        if (outer) {
            outer();
        }
        // Looked at in each frame and kept once true, because the node may come and go again
        // within a single turn.
        shown = shown || showsNow();
    };
    Failure failure;
    for (int turn = 0; turn < kMostTurns && !shown && !failure; ++turn) {
        failure = isOver() ? Failure("the match is over") : playTurn();
    }
    frameObserver = outer;
    // Being seen counts for more than a failure of the same turn: the match may end in the very
    // turn that shows the node.
    if (shown) {
        return std::nullopt;
    }
    const std::string sought = text.empty() ? std::string(node) : fmt::format("{} showing \"{}\"", node, text);
    return fmt::format("{} before {}", failure.value_or(fmt::format("{} turns went", kMostTurns)), sought);
}

} // namespace tavrun::drive
