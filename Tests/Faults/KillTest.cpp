#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Controllers/UserController.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Storage/Files.h"
#include "Host/Desktop/GameRun.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/FullLength.h"
#include "Tests/Support/Match/BoardAgreement.h"
#include "Tests/Support/Match/BoardDriver.h"
#include "Tests/Support/WholeGame/PlayOn.h"
#include "Tools/Drive/Scenario.h"
#include "Tools/Drive/Screen.h"
#include "Views/Match/GameBoard.h"
#include "Views/Popups/ShopType.h"

#include <fcntl.h>
#include <fmt/format.h>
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
            // A level that the game sends again, as it does until the answer comes, counts once.
            const int cleared = static_cast<int>(message.integer("LV").value());
            if (cleared > level) {
                level = cleared;
                coins += message.integer(FID::COINS).value();
                extraWords += message.integer("EW").value();
            }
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

    /// Where the tokens stood when a match was last left, and when it is being left now. A kill may come between the
    /// game's saving and the test's noting it.
    std::array<char, 256> savedPositions{};
    std::array<char, 256> leavingPositions{};
    int saves = 0;
    int resumed = 0;
    int refused = 0;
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

Failure playSteps(GameRun& run, const std::string& steps)
{
    drive::Scenario scenario;
    drive::Scenario::Position position;
    drive::Player player{run};
    const Failure failure = scenario.parse("step", steps);
    return failure ? failure : scenario.play(player, position);
}

/// From the puzzle.
Failure play(GameRun& run, const std::string& steps)
{
    drive::Player player{run};
    const Failure failure = returnToPuzzle(player);
    return failure ? failure : playSteps(run, steps);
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

/// A local match of Ludo on one device, which a person at the device leaves and comes back to.
namespace localMatch {

Failure signIn(GameRun& run)
{
    drive::Player player{run};
    const Failure failure = player.waitFor("a signed-in player", [&player] {
        // From the second start on, "Play as guest" first asks whether to log in with a friend account instead.
        for (const char* button : {"alertDialog/cancelBtn", "playGuestBtn"}) {
            if (drive::Player::sees(button)) {
                static_cast<void>(player.tap(button));
                break;
            }
        }
        return UserController::existing() != nullptr && UserController::sharedController()->getCurrentUser() != nullptr;
    });
    return failure ? fmt::format("{}, on \"{}\"", *failure,
                                 fmt::join(drive::screen::textsOf(*engine::stage().runningScene()), "\", \""))
                   : failure;
}

GameBoard* page()
{
    return dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage());
}

/// The seat on turn and where every token is.
std::string positionsOf(const Game& match)
{
    std::string text = std::to_string(match.getCurrentIndex());
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const PlayerInfo* player = match.getPlayer(seat);
        for (int token = 0; token < kTokenCount && player != nullptr; ++token) {
            text += " " + std::to_string(player->getPiece(token)->getGlobalBoxIndex());
        }
    }
    return text;
}

void keep(std::array<char, 256>& kept, const std::string& text)
{
    kept = {};
    std::copy_n(text.begin(), std::min(text.size(), kept.size() - 1), kept.begin());
}

/// The saved match comes back at the move at which it was left, on the board, and plays on; or it is refused, and
/// gone.
Failure resumeSavedMatch(GameRun& run, Books& books, support::BoardDriver& driver)
{
    const std::string saved = UserLocalStorage::getInstance()->getOfflineGame();
    if (saved.empty()) {
        return std::nullopt;
    }
    GameController& matches = *GameController::sharedController();
    matches.startSavedGame(saved);
    drive::Player player{run};
    if (!matches.isPlaying()) {
        ++books.refused;
        return UserLocalStorage::getInstance()->getOfflineGame().empty()
            ? std::nullopt
            : Failure("a refused saved match is still kept");
    }
    ++books.resumed;
    const std::string positions = positionsOf(*matches.getCurrentGame());
    if (positions != books.savedPositions.data() && positions != books.leavingPositions.data()) {
        return fmt::format("the match resumes at {}, but was left at {} or {}", positions, books.savedPositions.data(),
                           books.leavingPositions.data());
    }
    Failure failure = player.waitFor("the board of the saved match", [] { return page() != nullptr; });
    if (failure) {
        return failure;
    }
    driver.enter();
    failure = player.waitFor("the tokens at rest", [] { return support::isAtRest(*page()); });
    if (const std::vector<std::string> problems = support::misplacedTokens(*page(), *matches.getCurrentGame());
        !failure && !problems.empty()) {
        return "the resumed board is wrong: " + problems.front();
    }
    const int moves = driver.movesShown;
    return failure ? failure : player.waitFor("a move in the resumed match", [&] {
        return driver.movesShown > moves || !matches.isPlaying();
    });
}

Failure startMatch(GameRun& run, std::mt19937& random)
{
    return GameController::sharedController()->isPlaying()
        ? std::nullopt
        : playSteps(run, fmt::format("match ludo local 1 {}", 2 + random() % 3));
}

/// The same, as a saved match has it.
std::string positionsOf(const std::string& saved)
{
    const DynamicValueMap match = JsonController::getValueMapFromJson(saved);
    std::string text = std::to_string(match["CI"].asInt());
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const DynamicValue& player = match["PL"][std::to_string(seat)];
        for (int token = 0; token < kTokenCount && player.isMap(); ++token) {
            text += " " + std::to_string(player["TKS"][std::to_string(token)]["GI"].asInt());
        }
    }
    return text;
}

/// By the back key and the question that it asks, which saves the match as it stands when it is answered.
Failure leaveMatch(GameRun& run, Books& books)
{
    GameController& matches = *GameController::sharedController();
    if (!matches.isPlaying() || page() == nullptr) {
        return std::nullopt;
    }
    Failure failure = playSteps(run, "back\nwait 0.5");
    // A result or a message may stand in front of the question.
    if (failure || !drive::Player::sees("leftBtn")) {
        return failure;
    }
    const std::string positions = positionsOf(*matches.getCurrentGame());
    keep(books.leavingPositions, positions);
    failure = playSteps(run, "tap leftBtn\nwait 0.5");
    if (failure || matches.isPlaying()) {
        return failure;
    }
    const std::string saved = positionsOf(UserLocalStorage::getInstance()->getOfflineGame());
    if (saved != positions) {
        return fmt::format("the match was left at {}, and saved at {}", positions, saved);
    }
    keep(books.savedPositions, saved);
    ++books.saves;
    return std::nullopt;
}

Failure buyCoins(GameRun& run, std::mt19937& random)
{
    if (GameController::sharedController()->isPlaying()) {
        return std::nullopt;
    }
    PopupController::sharedController()->openShopPopup(ShopType::Coins, "");
    // A store that is still on its way out from the last purchase does not open again.
    const Failure failure = playSteps(run, "wait 0.5");
    if (failure || !drive::Player::sees("option1/buyBtn")) {
        return failure;
    }
    return playSteps(run,
                     fmt::format("tap option{}/buyBtn\ntap purchaseDialog/confirmBtn\nuntil okBtn\ntap okBtn",
                                 random() % std::size(kPacks) + 1));
}

Failure playSomething(GameRun& run, std::mt19937& random, Books& books)
{
    switch (random() % 6) {
    case 0:
        return leaveMatch(run, books);
    case 1:
        return buyCoins(run, random);
    default: {
        const Failure failure = startMatch(run, random);
        return failure ? failure : playSteps(run, fmt::format("wait {}", 1 + random() % 20));
    }
    }
}

} // namespace localMatch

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

    /// "word", or the board game whose local matches are played.
    std::string game = "word";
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
        failure = failure ? failure : run.prepare({.dataFolder = folder.path(), .game = game, .seed = seed});
        failure = failure ? failure : audit(serverRecord(run));
        if (failure) {
            return failure;
        }
        const Bookkeeper bookkeeper{books, *run.localServer()};
        failure = run.launch();
        if (game != "word") {
            return failure ? failure : playMatches(run, random, isKilled);
        }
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

    Failure playMatches(GameRun& run, std::mt19937& random, bool isKilled)
    {
        support::BoardDriver driver;
        Failure failure = localMatch::signIn(run);
        failure = failure ? failure : playSteps(run, "wait 3");
        failure = failure ? failure : audit(serverRecord(run));
        failure = failure ? failure : localMatch::resumeSavedMatch(run, books, driver);
        if (!failure && books.committed.purchases != books.purchasesSeen) {
            return "a receipt that the server did not commit was not sent again";
        }
        while (!failure && isKilled) {
            failure = localMatch::playSomething(run, random, books);
        }
        return failure ? failure : localMatch::leaveMatch(run, books);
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

TEST_F(Kill, InLocalMatchesLosesNoMoveAndCountsNoPurchaseTwice)
{
    game = "ludo";
    const int kills = support::isFullLength() ? kKills : kKillsOfSlice;
    for (int seed = 1; seed <= kills; ++seed) {
        ASSERT_PRED1(testing::KilledBySignal(SIGKILL), live(seed, true)) << "seed " << seed;
    }
    ASSERT_PRED1(testing::ExitedWithCode(EXIT_SUCCESS), live(kills + 1, false));

    std::cout << fmt::format(
        "{} kills; {} matches saved, {} resumed, {} refused; {} purchases, {} receipts sent again\n", kills,
        books.saves, books.resumed, books.refused, books.committed.purchases, books.committed.repeatedReceipts);
    EXPECT_GT(books.resumed, 0);
}

} // namespace
} // namespace tavrun::faults
