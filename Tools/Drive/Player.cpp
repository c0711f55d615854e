/*
 * Drives the running game the way a player would, by finding nodes on screen, pressing and moving
 * a finger on them, and checking what the screen or the local server's player record then shows. A
 * step returns a Failure that is empty on success and otherwise holds a message, so `if (Failure x
 * = ...)` is the branch for what went wrong. Waiting goes through waitFor, which runs the app
 * frame by frame until a condition holds, the app ends or the patience runs out. Taps build on
 * that wait, and word swipes first wait for canSwipe, then press with hold and lift with release.
 * The steps share the finger, the engine clock and the `ended` flag, so their order matters.
 */
#include "Tools/Drive/Player.h"

#include "Controllers/PopupController.h"
#include "Controllers/WordGameController.h"
#include "Core/Language/Application.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Core/Clock.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/CheckBox.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/TextField.h"
#include "Host/Desktop/GameRun.h"
#include "Models/Words/Puzzle.h"
#include "Models/Words/WordGame.h"
#include "Platform/DeviceInfoInterface.h"
#include "Server/Startup/LocalServer.h"
#include "Tools/Drive/Screen.h"
#include "Views/Kit/PopupLayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace tavrun::drive {
namespace {

// Measured on the engine clock and granted to each waitFor separately, so a step that waits
// several times can take a multiple of it.
constexpr engine::Clock::Seconds kPatience{30};

constexpr std::string_view kWheel = "letterContainer";
constexpr std::string_view kHostDialog = "dialogPanel";
constexpr std::string_view kCoinCounter = "coinCount";
constexpr auto kNoLocalServer = "this step needs the local server";

// Null both before the controller exists and while it has no game, so callers can poll it from the
// very first frame.
WordGame* runningGame()
{
    WordGameController* controller = WordGameController::existing();
    return controller != nullptr ? controller->getCurrentGame() : nullptr;
}

/// Back to front. One that has been closed is among them, and takes touches, until its exit has played.
std::vector<const engine::Node*> visiblePopups()
{
    std::vector<const engine::Node*> popups;
    if (PopupController* controller = PopupController::existing()) {
        for (const engine::Ref<engine::Node>& child : controller->getBaseLayer()->children()) {
            if (child->isVisible() && dynamic_cast<const PopupLayer*>(child.get()) != nullptr) {
                popups.push_back(child.get());
            }
        }
    }
    return popups;
}

// More visible popups than open ones means that one is still playing its exit. With two visible
// and one open, a node outside the frontmost popup counts as behind it, and a tap there has to
// wait. A node inside the frontmost popup is reachable even then.
bool isBehindLeavingPopup(const engine::Node* node)
{
    const std::vector<const engine::Node*> popups = visiblePopups();
    // Popups in the list prove that the controller exists, which is why the empty check has to
    // come before the dereference.
    if (popups.empty() || std::ssize(popups) <= PopupController::existing()->countOpenPopups()) {
        return false;
    }
    // Climbs towards the root and stops at the frontmost popup; running out of parents means the
    // node lies outside it.
    while (node != nullptr && node != popups.back()) {
        node = node->parent();
    }
    return node == nullptr;
}

/// A tile for each letter of the word, or nothing when the wheel cannot spell it.
std::optional<std::vector<engine::Node*>> tilesFor(std::string_view word)
{
    // The wheel must be on screen, as it is dereferenced unchecked; hold makes sure of that
    // through waitForWheel.
    std::vector<engine::Node*> tiles;
    const auto& wheel = screen::find(kWheel)->children();
    for (const char letter : word) {
        const auto tile = std::ranges::find_if(wheel, [&](const engine::Ref<engine::Node>& candidate) {
            // A tile is used once per word, so "noon" needs two n tiles and two o tiles. With a
            // single o, the third letter finds no match and the whole word is refused.
            return candidate->name() == std::string{letter} && std::ranges::count(tiles, candidate.get()) == 0;
        });
        if (tile == wheel.end()) {
            return std::nullopt;
        }
        tiles.push_back(tile->get());
    }
    return tiles;
}

// Line breaks become spaces, so an expected text can be written on one line however the label
// wraps. A missing node gives an empty list, not an error.
std::vector<std::string> textsAt(std::string_view path)
{
    const engine::Node* node = screen::find(path);
    std::vector<std::string> texts = node != nullptr ? screen::textsOf(*node) : std::vector<std::string>{};
    for (std::string& text : texts) {
        std::ranges::replace(text, '\n', ' ');
    }
    return texts;
}

// One of the node's texts has to match in full; a part of a longer text does not count.
bool shows(std::string_view path, std::string_view text)
{
    return std::ranges::count(textsAt(path), text) > 0;
}

std::string describeTexts(std::string_view path)
{
    return fmt::format("{} shows \"{}\"", path, fmt::join(textsAt(path), "\", \""));
}

// Returns a record held by the caller, so a change to it reaches the server only through save.
server::PlayerRecord recordOn(server::LocalServer& server)
{
    const std::string device = DeviceInfoInterface::getInstance()->getUniqueDeviceId();
    return server.players().identify(device, UserLocalStorage::getInstance()->getSnuid()).value();
}

/// Hands the count that a `record` step names to `visit`; the board games' counts are those of the game that runs.
template <typename Visit>
decltype(auto) withCount(server::PlayerRecord& record, std::string_view field, Visit visit)
{
    // The conditional below can yield a reference that `visit` may write through only if its
    // operands share one type; coins and xp are handed over on their own. A field name not listed
    // here selects jarsEmptied.
    if (field == "coins") {
        return visit(record.coins);
    }
    if (field == "xp") {
        return visit(record.board.xp);
    }
    return visit(field == "level"        ? record.level
                     : field == "extras" ? record.extraWords
                     : field == "played" ? record.board.gamesPlayed
                     : field == "wins"   ? record.board.twoPlayerWins
                                         : record.jarsEmptied);
}

} // namespace

void Player::runFrame()
{
    // Once set, `ended` stays set and the short circuit keeps the run from being asked for another
    // frame. The observer is still called.
    ended = ended || !run.runFrame();
    if (frameObserver) {
        frameObserver();
    }
}

// Ends early, and still without a failure, when the app ends.
Failure Player::wait(float seconds)
{
    // A hair less, or rounding would add a frame.
    const auto end = engine::clock().now() + engine::Clock::Seconds{seconds - 1e-4};
    while (engine::clock().now() < end && !ended) {
        runFrame();
    }
    return std::nullopt;
}

Failure Player::waitFor(std::string_view what, const std::function<bool()>& condition)
{
    const auto end = engine::clock().now() + kPatience;
    // The condition is tested before the first frame and again ahead of the two give-up checks, so
    // something already true costs no frame and something that comes true on the last frame still
    // counts. expectEnded relies on this order, since its condition is the very flag that would
    // otherwise fail the wait.
    while (!condition()) {
        if (ended) {
            return fmt::format("the app ended while waiting for {}", what);
        }
        if (engine::clock().now() >= end) {
            return fmt::format("waited in vain for {}", what);
        }
        runFrame();
    }
    return std::nullopt;
}

bool Player::sees(std::string_view node)
{
    return screen::find(node) != nullptr;
}

bool Player::sees(std::string_view node, std::string_view text)
{
    return sees(node) && shows(node, text);
}

Failure Player::until(std::string_view node)
{
    return waitFor(node, [node] { return sees(node); });
}

Failure Player::gone(std::string_view node)
{
    return waitFor(fmt::format("{} to go", node), [node] { return !sees(node); });
}

// Judges the present frame without waiting, unlike gone, which gives the node time to leave.
Failure Player::absent(std::string_view node)
{
    return sees(node) ? std::optional(fmt::format("{} is on screen", node)) : std::nullopt;
}

Failure Player::expect(std::string_view node, std::string_view text)
{
    if (Failure absent = until(node)) {
        return absent;
    }
    // The plain timeout message is dropped for one that lists what the node shows instead.
    if (waitFor(text, [&] { return shows(node, text); })) {
        return fmt::format("{}, not \"{}\"", describeTexts(node), text);
    }
    return std::nullopt;
}

Failure Player::expectSwitch(std::string_view node, bool on)
{
    return waitFor(fmt::format("{} to be {}", node, on ? "on" : "off"), [node, on] {
        // Looked up afresh on each pass, since the node may appear or be replaced meanwhile. A
        // node that is missing or is no CheckBox counts as not there yet.
        const auto* box = dynamic_cast<const engine::CheckBox*>(screen::find(node));
        return box != nullptr && box->isSelected() == on;
    });
}

Failure Player::expectEnded()
{
    return waitFor("the app to end", [this] { return ended; });
}

Failure Player::tap(std::string_view node)
{
    if (Failure absent = waitFor(node, [node] { return sees(node) && !isBehindLeavingPopup(screen::find(node)); })) {
        return absent;
    }
    // The reference keeps the node alive while scrolling runs further frames.
    const engine::Ref<engine::Node> target = screen::find(node);
    if (Failure hidden = scrollIntoView(*target)) {
        return hidden;
    }
    return touchNode(*target);
}

Failure Player::scrollIntoView(const engine::Node& node)
{
    const engine::ScrollView* list = nullptr;
    // Stops at the nearest enclosing ScrollView, the innermost if lists are nested.
    for (const engine::Node* above = node.parent(); above != nullptr && list == nullptr; above = above->parent()) {
        list = dynamic_cast<const engine::ScrollView*>(above);
    }
    if (list == nullptr || !list->clipsAway(screen::centreOf(node))) {
        return std::nullopt;
    }
    // The content follows the finger; a finger that rests before it lifts leaves nothing to glide on.
    const engine::Vec2 from = screen::centreOf(*list);
    // Mirrors the node's centre through the list's centre. With the list centred at y 300 and the
    // node at y 100, the finger goes from 300 to 500, and those 200 units carry the node to the
    // middle.
    const engine::Vec2 to = from + (from - screen::centreOf(node));
    engine::TouchDispatcher& finger = engine::touches();
    finger.press(from);
    constexpr int kDragSteps = 10;
    for (int step = 1; step <= kDragSteps; ++step) {
        finger.moveTo(from + (to - from) * (static_cast<float>(step) / kDragSteps));
        runFrame();
    }
    runFrame();
    finger.release();
    if (Failure stuck = waitFor("the list to come to rest", [list] { return !list->isScrolling(); })) {
        return stuck;
    }
    // A list at its end cannot scroll as far as asked, so the node's position is checked again
    // once the list rests.
    return list->clipsAway(screen::centreOf(node)) ? fmt::format("the list does not bring {} into view", node.name())
                                                   : Failure{};
}

Failure Player::touch(engine::Vec2 point)
{
    engine::touches().press(point);
    return release();
}

Failure Player::release()
{
    if (!engine::touches().isPressed()) {
        return "the finger is not down";
    }
    engine::touches().release();
    // One frame lets the game react to the lifted finger before the next step looks at it.
    runFrame();
    return std::nullopt;
}

Failure Player::type(std::string_view field, std::string_view text)
{
    if (Failure missed = tap(field)) {
        return missed;
    }
    // The tap is what gives a field the keyboard focus; without a focused field there is nowhere
    // to insert the text.
    engine::TextField* focused = engine::TextField::focused();
    if (focused == nullptr) {
        return fmt::format("{} does not take the keyboard", field);
    }
    focused->insert(text);
    runFrame();
    return std::nullopt;
}

Failure Player::back()
{
    engine::stage().releaseKey(engine::Key::Back);
    runFrame();
    return std::nullopt;
}

Failure Player::logIn()
{
    constexpr std::string_view kGuestButton = "playGuestBtn";
    // Either the guest button appears or a game is already running, in which case the button is
    // skipped.
    Failure failure = waitFor("the login buttons", [&] { return sees(kGuestButton) || runningGame() != nullptr; });
    if (!failure && runningGame() == nullptr) {
        failure = tap(kGuestButton);
    }
    if (!failure) {
        failure = waitFor("the first level", [] { return runningGame() != nullptr; });
    }
    if (!failure && PopupController::sharedController()->isPopupOpen()) {
        failure = tap("nextBtn");
        // Keeps the first failure and taps the second button only if the first tap worked.
        failure = failure ? failure : tap("startBtn");
    }
    return failure ? failure : waitForWheel();
}

// Popups that are still leaving count as in the way too, because visiblePopups includes them. The
// wheel's null check must precede the look at its children.
bool Player::canSwipe()
{
    WordGame* game = runningGame();
    const engine::Node* wheel = screen::find(kWheel);
    // The tiles cross each other in a shuffle.
    return game != nullptr && !game->isLevelOver() && visiblePopups().empty() && !sees(kHostDialog) && wheel != nullptr
        && std::ranges::none_of(wheel->children(), &engine::Node::hasActions);
}

Failure Player::waitForWheel()
{
    return waitFor("a level to play, with no popup in the way", canSwipe);
}

// Leaves the finger down on the last letter, so that a step can look at the selection before
// release lifts it.
Failure Player::hold(std::string_view word)
{
    if (Failure notReady = waitForWheel()) {
        return notReady;
    }
    const auto tiles = tilesFor(word);
    if (!tiles) {
        return fmt::format("the wheel cannot spell {}", word);
    }
    const engine::Vec2 hub = screen::find(kWheel)->toWorld({});
    engine::TouchDispatcher& finger = engine::touches();
    for (const engine::Node* tile : *tiles) {
        // Tiles do not repeat within a word, so this holds for the first letter alone.
        if (tile == tiles->front()) {
            finger.press(screen::centreOf(*tile));
        } else {
            // A straight line would pick up the neighbours.
            finger.moveTo(hub);
            finger.moveTo(screen::centreOf(*tile));
        }
    }
    // Compared while the finger is still down, before lifting it hands the word in.
    if (const std::string selected = runningGame()->getSelectedWord(); selected != word) {
        return fmt::format("swiping {} selected \"{}\"", word, selected);
    }
    return std::nullopt;
}

Failure Player::swipe(std::string_view word)
{
    if (Failure failure = hold(word)) {
        return failure;
    }
    return release();
}

Failure Player::solve()
{
    if (Failure notReady = waitForWheel()) {
        return notReady;
    }
    // Answers formed by earlier steps are skipped: with "cat" already formed out of "cat" and
    // "act", only "act" is swiped. Each swipe waits for the wheel again, which covers animations
    // in between.
    for (const DynamicValue& answer : DynamicValueList(runningGame()->getCurrentPuzzle()->getSolutions())) {
        if (containsWord(runningGame()->getFormedWords(), answer.asStringView())) {
            continue;
        }
        if (Failure failure = swipe(answer.asStringView())) {
            return failure;
        }
    }
    return runningGame()->isLevelOver() ? Failure{} : "every answer was swiped, yet the level goes on";
}

Failure Player::swipeExtraWords(int count)
{
    if (Failure notReady = waitForWheel()) {
        return notReady;
    }
    for (const DynamicValue& word : DynamicValueList(runningGame()->getCurrentPuzzle()->getExtraWords())) {
        // Counts down per swiped word. Asked for 3 with 2 unformed words left, it swipes both and
        // ends at 1, which the message reports as the shortfall.
        if (count > 0 && !containsWord(runningGame()->getFormedWords(), word.asStringView())) {
            if (Failure failure = swipe(word.asStringView())) {
                return failure;
            }
            --count;
        }
    }
    return count == 0 ? Failure{} : fmt::format("the level is {} short of extra words", count);
}

Failure Player::shot(const std::string& file)
{
    return run.saveFrame(file);
}

Failure Player::setNetwork(bool on)
{
    run.setNetwork(on);
    return std::nullopt;
}

Failure Player::chooseLanguage(std::string_view initial)
{
    using enum LanguageType;
    const std::map<std::string_view, LanguageType> languages{{"en", English},    {"fr", French}, {"es", Spanish},
                                                             {"pt", Portuguese}, {"hi", Hindi},  {"id", Indonesian}};
    // Checked first because `at` throws on a key that the map lacks.
    if (!languages.contains(initial)) {
        return fmt::format("the game does not speak \"{}\"", initial);
    }
    Application::setCurrentLanguage(languages.at(initial));
    return std::nullopt;
}

Failure Player::changeRecord(std::string_view field, int value)
{
    server::LocalServer* server = run.localServer();
    if (server == nullptr) {
        return kNoLocalServer;
    }
    server::PlayerRecord record = recordOn(*server);
    withCount(record, field, [value](auto& count) { count = value; });
    // The puzzle is stored as text beside the level and has to move with it: level 12 goes with
    // puzzle "12".
    if (field == "level") {
        record.puzzle = std::to_string(value);
    }
    return server->players().save(record) ? Failure{} : server->players().lastError();
}

Failure Player::expectRecord(std::string_view field, int value)
{
    server::LocalServer* server = run.localServer();
    if (server == nullptr) {
        return kNoLocalServer;
    }
    // Reads the record anew on each pass, so a change that the app sends a few frames later is
    // still seen.
    const auto recorded = [&] {
        server::PlayerRecord record = recordOn(*server);
        // The returns in withCount must all deduce the same type, so the counts are widened to a
        // common one here.
        return withCount(record, field, [](const auto& count) { return static_cast<std::int64_t>(count); });
    };
    if (waitFor(field, [&] { return recorded() == value; })) {
        return fmt::format("the server has {} {}, not {}", field, recorded(), value);
    }
    return std::nullopt;
}

Failure Player::expectSynced()
{
    server::LocalServer* server = run.localServer();
    if (server == nullptr) {
        return kNoLocalServer;
    }
    // Both sides are read again on each pass, as either may still be catching up. The counter has
    // to show plain digits: 1250 coins match "1250" but not "1,250".
    if (waitFor(kCoinCounter, [&] { return shows(kCoinCounter, std::to_string(recordOn(*server).coins)); })) {
        return fmt::format("{}, but the server has {} coins", describeTexts(kCoinCounter), recordOn(*server).coins);
    }
    return std::nullopt;
}

} // namespace tavrun::drive
