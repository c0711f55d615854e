/*
 * Turns a scenario text into a checked list of steps and plays that list against a Player. Parsing
 * cuts each line into a verb, a first word and a rest, and holds them against one table, which
 * also supplies the help text and the function that carries a step out. Blocks are linked by step
 * index while parsing, so playing never searches for a matching `end`. Progress sits in the
 * caller's Position, which lets a later call go on after a `restart`. Play only what parse
 * accepted, because play follows verbs and links without checking them again.
 */
#include "Tools/Drive/Scenario.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavrun::drive {
namespace {

using Text = const std::string&;

// Succeeds only when the whole text is the number: "12" gives 12, while "12s", " 12" and a value
// too large for the type give nothing.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc{} && end == text.end() ? std::optional(number) : std::nullopt;
}

// Unreadable or overflowing text becomes -1, which `fits` refuses just as it refuses a negative
// number.
int count(std::string_view text)
{
    return parseNumber<int>(text).value_or(-1);
}

float amount(std::string_view text)
{
    const float number = parseNumber<float>(text).value_or(-1);
    // from_chars also reads "inf" and "nan" as floats. Infinity would pass the test for >= 0 in
    // `fits`, so both become -1 here.
    return std::isfinite(number) ? number : -1;
}

// One row of the table below, whose initializers go by position, so the order of these fields
// matters.
struct Verb {
    std::string_view name;
    /// What follows the verb; `fits` knows what each of these words admits.
    std::string_view first;
    std::string_view rest;
    std::string_view meaning;
    /// Null for the steps that only steer the scenario.
    Failure (*play)(Player&, Text first, Text rest);
};

// A new row is enough for a step that calls the player: parsing, playing and the help text all
// read this table. A row with a null function also needs its effect written out by verb name in
// addStep, play or steer, or the step does nothing.
constexpr auto kVerbs = std::to_array<Verb>({
    {"wait", "SECONDS", "", "run that much game time", [](Player& p, Text a, Text) { return p.wait(amount(a)); }},
    {"until", "NODE", "", "run until the node is on screen", [](Player& p, Text a, Text) { return p.until(a); }},
    {"gone", "NODE", "", "run until it is not", [](Player& p, Text a, Text) { return p.gone(a); }},
    {"expect", "NODE", "TEXT", "run until the node shows that text",
     [](Player& p, Text a, Text b) { return p.expect(a, b); }},
    {"switch", "NODE", "on|off", "the check box on screen is in that state",
     [](Player& p, Text a, Text b) { return p.expectSwitch(a, b == "on"); }},
    {"tap", "NODE", "", "drag a list that hides it, touch its centre; the touch must reach it or what it holds",
     [](Player& p, Text a, Text) { return p.tap(a); }},
    {"touch", "X", "Y", "touch a point, in units from the bottom left",
     [](Player& p, Text a, Text b) {
         // `fits` has refused negative and unreadable coordinates during parsing, so the -1 of
         // `amount` does not get this far.
         return p.touch({amount(a), amount(b)});
     }},
    {"type", "NODE", "TEXT", "tap a text field and type", [](Player& p, Text a, Text b) { return p.type(a, b); }},
    {"back", "", "", "the back key", [](Player& p, Text, Text) { return p.back(); }},
    {"login", "", "", "go in as a guest, past the how-to-play popup", [](Player& p, Text, Text) { return p.logIn(); }},
    {"swipe", "WORD", "", "drag across the wheel's letters", [](Player& p, Text a, Text) { return p.swipe(a); }},
    {"hold", "WORD", "", "the same, keeping the finger down", [](Player& p, Text a, Text) { return p.hold(a); }},
    {"release", "", "", "lift the finger", [](Player& p, Text, Text) { return p.release(); }},
    {"solve", "", "", "swipe every answer not yet found", [](Player& p, Text, Text) { return p.solve(); }},
    {"extra", "N", "", "swipe that many extra words not yet found",
     [](Player& p, Text a, Text) { return p.swipeExtraWords(count(a)); }},
    {"match", "ludo|parcheesi", "MODE ROOM PLAYERS",
     "start a match on this device: local or computer, room type, seats",
     [](Player& p, Text a, Text b) { return p.startMatch(a, b); }},
    {"roll", "", "", "press the dice when the match asks this device to roll",
     [](Player& p, Text, Text) { return p.roll(); }},
    {"token", "N", "", "tap that token (0 to 3) when it is on offer",
     [](Player& p, Text a, Text) { return p.tapToken(count(a)); }},
    {"number", "N", "", "tap that number in the move chooser",
     [](Player& p, Text a, Text) { return p.chooseNumber(count(a)); }},
    {"turn", "", "", "do whatever the match asks of this device next",
     [](Player& p, Text, Text) { return p.playTurn(); }},
    {"finish", "", "", "play turns until the match is over", [](Player& p, Text, Text) { return p.finishMatch(); }},
    {"play", "NODE", "TEXT", "play turns until the node is on screen, showing the text if one is given",
     [](Player& p, Text a, Text b) { return p.playUntil(a, b); }},
    {"seat", "N", "bottom-left|bottom-right|top-left|top-right",
     "run until the seat's panel stands in that corner, beside the seat's own yard",
     [](Player& p, Text a, Text b) { return p.expectSeat(count(a), b); }},
    {"timer", "N", "running|frozen|stopped",
     "run until the seat's turn clock is in that state; a frozen one must hold its time until it runs again",
     [](Player& p, Text a, Text b) { return p.expectTimer(count(a), b); }},
    {"shot", "FILE", "", "save the frame as a PNG", [](Player& p, Text a, Text) { return p.shot(a); }},
    {"network", "on|off", "", "the device's connectivity, and the line to the server",
     [](Player& p, Text a, Text) { return p.setNetwork(a == "on"); }},
    {"language", "en|fr|es|pt|hi|id", "", "choose the language",
     [](Player& p, Text a, Text) { return p.chooseLanguage(a); }},
    {"record", "coins|level|extras|jars|played|wins|xp", "N",
     "change the server's record, which the game reads when it logs in",
     [](Player& p, Text a, Text b) { return p.changeRecord(a, count(b)); }},
    {"server", "coins|level|extras|jars|played|wins|xp", "N", "the server's record holds that number",
     [](Player& p, Text a, Text b) { return p.expectRecord(a, count(b)); }},
    {"synced", "", "", "run until the coins on screen are the server's",
     [](Player& p, Text, Text) { return p.expectSynced(); }},
    {"ended", "", "", "run until the app ends itself", [](Player& p, Text, Text) { return p.expectEnded(); }},
    {"restart", "", "", "end the app and start it again on the same data", nullptr},
    {"allow", "", "TEXT", "an error line of the log that holds the text fails no step, wherever this stands", nullptr},
    {"repeat", "N", "", "play the steps up to `end` that many times", nullptr},
    {"if", "NODE", "", "play the steps up to `end` if the node is on screen now", nullptr},
    {"end", "", "", "close a `repeat` or an `if`", nullptr},
});

const Verb* findVerb(std::string_view name)
{
    const auto* const found = std::ranges::find(kVerbs, name, &Verb::name);
    return found != kVerbs.end() ? found : nullptr;
}

// The order of the tests matters. TEXT admits even an empty argument; after that, an empty
// argument suits only an empty form, and an empty form only an empty argument. Forms without a
// test of their own, such as NODE or FILE, take anything that is not empty.
bool fits(std::string_view argument, std::string_view form)
{
    if (form == "TEXT") {
        return true;
    }
    if (form.empty() || argument.empty()) {
        return form == argument;
    }
    if (form.find('|') != std::string_view::npos) {
        // The bars around both sides make only whole alternatives match: "|on|off|" holds "|on|"
        // but not "|o|". An argument with a bar of its own is refused first, since "on|off" would
        // otherwise match as a whole.
        return argument.find('|') == std::string_view::npos
            && fmt::format("|{}|", form).find(fmt::format("|{}|", argument)) != std::string::npos;
    }
    if (form == "N") {
        return count(argument) >= 0;
    }
    return (form != "SECONDS" && form != "X" && form != "Y") || amount(argument) >= 0;
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r";
    // For a text of nothing but blanks the search gives npos; the minimum turns that into the full
    // size, and npos + 1 below wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// Takes what comes before the first of `separators` off the front of `text`, and that separator with it.
std::string_view takeUpTo(std::string_view& text, std::string_view separators)
{
    const std::string_view taken = text.substr(0, text.find_first_of(separators));
    // Without a separator all of the text is taken, and the minimum keeps the extra 1 from
    // reaching past its end, as on a last line with no line break.
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

std::string takeWord(std::string_view& line)
{
    // Trimming first keeps a run of blanks from yielding an empty word: "  tap   ok" gives "tap",
    // then "ok".
    line = trimmed(line);
    return std::string(takeUpTo(line, " \t"));
}

/// A "#" starts a comment when it opens the line or stands between blanks, so that a text may hold "#ludo".
std::string_view withoutComment(std::string_view line)
{
    line = trimmed(line);
    return line.starts_with('#') ? std::string_view{} : line.substr(0, line.find(" # "));
}

std::string usageOf(const Verb& verb)
{
    std::string usage(verb.name);
    for (const std::string_view part : {verb.first, verb.rest}) {
        if (!part.empty()) {
            usage.append(" ").append(part);
        }
    }
    return usage;
}

} // namespace

Failure Scenario::parse(std::string_view scenarioName, std::string_view text)
{
    // Set before anything can fail, since `located` puts it into the message.
    name = scenarioName;
    steps.clear();
    std::vector<std::size_t> openBlocks;
    // Blank lines and comments count too, so the number is the one an editor shows.
    for (int number = 1; !text.empty(); ++number) {
        std::string_view line = withoutComment(takeUpTo(text, "\n"));
        // Braced initializers run from left to right, and each takeWord shortens `line`. So
        // "expect title Hello you" becomes "expect", "title" and "Hello you"; reordering the
        // fields would mix them up.
        Step step{.line = number, .verb = takeWord(line), .first = takeWord(line), .rest = std::string(trimmed(line))};
        if (step.verb.empty()) {
            continue;
        }
        if (const Failure mistake = addStep(std::move(step), openBlocks)) {
            return located(number, *mistake);
        }
    }
    // The last entry is the innermost open block, and its own line is the one reported.
    if (!openBlocks.empty()) {
        return located(steps[openBlocks.back()].line, "this has no `end`");
    }
    return std::nullopt;
}

Failure Scenario::addStep(Step step, std::vector<std::size_t>& openBlocks)
{
    const Verb* verb = findVerb(step.verb);
    if (verb == nullptr) {
        return fmt::format("there is no step `{}`", step.verb);
    }
    if (step.verb == "allow") {
        // The text to allow is a single phrase, but parse has split off its first word, so the two
        // are joined again: "timed" and "out twice" become "timed out twice". With an empty rest
        // the added blank is trimmed away. The joined string lives until the end of the statement,
        // long enough for the view to be copied.
        step.rest = trimmed(step.first + " " + step.rest);
        step.first.clear();
        // Checked here because `fits` lets an empty TEXT pass.
        if (step.rest.empty()) {
            return fmt::format("write `{}`", usageOf(*verb));
        }
    }
    if (!fits(step.first, verb->first) || !fits(step.rest, verb->rest)) {
        return fmt::format("write `{}`", usageOf(*verb));
    }
    if (step.verb == "repeat" || step.verb == "if") {
        // Position has room for this many open loops, and `steer` adds one without a bounds check.
        // An `if` counts towards the limit as well, though it takes no slot.
        if (openBlocks.size() == kDeepestLoop) {
            return "the blocks nest too deep";
        }
        // The index that this step gets when it is appended below.
        openBlocks.push_back(steps.size());
    } else if (step.verb == "end") {
        if (openBlocks.empty()) {
            return "there is nothing to end";
        }
        // Links both ways: with a `repeat` at index 2 and its `end` at index 5, the `end` gets
        // partner 2 and the `repeat` gets partner 5.
        step.partner = openBlocks.back();
        steps[step.partner].partner = steps.size();
        openBlocks.pop_back();
    }
    steps.push_back(std::move(step));
    return std::nullopt;
}

Failure Scenario::play(Player& player, Position& position, ErrorLog* log) const
{
    if (log != nullptr) {
        // All `allow` steps are registered before the first step is played, and again on each
        // call, because every life of the app brings a new log.
        for (const Step& step : steps) {
            if (step.verb == "allow") {
                log->allow(step.rest);
            }
        }
    }
    while (position.next < steps.size()) {
        // Moves on before the step is played. A `restart` therefore resumes behind itself, and
        // `locate` finds the step that was under way at `next` - 1.
        const Step& step = steps[position.next++];
        if (step.verb == "restart") {
            return std::nullopt;
        }
        if (steer(step, player, position)) {
            continue;
        }
        // Neither pointer can be null: addStep refused unknown verbs, and `steer` has dealt with
        // the rows that have no function.
        if (const Failure failure = findVerb(step.verb)->play(player, step.first, step.rest)) {
            return located(step.line, *failure);
        }
        // Asked only after the step itself succeeded, so the step's own failure takes precedence
        // over a logged error.
        if (const Failure logged = log != nullptr ? log->takeFailure() : std::nullopt) {
            return located(step.line, *logged);
        }
    }
    // One further, which tells the end from a `restart` on the last line.
    position.next = steps.size() + 1;
    return std::nullopt;
}

// `next` already points behind the step, so leaving it alone means going on with the following
// line. For `repeat 2` at index 0, a tap at 1 and `end` at 2: the counter starts at 2, the first
// `end` makes it 1 and jumps to 1, the second makes it 0, closes the loop and leaves `next` at 3.
bool Scenario::steer(const Step& step, Player& player, Position& position) const
{
    if (step.verb == "end") {
        // The `end` of an `if` needs nothing done, as an `if` opens no loop.
        if (steps[step.partner].verb == "repeat") {
            if (--position.roundsLeft[position.openLoops - 1] > 0) {
                position.next = step.partner + 1;
            } else {
                --position.openLoops;
            }
        }
    } else if (step.verb == "repeat" && count(step.first) > 0) {
        position.roundsLeft[position.openLoops++] = count(step.first);
    } else if (step.verb == "repeat" || (step.verb == "if" && !player.sees(step.first))) {
        // Jumps behind the `end` rather than onto it, because for `repeat 0` no loop was opened
        // that the `end` could count down.
        position.next = step.partner + 1;
    }
    return findVerb(step.verb)->play == nullptr;
}

std::string Scenario::locate(const Position& position, std::string_view reason) const
{
    const std::size_t begun = std::min(position.next, steps.size());
    return located(begun > 0 ? steps[begun - 1].line : 1, reason);
}

std::string Scenario::located(int line, std::string_view reason) const
{
    return fmt::format("{}:{}: {}", name, line, reason);
}

std::string Scenario::describeSteps()
{
    std::string text;
    for (const Verb& verb : kVerbs) {
        text += fmt::format("  {:34}{}\n", usageOf(verb), verb.meaning);
    }
    return text;
}

} // namespace tavrun::drive
