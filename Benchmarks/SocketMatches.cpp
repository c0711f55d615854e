// 200 Ludo matches at once on a tavrun-server of its own, each of two people on websockets of their own over loopback,
// who roll and pick a move a second after they are asked, as quick players would: how long a person's roll or move
// takes to reach the other, what the server spends on the messages, and what a match holds in its memory.

#include "Benchmarks/Figure.h"
#include "Benchmarks/Process.h"
#include "Core/Names/Protocol.h"
#include "Engine/Core/Pollable.h"
#include "Engine/Net/WebSocket.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/Piece.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"
#include "Models/Rules/RoomRules.h"
#include "Server/Message.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using namespace tavrun;
using Clock = std::chrono::steady_clock;

constexpr int kMatches = 200;
/// What a quick player takes to see that it is asked, and to act.
constexpr auto kReaction = std::chrono::milliseconds(1000);
/// After a roll or a move, the turn passes at once or not at all; if not, the person asks for the board as it stands.
constexpr auto kTurnPassing = std::chrono::milliseconds(300);
constexpr auto kMeasured = std::chrono::seconds(30);
constexpr auto kLongestSeating = std::chrono::seconds(30);
constexpr int kOnTurnRoll = 1;
constexpr int kOnTurnMove = 3;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The two people of one match, and the roll or move of one that the other has yet to hear of.
struct Match {
    int stake = 0;
    /// The people who know that the table is full.
    int ready = 0;
    std::optional<Clock::time_point> sentAt;
    int sender = kNoSeat;
};

struct Totals {
    std::vector<double> relayMilliseconds;
    std::size_t messages = 0;
    bool counting = false;
};

/// One person's game, which knows only what the server tells it: the seat on turn, and the board when it asks.
class Person final : engine::WebSocket::Delegate {
public:
    Person(Match& match, Totals& totals, const std::string& url, std::string device)
        : match(match), totals(totals), device(std::move(device))
    {
        socket.open(*this, url);
    }

    /// Acts when its time has come.
    void step()
    {
        if (!dueAt || Clock::now() < *dueAt) {
            return;
        }
        dueAt.reset();
        if (action == Action::AskBoard) {
            send(GAME_URI::RECONNECT, {});
        } else if (action == Action::Roll) {
            sendMove(GAME_URI::PRE_DICE_ROLL, {});
        } else if (choice) {
            sendMove(GAME_URI::TOKEN_MOVE, *std::exchange(choice, std::nullopt));
        }
    }

private:
    enum class Action { Roll, Move, AskBoard };

    void onOpen(engine::WebSocket& line) override
    {
        line.send(server::Message{ROUTE_HEADER::JOIN, "", {{"DD", device}, {"snuid", ""}, {"UI", ""}}}.toFrame());
    }

    void onMessage(engine::WebSocket& line, std::string_view data) override
    {
        std::optional<server::Message> message = server::Message::fromFrame(data);
        if (!message) {
            return;
        }
        totals.messages += totals.counting ? 1 : 0;
        if (message->route == ROUTE_HEADER::HEARTBEAT) {
            line.send(server::Message{ROUTE_HEADER::HEARTBEAT_ACK}.toFrame());
        } else if (message->route == ROUTE_HEADER::JOIN_ACK) {
            const DynamicValueMap settings{{"PP", 2}, {"CS", match.stake}, {"GT", 0}, {"RT", 1}, {"RM", 0}};
            send(GAME_URI::ROOM_JOIN, {{"PI", DynamicValueMap{}}, {"CF", settings}});
        } else if (message->route == ROUTE_HEADER::GAME) {
            hear(*message);
        }
    }

    void onClose(engine::WebSocket& /*line*/) override {}
    void onError(engine::WebSocket& /*line*/, engine::WebSocket::Error /*error*/) override
    {
        fmt::print(stderr, "a person's line to the server failed\n");
        std::exit(2);
    }

    void hear(const server::Message& message)
    {
        const std::string& type = message.type;
        const int seat = static_cast<int>(message.integer("IN").value_or(kNoSeat));
        if (type == GAME_URI::ROOM_JOIN_ACK) {
            own = static_cast<int>(message.integer("SI").value_or(kNoSeat));
            onTurn = static_cast<int>(message.integer("CI").value_or(kNoSeat));
            const DynamicValue& seats = message.payload["PL"];
            sitDown(seats.isMap() ? static_cast<int>(seats.asValueMap().size()) : 0);
        } else if (type == GAME_URI::USER_JOIN) {
            sitDown(seated + 1);
        } else if (type == GAME_URI::NEXT_TURN) {
            onTurn = seat;
            dueAt.reset();
            askIfOwn(Action::Roll);
        } else if (type == GAME_URI::DICE_ROLL || type == GAME_URI::TOKEN_MOVE) {
            if (match.sentAt && seat == match.sender) {
                totals.relayMilliseconds.push_back(millisecondsSince(*match.sentAt));
                match.sentAt.reset();
            }
        } else if (type == GAME_URI::RECONNECT_ACK && onTurn == own) {
            readBoard(message.payload);
        }
    }

    void sitDown(int people)
    {
        seated = people;
        if (seated == 2) {
            ++match.ready;
            askIfOwn(Action::Roll);
        }
    }

    void askIfOwn(Action next)
    {
        if (onTurn == own) {
            action = next;
            dueAt = Clock::now() + kReaction;
        }
    }

    /// What the server awaits of the seat on turn, from the room that it sends back.
    void readBoard(const DynamicValueMap& room)
    {
        const DynamicValue& turn = room["TI"];
        const int awaited = turn.isMap() ? turn["PS"].asInt() : 0;
        if (awaited == kOnTurnRoll) {
            askIfOwn(Action::Roll);
            return;
        }
        if (awaited != kOnTurnMove || !room["PL"].isMap()) {
            return;
        }
        GameConfig config;
        config.gameType = GameType::LUDO;
        config.roomType = RoomType::CLASSIC;
        const std::unique_ptr<BoardHelper> rules = makeBoardHelper(config);
        std::vector<std::unique_ptr<PlayerInfo>> seats;
        PlayerInfo* mover = nullptr;
        for (const auto& [index, seatMap] : room["PL"].asValueMap()) {
            auto& info = seats.emplace_back(std::make_unique<PlayerInfo>());
            info->setBoardHelper(rules.get());
            info->init(std::stoi(index), seatMap.asValueMap());
            mover = std::stoi(index) == own ? info.get() : mover;
        }
        if (mover == nullptr) {
            return;
        }
        mover->setRoll(turn["DR"].asValueVector());
        const DynamicValueIntKeyMap movable = mover->getMovablePieces();
        if (movable.empty()) {
            return;
        }
        // The highest token and its highest number, as the server's own players choose.
        const auto& [token, options] = *movable.rbegin();
        const int steps = options.asIntKeyMap().rbegin()->first;
        choice = DynamicValueMap{
            {"TK", token + 1}, {"NM", steps}, {"PI", own}, {"SP", mover->getPiece(token)->getGlobalBoxIndex()}};
        askIfOwn(Action::Move);
    }

    void sendMove(std::string_view type, DynamicValueMap payload)
    {
        match.sentAt = Clock::now();
        match.sender = own;
        send(type, std::move(payload));
        action = Action::AskBoard;
        dueAt = Clock::now() + kTurnPassing;
    }

    void send(std::string_view type, DynamicValueMap payload)
    {
        totals.messages += totals.counting ? 1 : 0;
        socket.send(server::Message{ROUTE_HEADER::GAME, std::string(type), std::move(payload), ++sequence}.toFrame());
    }

    Match& match;
    Totals& totals;
    std::string device;
    engine::WebSocket socket;
    int own = kNoSeat;
    int seated = 0;
    int onTurn = kNoSeat;
    int sequence = 1;
    Action action = Action::Roll;
    std::optional<Clock::time_point> dueAt;
    std::optional<DynamicValueMap> choice;
};

/// The server's resident memory and its processor time so far.
struct Usage {
    double kibibytes = 0;
    double processorMilliseconds = 0;
};

Usage usageOf(pid_t server)
{
    Usage usage;
    std::ifstream status(fmt::format("/proc/{}/status", server));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            usage.kibibytes = std::stod(line.substr(6));
        }
    }
    std::ifstream stat(fmt::format("/proc/{}/stat", server));
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the program's name, which may hold blanks; utime and stime are the 12th and 13th of them.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    const double ticks = std::stod(values.at(11)) + std::stod(values.at(12));
    usage.processorMilliseconds = 1000 * ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    return usage;
}

struct Load {
    double relayMilliseconds = 0;
    double processorPerThousandMessages = 0;
    double kibibytesPerMatch = 0;
};

void pollFor(std::chrono::milliseconds span, std::list<Person>& people)
{
    // Without a pause: a sleep would be counted in every relay.
    for (const auto end = Clock::now() + span; Clock::now() < end;) {
        engine::Pollable::pollAll();
        for (Person& person : people) {
            person.step();
        }
        std::this_thread::yield();
    }
}

const Load& playAll()
{
    static const Load load = [] {
        const std::string folder = std::filesystem::temp_directory_path() / fmt::format("tavrun-bench-{}", getpid());
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tavrun-server";
        bench::Process server{{program, "--port", "0", "--data-dir", folder}, {}, bench::Process::Log::Dropped};
        const std::string listening = server.readLine();
        const std::string url = "ws://" + listening.substr(listening.rfind(' ') + 1) + "/ws";
        const Usage before = usageOf(server.processId());

        std::list<Match> matches;
        std::list<Person> people;
        Totals totals;
        for (int number = 0; number < kMatches; ++number) {
            Match& match = matches.emplace_back(Match{.stake = number});
            for (int person = 0; person < 2; ++person) {
                people.emplace_back(match, totals, url, fmt::format("bench-{}-{}", number, person));
            }
        }
        const auto seatingEnd = Clock::now() + kLongestSeating;
        while (std::ranges::any_of(matches, [](const Match& match) { return match.ready < 2; })) {
            if (Clock::now() > seatingEnd) {
                fmt::print(stderr, "the server did not seat every match\n");
                std::exit(2);
            }
            pollFor(std::chrono::milliseconds(10), people);
        }
        Load measured;
        measured.kibibytesPerMatch = (usageOf(server.processId()).kibibytes - before.kibibytes) / kMatches;

        // The first turns are under way.
        pollFor(std::chrono::milliseconds(3000), people);
        totals.relayMilliseconds.clear();
        totals.counting = true;
        const Usage start = usageOf(server.processId());
        pollFor(kMeasured, people);
        const Usage end = usageOf(server.processId());
        totals.counting = false;

        std::vector<double>& relays = totals.relayMilliseconds;
        std::ranges::sort(relays);
        measured.relayMilliseconds = relays.empty() ? 1e9 : relays[relays.size() * 99 / 100];
        measured.processorPerThousandMessages = totals.messages == 0
            ? 1e9
            : 1000 * (end.processorMilliseconds - start.processorMilliseconds) / static_cast<double>(totals.messages);
        fmt::print(stderr, "server over sockets: {} relays, median {:.2f} ms, {:.0f} messages a second\n",
                   relays.size(), relays.empty() ? 0.0 : relays[relays.size() / 2],
                   static_cast<double>(totals.messages) / std::chrono::duration<double>(kMeasured).count());
        people.clear();
        std::filesystem::remove_all(folder);
        return measured;
    }();
    return load;
}

const bench::Figure figures[] = {
    {"server over sockets: a move to its relay, 99th percentile (ms)", 5,
     [] { return bench::Reading{playAll().relayMilliseconds}; }},
    {"server over sockets: 1,000 match messages (processor ms)", 20,
     [] { return bench::Reading{playAll().processorPerThousandMessages}; }},
    {"server over sockets: memory per match (KiB)", 256, [] { return bench::Reading{playAll().kibibytesPerMatch}; }},
};

} // namespace
