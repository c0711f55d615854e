// The game at 600x900 against a bare program that draws one picture. Both run as processes of their own. Frames are
// timed offscreen, where showing them costs nothing; the rest is measured in a window on a virtual screen. The board
// games are measured in Ludo, and their match screen in Parcheesi too.

#include "Benchmarks/Figure.h"
#include "Benchmarks/Process.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

using bench::Process;
using bench::Reading;
using bench::Round;

enum class Surface { Offscreen, Window };

// Added to the reference's peak, so that a bar of 1 reads as "reference plus 50": with a reference
// of 40 MiB the game may reach 90.
constexpr double kMemoryAllowance = 50;
constexpr double kMatchesMemoryAllowance = 60;

// Goes from the running executable up past its folder to the build root: for a benchmark at
// `/b/bin/bench`, `bin/tavrun` becomes `/b/bin/tavrun`. It does not depend on the working
// directory.
std::string built(std::string_view path)
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / path;
}

/// The sounds are decoded and mixed as usual, and go nowhere.
std::vector<std::string> environmentFor(Surface surface)
{
    std::vector<std::string> settings{"LC_ALL=C", "SDL_AUDIODRIVER=dummy"};
    if (surface == Surface::Offscreen) {
        settings.emplace_back("SDL_VIDEODRIVER=offscreen");
        return settings;
    }
    // The first request for a window starts the virtual screen, and later ones share it. The
    // server picks a free display and writes its number to standard output, so `readLine` both
    // learns the number and waits until the server is up.
    static Process screen{{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-noreset"}};
    static const std::string display = "DISPLAY=:" + screen.readLine();
    settings.insert(settings.end(), {display, "SDL_VIDEODRIVER=x11"});
    return settings;
}

/// A new player's.
struct DataFolder {
    // `mkdtemp` fills in the X's in place. If it fails the path becomes empty, and the destructor
    // then removes nothing.
    DataFolder() { path = mkdtemp(path.data()) != nullptr ? path : ""; }
    ~DataFolder() { std::filesystem::remove_all(path); }

    std::string path = std::filesystem::temp_directory_path() / "tavrun-bench-XXXXXX";
};

// The order of the bases matters: the folder exists before its path goes on the command line, and
// on the way out the process is ended before its folder is removed.
struct Game : DataFolder, Process {
    Game(const std::string& exercise, Surface surface)
        : Process({built("bin/tavrun-bench-play"), exercise, path}, environmentFor(surface))
    {
        // Returns once the game has reported itself ready, so that its start does not count
        // towards the first round.
        awaitReady();
    }
};

struct BareProgram : Process {
    /// Without a rate, as many frames a second as it can.
    explicit BareProgram(Surface surface, double framesASecond = 0)
        : Process({built("bin/tavrun-bench-reference"), std::to_string(framesASecond)}, environmentFor(surface))
    {
        awaitReady();
    }
};

/// The rounds of two programs that took turns.
struct Contest {
    // The programs are temporaries of the caller and end with the statement that builds the
    // contest. Only their rounds are kept, which can be read long after.
    Contest(Process&& first, Process&& second, int rounds)
    {
        for (int round = 0; round < rounds; ++round) {
            ours.push_back(first.playRound());
            theirs.push_back(second.playRound());
        }
    }

    /// The mean frame of the median round.
    [[nodiscard]] Reading perFrame(double Round::*time) const
    {
        // Each round is divided by its own number of frames before the median is taken, so rounds
        // of different length compare fairly and one disturbed round does little harm. Rounds of
        // 90, 100 and 400 ms with 50 frames each give 1.8, 2 and 8 ms, hence 2.
        const auto typical = [time](const std::vector<Round>& rounds) {
            std::vector<double> means(rounds.size());
            std::ranges::transform(rounds, means.begin(), [time](const Round& one) { return one.*time / one.frames; });
            return bench::median(means);
        };
        return {typical(ours), typical(theirs)};
    }

    std::vector<Round> ours;
    std::vector<Round> theirs;
};

const Contest& swipes()
{
    // Played on first use and then kept, so that the figures for elapsed time, processor time and
    // draw calls describe the same rounds. The other contests work alike.
    static const Contest contest{Game{"swipe", Surface::Offscreen}, BareProgram{Surface::Offscreen}, 21};
    return contest;
}

const Contest& levelEnds()
{
    static const Contest contest{Game{"level-end", Surface::Offscreen}, BareProgram{Surface::Offscreen}, 9};
    return contest;
}

const Contest& twentyLevels()
{
    // Two rounds of ten levels in the same process: the first round stands for ten levels, the
    // last for all twenty.
    static const Contest contest{Game{"ten-levels", Surface::Window}, BareProgram{Surface::Window}, 2};
    return contest;
}

const Contest& lateAndEarly()
{
    // The game is its own reference here: `ours` is the late level and `theirs` the early one, so
    // the ratio shows what a thousand levels of progress cost.
    static const Contest contest{Game{"swipe-at-1000", Surface::Offscreen}, Game{"swipe-at-100", Surface::Offscreen},
                                 31};
    return contest;
}

const Contest& walks(std::string_view game)
{
    // Both contests are played on the first call, whichever game is asked for. Any name but "ludo"
    // yields Parcheesi.
    static const Contest ludo{Game{"ludo-walk", Surface::Offscreen}, BareProgram{Surface::Offscreen}, 15};
    static const Contest parcheesi{Game{"parcheesi-walk", Surface::Offscreen}, BareProgram{Surface::Offscreen}, 15};
    return game == "ludo" ? ludo : parcheesi;
}

const Contest& lobbyEntries()
{
    static const Contest contest{Game{"lobby", Surface::Offscreen}, BareProgram{Surface::Offscreen}, 21};
    return contest;
}

const Contest& friendScrolls()
{
    static const Contest contest{Game{"friends", Surface::Offscreen}, BareProgram{Surface::Offscreen}, 21};
    return contest;
}

/// The most made in any round, against those that fit and the two spare.
Reading cardsMade(const Contest& contest)
{
    // If 7 cards fit, the limit is 9: making 9 gives a ratio of 1, which just meets the bar, and
    // making 10 exceeds it.
    const Round& most = std::ranges::max(contest.ours, {}, &Round::cardsMade);
    return {most.cardsMade, most.cardsThatFit + 2};
}

/// Ten matches a round.
const Contest& twentyMatches()
{
    static const Contest contest{Game{"matches", Surface::Offscreen}, BareProgram{Surface::Offscreen}, 2};
    return contest;
}

Reading mostDrawCalls(const Contest& contest)
{
    // There is no reference, so the bar limits the count itself. The worst round decides, not the
    // median.
    return {std::ranges::max(contest.ours, {}, &Round::mostDrawCalls).mostDrawCalls};
}

/// `arguments` follow the data folder.
Reading startUp(const std::vector<std::string>& arguments = {})
{
    std::vector<std::string> environment = environmentFor(Surface::Window);
    // Both programs get this library and are timed by the same code, so that whatever it costs
    // falls on both.
    environment.push_back("LD_PRELOAD=" + built("lib/libtavrun-first-frame.so"));
    const auto timeOf = [&environment](const std::vector<std::string>& command) {
        const bench::Stopwatch watch;
        Process program{command, environment, Process::Log::Dropped};
        program.awaitReady();
        // The time is read before `program` is destroyed, so ending the process is not part of it.
        return watch.elapsed();
    };
    return bench::compareRounds(
        [&] {
            std::vector<std::string> command{built("bin/tavrun"), "--size", "600x900", "--data-dir", DataFolder{}.path};
            command.insert(command.end(), arguments.begin(), arguments.end());
            return timeOf(command);
        },
        [&] { return timeOf({built("bin/tavrun-bench-reference")}); }, 15);
}

Reading peakMemory()
{
    // Taken from the last round, when twenty levels are done. The allowance goes on the
    // reference's side, as the bar can only scale a ratio.
    return {twentyLevels().ours.back().peakMemory, twentyLevels().theirs.back().peakMemory + kMemoryAllowance};
}

const Round& idleRound()
{
    // The game ends as soon as its one round is over. The round stays, as the load and the draw
    // calls are both read from it.
    static const Round round = Game{"idle", Surface::Window}.playRound();
    return round;
}

const Round& idleLobbyRound()
{
    static const Round round = Game{"lobby-idle", Surface::Window}.playRound();
    return round;
}

Reading loadOf(const Round& round)
{
    // Both times are in the same unit, so 30 ms of processor time in a round of 1000 ms is 3
    // percent of one core.
    return {100 * round.processor / round.elapsed};
}

Reading matchesMemory()
{
    return {twentyMatches().ours.back().peakMemory, twentyMatches().theirs.back().peakMemory + kMatchesMemoryAllowance};
}

/// Against the reference drawing at the rate at which the game drew.
Reading loadAgainstReference(const std::string& exercise)
{
    constexpr int kRounds = 3;
    std::vector<Round> ours;
    // The programs cannot take turns as in a `Contest`: the reference needs the game's frame rate,
    // which is known only after all of the game's rounds.
    Game game{exercise, Surface::Window};
    for (int round = 0; round < kRounds; ++round) {
        ours.push_back(game.playRound());
    }
    const auto load = [](const Round& round) { return 100 * round.processor / round.elapsed; };
    std::vector<double> loads(kRounds);
    std::vector<double> rates(kRounds);
    std::ranges::transform(ours, loads.begin(), load);
    // The elapsed time is in milliseconds, hence the 1000: 90 frames in 3000 ms are 30 a second.
    std::ranges::transform(ours, rates.begin(), [](const Round& round) { return 1000 * round.frames / round.elapsed; });
    BareProgram reference{Surface::Window, bench::median(rates)};
    std::vector<double> referenceLoads;
    for (int round = 0; round < kRounds; ++round) {
        referenceLoads.push_back(load(reference.playRound()));
    }
    return {bench::median(loads), bench::median(referenceLoads)};
}

Reading lateMemory()
{
    // Memory at the end of the last round rather than the peak, so that a passing high does not
    // count.
    return {lateAndEarly().ours.back().memory, lateAndEarly().theirs.back().memory};
}

// The measuring sits in functions, so that listing a row does not itself play a contest. Rows that
// share a contest may be measured in any order, as the first to ask plays it.
const bench::Figure figures[] = {
    {"swipe on the largest level: a frame (ms)", 1.8, [] { return swipes().perFrame(&Round::elapsed); }},
    {"swipe on the largest level: a frame (processor ms)", 1.8, [] { return swipes().perFrame(&Round::processor); }},
    {"swipe on the largest level (most draw calls)", 12, [] { return mostDrawCalls(swipes()); }},
    {"level end with particles: a frame (ms)", 2.5, [] { return levelEnds().perFrame(&Round::elapsed); }},
    {"level end with particles: a frame (processor ms)", 2.5, [] { return levelEnds().perFrame(&Round::processor); }},
    {"process start to first frame (ms)", 1.25, [] { return startUp(); }},
    {"peak memory after 20 levels (MiB; reference plus 50)", 1, peakMemory},
    {"idle puzzle screen (% of one core)", 3, [] { return loadOf(idleRound()); }},
    {"idle puzzle screen (draw calls)", 0, [] { return Reading{idleRound().mostDrawCalls}; }},
    {"puzzle screen while the full jar waves (% of one core)", 1.2, [] { return loadAgainstReference("jar"); }},
    {"slowest frame of ten levels (ms)", 33, [] { return Reading{twentyLevels().ours.front().slowestFrame}; }},
    {"level 1,000 against level 100: a frame (ms)", 1.1, [] { return lateAndEarly().perFrame(&Round::elapsed); }},
    {"level 1,000 against level 100: memory (MiB)", 1.1, lateMemory},
    {"Ludo match, a token walking: a frame (ms)", 2.5, [] { return walks("ludo").perFrame(&Round::elapsed); }},
    {"Ludo match, a token walking: a frame (processor ms)", 2.5,
     [] { return walks("ludo").perFrame(&Round::processor); }},
    {"Ludo match, a token walking (most draw calls)", 16, [] { return mostDrawCalls(walks("ludo")); }},
    {"Parcheesi match, a token walking: a frame (ms)", 2.5,
     [] { return walks("parcheesi").perFrame(&Round::elapsed); }},
    {"Parcheesi match, a token walking: a frame (processor ms)", 2.5,
     [] { return walks("parcheesi").perFrame(&Round::processor); }},
    {"Parcheesi match, a token walking (most draw calls)", 16, [] { return mostDrawCalls(walks("parcheesi")); }},
    {"Ludo lobby's entry and top bar: a frame (ms)", 2.5, [] { return lobbyEntries().perFrame(&Round::elapsed); }},
    {"Ludo lobby's entry and top bar: a frame (processor ms)", 2.5,
     [] { return lobbyEntries().perFrame(&Round::processor); }},
    {"Ludo friend list scrolling 500 friends: a frame (ms)", 3.0,
     [] { return friendScrolls().perFrame(&Round::elapsed); }},
    {"Ludo friend list scrolling 500 friends: a frame (processor ms)", 2.5,
     [] { return friendScrolls().perFrame(&Round::processor); }},
    {"Ludo friend list scrolling 500 friends: cards made (those that fit plus 2)", 1,
     [] { return cardsMade(friendScrolls()); }},
    {"idle Ludo lobby (% of one core)", 3, [] { return loadOf(idleLobbyRound()); }},
    {"idle Ludo lobby (draw calls)", 0, [] { return Reading{idleLobbyRound().mostDrawCalls}; }},
    {"Ludo: process start to first frame (ms)", 1.5,
     [] {
         return startUp({"--game", "ludo"});
     }},
    {"Ludo: peak memory after 20 matches (MiB; reference plus 60)", 1, matchesMemory},
    {"Ludo: memory after 20 matches against after 10 (MiB)", 1.02,
     [] {
         // One process against itself, after its second round and after its first. The bar of 1.02
         // leaves two percent for growth: from 200 MiB to 204.
         return Reading{twentyMatches().ours.back().memory, twentyMatches().ours.front().memory};
     }},
    {"Ludo match, a rival's turn ring running (% of one core)", 1.2, [] { return loadAgainstReference("rival"); }},
};

} // namespace
