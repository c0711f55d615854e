// 200 Ludo matches at once on a tavrun-server of its own, each of two people on websockets of their own over loopback,
// who keep the board as the game does and roll and pick a move a second after their turn comes to it, as quick players
// would: how long a person's roll or move takes to reach the other, what the server spends on the messages, and what a
// match holds in its memory.

#include "Benchmarks/Figure.h"
#include "Benchmarks/Process.h"
#include "Core/Names/Protocol.h"
#include "Engine/Storage/Base64.h"
#include "Models/Match/Board.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/Piece.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"
#include "Models/Rules/RoomRules.h"
#include "Server/Network/Message.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

namespace {

using namespace tavrun;
using Clock = std::chrono::steady_clock;

constexpr int kMatches = 200;
/// The cheapest room's fee, which a new player can pay.
constexpr std::int64_t kStake = 100;
/// What a quick player takes to see that it is asked, and to act: a second, give or take a fifth. Without the spread,
/// 200 matches that were seated at once would stay in step, every person acting in the same millisecond, which no
/// crowd of players does.
constexpr auto kQuickestReaction = std::chrono::milliseconds(800);
constexpr auto kSlowestReaction = std::chrono::milliseconds(1200);
constexpr auto kMeasured = std::chrono::seconds(30);
constexpr auto kLongestSeating = std::chrono::seconds(30);

[[noreturn]] void giveUp(std::string_view reason)
{
    fmt::print(stderr, "{}\n", reason);
    std::exit(2);
}

/// The client's end of one websocket, no more than the server needs: a handshake that waits for its answer, then
/// masked frames out, and whole messages in from a socket that the caller waits on together with the others. Unlike
/// the game's own socket it has no event loop of its own, so that 400 of them cost nothing while nothing arrives.
class Wire {
public:
    explicit Wire(const sockaddr_in& server) : descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const int on = 1;
        if (descriptor < 0 || connect(descriptor, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0
            || setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
            giveUp("a person could not reach the server");
        }
        std::array<char, kKeySize> key{};
        std::ranges::generate(key, [this] { return static_cast<char>(masks()); });
        const std::string handshake =
            fmt::format("GET /ws HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nUpgrade: websocket\r\n"
                        "Connection: Upgrade\r\nSec-WebSocket-Key: {}\r\n"
                        "Sec-WebSocket-Version: 13\r\n\r\n",
                        ntohs(server.sin_port), engine::encodeBase64(std::string_view(key.data(), key.size())));
        write(handshake);
        // The answer is awaited here, before any message can follow it; what comes after its end is kept.
        std::size_t end = std::string::npos;
        while ((end = incoming.find("\r\n\r\n")) == std::string::npos) {
            if (!readSome(/*wait=*/true)) {
                giveUp("the server hung up in a person's handshake");
            }
        }
        if (!incoming.starts_with("HTTP/1.1 101")) {
            giveUp("the server refused a person's handshake");
        }
        incoming.erase(0, end + 4);
    }

    ~Wire() { close(descriptor); }
    Wire(const Wire&) = delete;
    Wire& operator=(const Wire&) = delete;

    [[nodiscard]] int socket() const { return descriptor; }

    void send(std::string_view text) { sendFrame(kText, text); }

    /// Reads what has arrived and hands `heard` each whole message, with the moment when it was read. False once the
    /// server has closed the line.
    template <typename Heard>
    bool receive(Heard&& heard)
    {
        bool isOpen = readSome(/*wait=*/false);
        const Clock::time_point arrived = Clock::now();
        std::size_t at = 0;
        while (isOpen) {
            const std::optional<Frame> frame = frameAt(at);
            if (!frame) {
                break;
            }
            const std::string_view payload(incoming.data() + frame->payloadAt, frame->size);
            at = frame->payloadAt + frame->size;
            if (frame->opcode == kClose) {
                isOpen = false;
            } else if (frame->opcode == kPing) {
                sendFrame(kPong, payload);
            } else if (frame->opcode != kPong) {
                message.append(payload);
                if (frame->isLast) {
                    heard(std::string_view(message), arrived);
                    message.clear();
                }
            }
        }
        incoming.erase(0, at);
        return isOpen;
    }

private:
    static constexpr std::size_t kKeySize = 16;
    static constexpr unsigned kText = 0x1;
    static constexpr unsigned kClose = 0x8;
    static constexpr unsigned kPing = 0x9;
    static constexpr unsigned kPong = 0xa;
    static constexpr unsigned kLast = 0x80;
    static constexpr unsigned kMasked = 0x80;
    static constexpr std::size_t kShortest16 = 126;
    static constexpr std::size_t kShortest64 = std::size_t{1} << 16;

    struct Frame {
        unsigned opcode;
        bool isLast;
        std::size_t payloadAt;
        std::size_t size;
    };

    /// The frame that starts at `at`, if the whole of it has arrived. The server's frames are not masked.
    [[nodiscard]] std::optional<Frame> frameAt(std::size_t at) const
    {
        const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(incoming[at + index]); };
        const std::size_t available = incoming.size() - at;
        if (available < 2) {
            return std::nullopt;
        }
        std::size_t size = byte(1) & 0x7fU;
        std::size_t header = 2;
        const std::size_t extended = size == 126 ? 2 : size == 127 ? 8 : 0;
        if (available < header + extended) {
            return std::nullopt;
        }
        if (extended > 0) {
            size = 0;
            for (std::size_t index = 0; index < extended; ++index) {
                size = (size << 8) | byte(header + index);
            }
            header += extended;
        }
        if (available - header < size) {
            return std::nullopt;
        }
        return Frame{byte(0) & 0x0fU, (byte(0) & kLast) != 0, at + header, size};
    }

    void sendFrame(unsigned opcode, std::string_view payload)
    {
        std::string frame{static_cast<char>(kLast | opcode)};
        if (payload.size() < kShortest16) {
            frame += static_cast<char>(kMasked | payload.size());
        } else {
            const int bytes = payload.size() < kShortest64 ? 2 : 8;
            frame += static_cast<char>(kMasked | (bytes == 2 ? 126U : 127U));
            for (int index = bytes - 1; index >= 0; --index) {
                frame += static_cast<char>((payload.size() >> (8 * index)) & 0xffU);
            }
        }
        const std::uint32_t mask = masks();
        const std::size_t maskAt = frame.size();
        for (int index = 0; index < 4; ++index) {
            frame += static_cast<char>((mask >> (8 * index)) & 0xffU);
        }
        for (std::size_t index = 0; index < payload.size(); ++index) {
            frame += static_cast<char>(payload[index] ^ frame[maskAt + index % 4]);
        }
        write(frame);
    }

    void write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (written <= 0) {
                giveUp("a person's line to the server failed");
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    /// False when the server has closed the line.
    bool readSome(bool wait)
    {
        std::array<char, 1 << 16> chunk{};
        for (;;) {
            const ssize_t count = recv(descriptor, chunk.data(), chunk.size(), wait ? 0 : MSG_DONTWAIT);
            if (count > 0) {
                incoming.append(chunk.data(), static_cast<std::size_t>(count));
                if (wait) {
                    return true;
                }
            } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return true;
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else {
                return false;
            }
        }
    }

    int descriptor;
    std::mt19937 masks{std::random_device()()};
    std::string incoming;
    /// The frames of a message so far.
    std::string message;
};

/// The two people of one match, and the roll or move of one that the other has yet to hear of.
struct Match {
    /// The match is a private table of two, which keeps its people to themselves: the first opens it, and the second
    /// joins by its code once there is one.
    std::string code;
    std::function<void()> joinByCode;
    /// The people who know that the table is full.
    int ready = 0;
    std::optional<Clock::time_point> sentAt;
    int sender = kNoSeat;
};

struct Totals {
    std::vector<double> relayMilliseconds;
    std::size_t messages = 0;
    /// How often the server sent a person the room: whenever a person's board fell out of step with the server's.
    std::size_t roomsSent = 0;
    bool counting = false;
};

/// A classic Ludo board of two seats as a person's game keeps it: every roll and choice that it hears of, or makes, is
/// played through the game's own rules, forced moves and all, so that it knows what the server awaits without asking.
class Board {
public:
    enum class Awaiting { Nothing, Roll, Choice };

    Board() : rules(makeBoardHelper(ludo()))
    {
        rules->setTopRank(1);
        rules->setLastRank(2);
    }
    ~Board()
    {
        // The rules hold pointers to the seats' tokens.
        rules->clear();
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    [[nodiscard]] int current() const { return onTurn; }
    [[nodiscard]] Awaiting awaiting() const { return awaited; }
    [[nodiscard]] PlayerInfo* seat(int index) const
    {
        return isSeatIndex(index) ? seats[static_cast<std::size_t>(index)].get() : nullptr;
    }

    /// A seat as the room data or a newcomer's card shows it.
    void place(int index, const DynamicValueMap& card)
    {
        if (!isSeatIndex(index)) {
            return;
        }
        auto& slot = seats[static_cast<std::size_t>(index)];
        if (slot) {
            slot->leave();
        }
        slot = std::make_unique<PlayerInfo>();
        slot->setBoardHelper(rules.get());
        slot->init(index, card);
        slot->setMaxGoal(kTokenCount);
    }

    void startTurn(int index, const DynamicValueList& preRolls)
    {
        onTurn = index;
        if (PlayerInfo* player = seat(index)) {
            player->turnStart();
            player->updatePreRoll(preRolls);
            awaited = Awaiting::Roll;
        }
    }

    /// "NT": the turn that the server ended passes on.
    void nextTurn(int index, const DynamicValueList& preRolls, int timedOut)
    {
        if (PlayerInfo* ending = seat(onTurn)) {
            if (timedOut == onTurn) {
                ending->timeUp();
            } else {
                ending->turnOver(true);
            }
        }
        startTurn(index, preRolls);
    }

    /// False if the board did not await this seat's roll.
    bool rolled(int index, int die)
    {
        if (index != onTurn || awaited != Awaiting::Roll || seat(index) == nullptr) {
            return false;
        }
        PlayerInfo& player = *seat(index);
        player.roll(die);
        if (player.canRollDice()) {
            if (!player.isGameOver()) {
                player.setState(PlayerState::ON_TURN);
            }
            return true;
        }
        tryMove();
        return true;
    }

    /// The tokens and numbers that the seat on turn may choose among.
    [[nodiscard]] DynamicValueIntKeyMap movable() const
    {
        const PlayerInfo* player = seat(onTurn);
        return awaited == Awaiting::Choice && player != nullptr && !player->isGameOver() ? player->getMovablePieces()
                                                                                         : DynamicValueIntKeyMap{};
    }

    /// False if the rules do not offer the move.
    bool chosen(int index, int token, int steps)
    {
        const DynamicValueIntKeyMap offered = index == onTurn ? movable() : DynamicValueIntKeyMap{};
        const auto options = offered.find(token);
        if (options == offered.end() || !options->second.asIntKeyMap().contains(steps)) {
            return false;
        }
        play(token, steps, options->second.asIntKeyMap().at(steps).asInt());
        return true;
    }

    /// The room that the server sent after it was asked, or after it refused a move.
    void resume(const DynamicValueMap& room)
    {
        for (const auto& [index, card] : room["PL"].asValueMap()) {
            place(std::stoi(index), card.asValueMap());
        }
        onTurn = room["CI"].asInt();
        awaited = Awaiting::Nothing;
        PlayerInfo* player = seat(onTurn);
        const DynamicValue& turn = room["TI"];
        if (player == nullptr || !turn.isMap()) {
            return;
        }
        player->updatePreRoll(room["RL"].asValueVector());
        player->setRoll(turn["DR"].asValueVector());
        player->setConsecutiveSix(turn["CS"].asInt());
        const bool mayRoll = turn["DA"].asBool();
        player->setCanRoll(mayRoll);
        awaited = mayRoll ? Awaiting::Roll : Awaiting::Choice;
        if (!mayRoll && movable().empty()) {
            awaited = Awaiting::Nothing;
        }
    }

private:
    static GameConfig ludo()
    {
        GameConfig config;
        config.gameType = GameType::LUDO;
        config.roomType = RoomType::CLASSIC;
        config.players = 2;
        return config;
    }

    // The steps of a turn after a roll, as every game takes them: one move on offer is made without a word.
    void tryMove()
    {
        PlayerInfo& player = *seat(onTurn);
        const DynamicValueIntKeyMap offered = player.isGameOver() ? DynamicValueIntKeyMap{} : player.getMovablePieces();
        if (offered.size() == 1 && offered.begin()->second.asIntKeyMap().size() == 1) {
            const auto& [token, options] = *offered.begin();
            const auto& [steps, kind] = *options.asIntKeyMap().begin();
            play(token, steps, kind.asInt());
        } else if (!offered.empty()) {
            awaited = Awaiting::Choice;
        } else {
            // The server passes the turn, and says so.
            awaited = Awaiting::Nothing;
        }
    }

    void play(int token, int steps, int kind)
    {
        PlayerInfo& player = *seat(onTurn);
        if (static_cast<MoveKind>(kind) != MoveKind::BONUS) {
            player.useRoll(kind == static_cast<int>(MoveKind::BOTH_DICE) ? 0 : steps);
        }
        const DynamicValueList path = player.getPath(token, steps);
        if (path.empty()) {
            awaited = Awaiting::Nothing;
            return;
        }
        player.updatePiece(token, path.back().asInt());
        const PlayerState outcome = player.getState();
        Piece* const victim =
            outcome == PlayerState::CAPTURED ? rules->getKilledPiece(player.getPiece(token)) : nullptr;
        if (victim != nullptr) {
            rules->updatePiece(victim, kHomeSquare);
        } else if (outcome == PlayerState::FINISHED) {
            player.setRank(rules->getTopRank(true));
            awaited = Awaiting::Nothing;
            return;
        }
        if (victim != nullptr || outcome == PlayerState::REACHED_GOAL) {
            player.setState(PlayerState::ON_TURN);
            awaited = Awaiting::Roll;
        } else {
            tryMove();
        }
    }

    std::unique_ptr<BoardHelper> rules;
    std::array<std::unique_ptr<PlayerInfo>, kSeatCount> seats;
    int onTurn = kNoSeat;
    Awaiting awaited = Awaiting::Nothing;
};

/// One person's game. Like the game itself, it keeps the board from what it hears and asks for the room ("RE") only
/// when it has missed a message ("SQ" out of step) or hears of a move that its board does not offer.
class Person final {
public:
    Person(Match& match, bool isHost, Totals& totals, const sockaddr_in& server, std::string device, std::uint32_t seed)
        : match(match), isHost(isHost), totals(totals), wire(server), pace(seed)
    {
        wire.send(server::Message{ROUTE_HEADER::JOIN, "", {{"DD", device}, {"snuid", ""}, {"UI", ""}}}.toFrame());
    }

    [[nodiscard]] int socket() const { return wire.socket(); }
    [[nodiscard]] std::optional<Clock::time_point> due() const { return dueAt; }

    /// Acts when its time has come.
    void step(Clock::time_point now)
    {
        if (!dueAt || now < *dueAt) {
            return;
        }
        dueAt.reset();
        if (board.current() != own || seated < 2) {
            return;
        }
        if (board.awaiting() == Board::Awaiting::Roll) {
            roll();
        } else if (board.awaiting() == Board::Awaiting::Choice) {
            choose();
        }
    }

    /// Its socket has something to read.
    void hearAll()
    {
        const bool isOpen =
            wire.receive([this](std::string_view data, Clock::time_point arrived) { onMessage(data, arrived); });
        if (!isOpen) {
            giveUp("the server closed a person's line");
        }
    }

private:
    void onMessage(std::string_view data, Clock::time_point arrived)
    {
        std::optional<server::Message> message = server::Message::fromFrame(data);
        if (!message) {
            return;
        }
        totals.messages += totals.counting ? 1 : 0;
        if (message->route == ROUTE_HEADER::HEARTBEAT) {
            wire.send(server::Message{ROUTE_HEADER::HEARTBEAT_ACK}.toFrame());
        } else if (message->route == ROUTE_HEADER::JOIN_ACK) {
            sitAtTable();
        } else if (message->route == ROUTE_HEADER::GAME && isInSequence(message->sequence, message->type)) {
            hear(*message, arrived);
        }
    }

    void sitAtTable()
    {
        const auto joinByCode = [this] {
            send(GAME_URI::ROOM_JOIN, {{"PI", DynamicValueMap{}}, {"RI", match.code}}, /*numbered=*/false);
        };
        if (!isHost && match.code.empty()) {
            match.joinByCode = joinByCode;
        } else if (!isHost) {
            joinByCode();
        } else {
            const DynamicValueMap settings{{"PP", 2}, {"CS", kStake}, {"GT", 0}, {"GM", 3}, {"RT", 1}, {"RM", 0}};
            send(GAME_URI::ROOM_CREATE, {{"PI", DynamicValueMap{}}, {"CF", settings}}, /*numbered=*/false);
        }
    }

    /// The server numbers what it sends a seat, from 1 again with each room.
    bool isInSequence(int number, std::string_view type)
    {
        const bool startsAgain = type == GAME_URI::ROOM_JOIN_ACK || type == GAME_URI::RECONNECT_ACK;
        if (asking && !startsAgain) {
            return false;
        }
        if (number > 1 && number - 1 != heard && !startsAgain) {
            askRoom();
            return false;
        }
        heard = number > 0 ? number : heard;
        return true;
    }

    void hear(const server::Message& message, Clock::time_point arrived)
    {
        const std::string& type = message.type;
        const int seat = static_cast<int>(message.integer("IN").value_or(kNoSeat));
        if (type == GAME_URI::ROOM_JOIN_ACK) {
            if (isHost) {
                match.code = message.text("RI").value_or("");
                if (match.joinByCode) {
                    std::exchange(match.joinByCode, {})();
                }
            }
            own = static_cast<int>(message.integer("SI").value_or(kNoSeat));
            for (const auto& [index, card] : message.payload["PL"].asValueMap()) {
                board.place(std::stoi(index), card.asValueMap());
            }
            firstSeat = static_cast<int>(message.integer("CI").value_or(kNoSeat));
            firstRolls = message.payload["RL"].asValueVector();
            send(GAME_URI::ROOM_JOIN_ACK, {});
            sitDown(static_cast<int>(message.payload["PL"].asValueMap().size()));
        } else if (type == GAME_URI::USER_JOIN) {
            const DynamicValueMap& card = message.payload["PI"].asValueMap();
            board.place(card["IN"].asInt(), card);
            sitDown(seated + 1);
        } else if (type == GAME_URI::NEXT_TURN) {
            board.nextTurn(seat, message.payload["RL"].asValueVector(),
                           static_cast<int>(message.integer("TU").value_or(kNoSeat)));
            react();
        } else if (type == GAME_URI::GET_DICE_ROLL && seat == own) {
            if (PlayerInfo* player = board.seat(own)) {
                player->updatePreRoll(message.payload["RL"].asValueVector());
                roll();
            }
        } else if (type == GAME_URI::DICE_ROLL || type == GAME_URI::TOKEN_MOVE) {
            if (match.sentAt && seat == match.sender) {
                totals.relayMilliseconds.push_back(
                    std::chrono::duration<double, std::milli>(arrived - *match.sentAt).count());
                match.sentAt.reset();
            }
            const bool isSound = type == GAME_URI::DICE_ROLL
                ? board.rolled(seat, static_cast<int>(message.integer("NM").value_or(0)))
                : board.chosen(seat, static_cast<int>(message.integer("TK").value_or(0)) - 1,
                               static_cast<int>(message.integer("NM").value_or(0)));
            if (isSound) {
                react();
            } else {
                askRoom();
            }
        } else if (type == GAME_URI::RECONNECT_ACK) {
            asking = false;
            ++totals.roomsSent;
            board.resume(message.payload);
            react();
        }
    }

    void sitDown(int people)
    {
        seated = people;
        if (seated == 2) {
            ++match.ready;
            board.startTurn(firstSeat, firstRolls);
            react();
        }
    }

    /// A person's pause before its turn's next step, when that step is theirs.
    void react()
    {
        const bool isOwn = board.current() == own && board.awaiting() != Board::Awaiting::Nothing;
        dueAt = isOwn ? std::optional(Clock::now() + std::chrono::milliseconds(reaction(pace))) : std::nullopt;
    }

    /// From the dice that the server rolled ahead, or, when they are used up, from those it is asked for.
    void roll()
    {
        PlayerInfo& player = *board.seat(own);
        const std::vector<int> dice = player.getPreRoll(1);
        if (dice.empty()) {
            send(GAME_URI::GET_DICE_ROLL, {});
            return;
        }
        player.preRoll();
        send(GAME_URI::PRE_DICE_ROLL, {}, /*numbered=*/true, /*isTimed=*/true);
        board.rolled(own, dice.front());
        react();
    }

    /// The highest token and its highest number, as the server's own players choose.
    void choose()
    {
        const DynamicValueIntKeyMap movable = board.movable();
        if (movable.empty()) {
            return;
        }
        const auto& [token, options] = *movable.rbegin();
        const int steps = options.asIntKeyMap().rbegin()->first;
        const int from = board.seat(own)->getPiece(token)->getGlobalBoxIndex();
        send(GAME_URI::TOKEN_MOVE, {{"TK", token + 1}, {"NM", steps}, {"PI", own}, {"SP", from}}, /*numbered=*/true,
             /*isTimed=*/true);
        board.chosen(own, token, steps);
        react();
    }

    void askRoom()
    {
        if (!std::exchange(asking, true)) {
            dueAt.reset();
            send(GAME_URI::RECONNECT, {}, /*numbered=*/false);
        }
    }

    void send(std::string_view type, DynamicValueMap payload, bool numbered = true, bool isTimed = false)
    {
        totals.messages += totals.counting ? 1 : 0;
        const std::string frame =
            server::Message{ROUTE_HEADER::GAME, std::string(type), std::move(payload), numbered ? ++sequence : 0}
                .toFrame();
        // From the moment that it leaves, as the other hears it once it has arrived.
        if (isTimed) {
            match.sentAt = Clock::now();
            match.sender = own;
        }
        wire.send(frame);
    }

    Match& match;
    bool isHost;
    Totals& totals;
    Wire wire;
    std::mt19937 pace;
    std::uniform_int_distribution<std::int64_t> reaction{kQuickestReaction.count(), kSlowestReaction.count()};
    Board board;
    int own = kNoSeat;
    int seated = 0;
    int firstSeat = kNoSeat;
    DynamicValueList firstRolls;
    int sequence = 0;
    /// The last number heard from the server.
    int heard = 0;
    /// The room has been asked for, and nothing else counts until it comes.
    bool asking = false;
    std::optional<Clock::time_point> dueAt;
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

/// Every person's socket, in one set to wait on.
class Poller {
public:
    Poller() : descriptor(epoll_create1(EPOLL_CLOEXEC)) {}
    ~Poller() { close(descriptor); }
    Poller(const Poller&) = delete;
    Poller& operator=(const Poller&) = delete;

    void add(Person& person)
    {
        epoll_event interest{.events = EPOLLIN, .data = {.ptr = &person}};
        if (epoll_ctl(descriptor, EPOLL_CTL_ADD, person.socket(), &interest) != 0) {
            giveUp("a person's socket could not be waited on");
        }
    }

    /// Lets the people act when their time comes, and hear what arrives, until `span` is over. It sleeps in between,
    /// so that it leaves the processors to the server, and stamps each message as it is read.
    void playFor(std::chrono::milliseconds span, std::list<Person>& people) const
    {
        std::array<epoll_event, kEventsPerWait> ready{};
        for (const auto end = Clock::now() + span;;) {
            const Clock::time_point now = Clock::now();
            if (now >= end) {
                return;
            }
            Clock::time_point next = end;
            for (Person& person : people) {
                person.step(now);
                next = std::min(next, person.due().value_or(end));
            }
            // Rounded up: a person acts a little late rather than wake the loop for nothing.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
            const int count = epoll_wait(descriptor, ready.data(), static_cast<int>(ready.size()),
                                         static_cast<int>(std::max<std::int64_t>(0, wait.count())));
            for (int index = 0; index < count; ++index) {
                static_cast<Person*>(ready[static_cast<std::size_t>(index)].data.ptr)->hearAll();
            }
        }
    }

private:
    static constexpr std::size_t kEventsPerWait = 64;

    int descriptor;
};

const Load& playAll()
{
    static const Load load = [] {
        const std::string folder = std::filesystem::temp_directory_path() / fmt::format("tavrun-bench-{}", getpid());
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tavrun-server";
        bench::Process server{{program, "--port", "0", "--data-dir", folder}, {}, bench::Process::Log::Dropped};
        const std::string listening = server.readLine();
        sockaddr_in address{
            .sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(std::stoi(listening.substr(listening.rfind(':') + 1))))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        const Usage before = usageOf(server.processId());

        std::list<Match> matches;
        std::list<Person> people;
        Totals totals;
        Poller poller;
        for (int number = 0; number < kMatches; ++number) {
            Match& match = matches.emplace_back();
            for (int person = 0; person < 2; ++person) {
                poller.add(people.emplace_back(match, person == 0, totals, address,
                                               fmt::format("bench-{}-{}", number, person),
                                               static_cast<std::uint32_t>(people.size())));
            }
        }
        const auto seatingEnd = Clock::now() + kLongestSeating;
        while (std::ranges::any_of(matches, [](const Match& match) { return match.ready < 2; })) {
            if (Clock::now() > seatingEnd) {
                fmt::print(stderr, "the server did not seat every match\n");
                std::exit(2);
            }
            poller.playFor(std::chrono::milliseconds(10), people);
        }
        Load measured;
        measured.kibibytesPerMatch = (usageOf(server.processId()).kibibytes - before.kibibytes) / kMatches;

        // The first turns are under way.
        poller.playFor(std::chrono::milliseconds(3000), people);
        totals.relayMilliseconds.clear();
        totals.counting = true;
        const Usage start = usageOf(server.processId());
        poller.playFor(kMeasured, people);
        const Usage end = usageOf(server.processId());
        totals.counting = false;

        std::vector<double>& relays = totals.relayMilliseconds;
        std::ranges::sort(relays);
        measured.relayMilliseconds = relays.empty() ? 1e9 : relays[relays.size() * 99 / 100];
        measured.processorPerThousandMessages = totals.messages == 0
            ? 1e9
            : 1000 * (end.processorMilliseconds - start.processorMilliseconds) / static_cast<double>(totals.messages);
        fmt::print(stderr,
                   "server over sockets: {} relays, median {:.2f} ms, {:.0f} messages a second, the room sent {} "
                   "times\n",
                   relays.size(), relays.empty() ? 0.0 : relays[relays.size() / 2],
                   static_cast<double>(totals.messages) / std::chrono::duration<double>(kMeasured).count(),
                   totals.roomsSent);
        people.clear();
        std::filesystem::remove_all(folder);
        return measured;
    }();
    return load;
}

const bench::Figure figures[] = {
    {"server over sockets: a move to its relay, 99th percentile (ms)", 5,
     [] { return bench::Reading{playAll().relayMilliseconds}; }},
    {"server over sockets: 1,000 match messages (processor ms)", 25,
     [] { return bench::Reading{playAll().processorPerThousandMessages}; }},
    {"server over sockets: memory per match (KiB)", 256, [] { return bench::Reading{playAll().kibibytesPerMatch}; }},
};

} // namespace
