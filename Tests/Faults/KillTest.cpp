#include "Core/Names/Protocol.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"
#include "Host/Desktop/GameRun.h"
#include "Server/LocalServer.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/FullLength.h"
#include "Tests/Support/WholeGame/PlayOn.h"
#include "Tools/Drive/Scenario.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <random>

namespace tavrun::faults {
namespace {

using desktop::GameRun;
using drive::Failure;

constexpr int kKills = 100;
constexpr int kKillsOfSlice = 6;
/// Enough for a start and several levels or purchases.
constexpr int kMostChangesInALife = 90;

constexpr std::pair<std::string_view, int> kPacks[]{
    {"coins_500", 500}, {"coins_1800", 1800}, {"coins_5000", 5000}, {"coins_12000", 12000}};

/// What the server's record must hold, reckoned from the messages alone.
struct Tally {
    [[nodiscard]] bool matches(const server::PlayerRecord& record) const
    {
        return record.coins == coins && record.level == level && record.extraWords == extraWords;
    }

    void add(const server::Message& message)
    {
        if (message.type == "CL") {
            ++level;
            coins += message.integer(FID::COINS).value();
            extraWords += message.integer("EW").value();
        } else if (message.type == "ps") {
            addPurchase(message.text("txnId").value(), message.text("pkgId").value());
        } else if (message.route == ROUTE_HEADER::USER) {
            coins += message.integer("coins").value_or(0);
        }
    }

    void addPurchase(const std::string& transaction, std::string_view product)
    {
        const std::size_t mark = std::hash<std::string>{}(transaction);
        if (std::ranges::count(transactions, mark) > 0) {
            ++repeatedReceipts;
            return;
        }
        transactions.at(purchases++) = mark;
        coins += std::ranges::find(kPacks, product, [](const auto& pack) { return pack.first; })->second;
    }

    std::int64_t coins = 200;
    int level = 1;
    std::int64_t extraWords = 0;
    int purchases = 0;
    int repeatedReceipts = 0;
    std::array<std::size_t, 1024> transactions{};
};

/// Kept in memory that outlasts each life. The two tallies differ only while the server deals with a message: a kill
/// at that moment may leave either, and nothing in between.
struct Books {
    Tally committed;
    Tally underWay;
    /// Those whose receipt has ever reached the server, committed or not.
    int purchasesSeen = 0;
    int killsInMidMessage = 0;
};

/// The server commits a message before it reads the next, and before anything else is polled.
class Bookkeeper final : public engine::Pollable {
public:
    Bookkeeper(Books& books, server::LocalServer& server) : books(books), server(server)
    {
        server.setObserver([this](const server::Message& message) { enter(message); });
    }
    ~Bookkeeper() override { server.setObserver({}); }

    void poll() override { books.committed = books.underWay; }

private:
    void enter(const server::Message& message)
    {
        books.committed = books.underWay;
        books.underWay.add(message);
        books.purchasesSeen = std::max(books.purchasesSeen, books.underWay.purchases);
    }

    Books& books;
    server::LocalServer& server;
};

/// Kills this process as it returns from the system call that makes the last of so many changes to the data folder.
/// Only a change can alter what a kill leaves behind, so these are all the moments that differ, those in the middle of
/// a transaction included, and unlike a timer's they replay.
Failure dieAfterChanges(int changes, const std::filesystem::path& folder)
{
    static std::atomic<int> changesLeft;
    changesLeft = changes;
    static_cast<void>(std::signal(SIGIO, [](int) {
        if (--changesLeft == 0) {
            kill(getpid(), SIGKILL);
        }
    }));
    for (const std::filesystem::path& watched : {folder, folder / "server"}) {
        std::filesystem::create_directories(watched);
        constexpr auto kEveryChange = DN_MODIFY | DN_CREATE | DN_DELETE | DN_RENAME | DN_MULTISHOT;
        if (fcntl(open(watched.c_str(), O_RDONLY), F_NOTIFY, kEveryChange) != 0) {
            return "this kernel does not report changes to a folder";
        }
    }
    return std::nullopt;
}

Failure play(GameRun& run, const std::string& steps)
{
    drive::Scenario scenario;
    drive::Scenario::Position position;
    drive::Player player{run};
    Failure failure = scenario.parse("step", steps);
    failure = failure ? failure : returnToPuzzle(player);
    return failure ? failure : scenario.play(player, position);
}

Failure playSomething(GameRun& run, std::mt19937& random)
{
    switch (random() % 5) {
    case 0:
        return play(run, "tap hintBtn");
    case 1:
    case 2:
        return clearLevel(run);
    default:
        return play(run,
                    fmt::format("tap addCoinBtn\nwait 0.5\ntap option{}/buyBtn\ntap purchaseDialog/confirmBtn\n"
                                "until okBtn\nsynced",
                                random() % std::size(kPacks) + 1));
    }
}

class Kill : public testing::Test {
protected:
    ~Kill() override { munmap(&books, sizeof(Books)); }

    /// Runs one life in a process of its own, and answers its wait status.
    int live(unsigned seed, bool isKilled)
    {
        const pid_t child = fork();
        if (child == 0) {
            const Failure failure = startAndPlay(seed, isKilled);
            std::cerr << failure.value_or("");
            std::exit(failure ? EXIT_FAILURE : EXIT_SUCCESS);
        }
        int status = -1;
        waitpid(child, &status, 0);
        return status;
    }

    support::TempFolder folder;
    Books& books = *std::construct_at(
        static_cast<Books*>(mmap(nullptr, sizeof(Books), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)));

private:
    Failure startAndPlay(unsigned seed, bool isKilled)
    {
        setenv("LC_ALL", "C", 1);
        engine::log::setLevel(engine::log::Level::Warning);
        engine::clock().startStepping(drive::Scenario::kStartTime + std::chrono::hours(seed));
        std::mt19937 random{seed};
        const int changes = static_cast<int>(random() % kMostChangesInALife) + 1;
        Failure failure = isKilled ? dieAfterChanges(changes, folder.path()) : std::nullopt;

        GameRun run{GameRun::Display::None};
        failure = failure ? failure : run.prepare({.dataFolder = folder.path(), .seed = seed});
        failure = failure ? failure : audit(serverRecord(run));
        if (failure) {
            return failure;
        }
        const Bookkeeper bookkeeper{books, *run.localServer()};
        failure = run.launch();
        failure = failure ? failure : checkStart(run);
        while (!failure && isKilled) {
            failure = playSomething(run, random);
        }
        return failure ? failure : clearLevel(run);
    }

    Failure audit(const server::PlayerRecord& record)
    {
        if (!books.committed.matches(record) || !books.underWay.matches(record)) {
            ++books.killsInMidMessage;
        }
        if (books.underWay.matches(record)) {
            books.committed = books.underWay;
        }
        books.underWay = books.committed;
        if (books.committed.matches(record)) {
            return std::nullopt;
        }
        return fmt::format("the server has level {} and {} coins, not level {} and {}", record.level, record.coins,
                           books.committed.level, books.committed.coins);
    }

    /// A purchase that the store had kept is settled by the time the puzzle shows.
    Failure checkStart(GameRun& run)
    {
        Failure failure = play(run, "synced");
        failure = failure ? failure : audit(serverRecord(run));
        failure = failure ? failure : play(run, fmt::format("expect level Lvl {}", books.committed.level));
        if (!failure && books.committed.purchases != books.purchasesSeen) {
            return "a receipt that the server did not commit was not sent again";
        }
        const std::string unfinished = engine::files().read((folder.path() / "unfinished_purchases.json").string());
        return !failure && unfinished.find("coins_") != std::string::npos ? "still unfinished: " + unfinished : failure;
    }
};

TEST_F(Kill, LosesNothingCommittedAndCountsNothingTwice)
{
    const int kills = support::isFullLength() ? kKills : kKillsOfSlice;
    for (int seed = 1; seed <= kills; ++seed) {
        ASSERT_PRED1(testing::KilledBySignal(SIGKILL), live(seed, true)) << "seed " << seed;
    }
    ASSERT_PRED1(testing::ExitedWithCode(EXIT_SUCCESS), live(kills + 1, false));

    const Tally& tally = books.committed;
    std::cout << fmt::format("{} kills, {} in mid-message; {} levels, {} purchases, {} receipts sent again\n", kills,
                             books.killsInMidMessage, tally.level - 1, tally.purchases, tally.repeatedReceipts);
    EXPECT_GT(tally.purchases, 0);
    if (support::isFullLength()) {
        EXPECT_GT(books.killsInMidMessage, 0);
        EXPECT_GT(tally.repeatedReceipts, 0);
    }
}

} // namespace
} // namespace tavrun::faults
