// A server that sends the game route's words in any order, with any values. Whatever becomes of the match, nothing may
// crash or hang, and the player can always leave.

#include "Controllers/SceneController.h"
#include "Models/Match/GameConfig.h"
#include "Tests/Match/OnlineMatchTest.h"
#include "Tests/Support/Engine/FullLength.h"
#include "Tests/Support/Match/BoardAgreement.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/PieceComponent.h"

#include <fmt/format.h>

#include <climits>
#include <utility>

namespace tavrun {
namespace {

// A message as an honest server might send it, with its payload as JSON text that is parsed afresh
// and spoiled for each sending.
struct Shape {
    std::string_view type;
    std::string_view payload;
};

// Fills many fields at once, among them dice, a result and paired tokens, so that spoiling can
// reach the code that reads each of them.
constexpr std::string_view kRoom = R"({"RI":"r7","SI":0,"RS":3,"CI":0,"PS":3,"TR":1,"LR":4,"MT":15,"RL":[5,6,2,2],
    "CF":{"PP":4,"CS":10,"MO":1,"RM":1,"RT":5},"GO":{"RK":{"1":{"IN":1,"CO":5}}},"BR":{"CD":true,"RP":0},
    "TI":{"TL":9,"DR":[4,6],"DRS":[4,6],"PS":1,"DA":true,"CS":1,"CD":1,"PTM":{"5":[0,1]}},
    "PL":{"0":{"UI":"a","PS":3,"KC":1,"LMP":1,"TKS":{"0":{"GI":5,"SL":2},"1":{"GI":5,"AO":2},"2":{"GI":50}}},
          "1":{"UI":"b","PT":2,"PS":3,"TKS":{"0":{"GI":7},"1":{"GI":9}}},"2":{"UI":"c","PS":8},"3":{"UI":"d","PT":1}}})";

// The first entry must stay a room, because every match opens with it. The others are drawn
// evenly, so an entry listed twice comes up twice as often: REA has 2 chances in 19.
constexpr Shape kShapes[]{
    {"REA", kRoom},
    {"REA", kRoom},
    {"RJA", kRoom},
    {"TRA", R"({"RI":"t1"})"},
    {"TREA", "{}"},
    {"UJ", R"({"PI":{"IN":1,"UI":"e","PT":2,"TKS":{"0":{"GI":5,"SL":2}}}})"},
    {"LF", R"({"IN":1,"TU":-1})"},
    {"FS", R"({"PP":4,"PL":{"a":1,"b":2}})"},
    {"NT", R"({"IN":0,"TU":1,"RL":[6,5,3,3]})"},
    {"NT", R"({"IN":1,"TU":-1})"},
    {"DR", R"({"IN":1,"NM1":4,"NM2":2})"},
    {"DR", R"({"IN":0,"NM":4})"},
    {"GDR", R"({"IN":0,"RL":[4,1]})"},
    {"UDR", R"({"IN":1,"NM1":2,"NM2":2,"DR":[6],"CS":1,"CD":1,"RL":[3]})"},
    {"TM", R"({"IN":1,"PI":1,"TK":1,"NM":10,"SP":-1})"},
    {"CB", "{}"},
    {"CH", R"({"TL":3,"PS":1})"},
    {"PI", R"({"UI":"b","XP":7})"},
    {"GO", R"({"RK":{"1":{"IN":0,"CO":20,"XP":1},"2":{"IN":2,"CO":20}}})"},
};

/// Headless, or with the real board on screen.
class HostileServer : public OnlineMatchTest, public testing::WithParamInterface<bool> {
protected:
    // The parameter decides whether the real board is on screen.
    HostileServer() : OnlineMatchTest(GetParam()) {}

    /// Now and then puts something else in a value's place.
    void spoil(DynamicValue& value)
    {
        // The small numbers can pass for seats, tokens, dice or squares, and so lead deeper into
        // the game than the extremes do. LLONG_MIN does not fit an int, and the last two are no
        // numbers at all.
        static const DynamicValueList kOddities{-1, 0,  1,  2,       3,       4,         5,   6, 7,
                                                8,  53, 99, INT_MAX, INT_MIN, LLONG_MIN, "a", {}};
        // One value in eight is replaced, and a replaced map or list takes everything inside it
        // along. A token's GI in the room lies five values deep, so it arrives unspoiled with a
        // chance of (7/8)^5, about one half.
        if (board.random() % 8 == 0) {
            value = kOddities[board.random() % kOddities.size()];
        } else if (value.isMap()) {
            spoilEach(value.asValueMap());
        } else if (value.isList()) {
            std::ranges::for_each(value.asValueVector(), [this](DynamicValue& element) { spoil(element); });
        }
    }

    // Only values change. The keys stay, and so does the outermost map, so the payload always
    // remains a map.
    void spoilEach(DynamicValueMap& map)
    {
        for (auto& entry : map) {
            spoil(entry.second);
        }
    }

    /// Whatever the server has made of the match, the board shows it, once its tokens are at rest.
    static void expectBoardToShowTheMatch()
    {
        auto* page = dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage());
        // Without a board page, as in the headless run, or with the match over or tokens still
        // moving after the wait, there is nothing to compare, and that is no failure.
        if (page == nullptr || !controller().isPlaying() || !runUntil([page] { return support::isAtRest(*page); }, 3)) {
            return;
        }
        EXPECT_THAT(support::misplacedTokens(*page, game()), testing::IsEmpty());
    }
};

// Plays one match per seed: a spoiled room first, then up to 39 spoiled messages drawn at random,
// with a little game time after each. Then the match is compared with the board and left.
TEST_P(HostileServer, CannotBringTheGameDown)
{
    board.playsForPeople = true;
    board.offersUndo = true;
    for (unsigned seed = 0; seed < (support::isFullLength() ? 3000 : 100) && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding anew for each match ties its random draws to the seed named in the trace, not to
        // how many draws earlier matches made.
        board.random.seed(seed);
        // The coins are filled up again, so that fees paid in earlier matches cannot leave too few
        // for this one.
        user().setCoins(500);
        GameConfig config = onlineMatch(4);
        config.gameType = seed % 2 == 0 ? GameType::LUDO : GameType::PARCHEESI;
        controller().startGame(config);

        // A message may itself end the match, and then no more are sent.
        for (int sent = 0; sent < 40 && controller().isPlaying(); ++sent) {
            const auto& [type, shape] = kShapes[sent == 0 ? 0 : board.random() % std::size(kShapes)];
            DynamicValueMap payload = json(shape);
            spoilEach(payload);
            controller().onMessage(0, type, payload);
            // A spoiled room may not be enough to begin a game. The board is entered only if the
            // state has moved on from NEW.
            if (sent == 0 && game().getState() != GameState::NEW) {
                board.enter();
            }
            // Four steps make 0.64 seconds, so the next message may arrive while the last one is
            // still being shown.
            for (int tick = 0; tick < 4; ++tick) {
                engine::stage().advance(0.16f);
            }
        }
        // This has to come before quitting, since it compares only while the match is being
        // played.
        expectBoardToShowTheMatch();
        // Quitting may leave a popup open, so that is closed before the match is ended for good.
        controller().quitGame(true);
        popups().closePopup(true);
        controller().endGame();
        // An assertion rather than an expectation, because the next seed must not start on top of
        // a match that is still going.
        ASSERT_FALSE(controller().isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Match, HostileServer, testing::Bool(),
                         [](const auto& shown) { return shown.param ? "OnTheBoard" : "Headless"; });

/// Where one hostile message comes: in the turn of seat 2, which has rolled a 3 and has tokens on 30 and 40; with the
/// number of the message before it, or skipping one; or as the answer to a reconnection or to the request to join.
enum class Moment { InTurn, RepeatingANumber, SkippingANumber, AfterReconnecting, AsTheRoom };
/// What the player's side may do about it: let it pass unseen, ask for the whole match again, either of those, or
/// take it as an honest server would mean it (what is off the board left out).
enum class Reaction { Ignores, Reconnects, IgnoresOrReconnects, Plays };

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits only. The payload is an owned string because some rows build theirs
// at run time.
struct Hostility {
    std::string_view name;
    GameType game;
    Moment moment;
    std::string_view type;
    std::string payload;
    Reaction reaction;
};

// 1 << 20 is 1,048,576 characters.
std::string hugeName()
{
    return std::string(1 << 20, 'N');
}

/// Seats 0 to 9,999, the player's among them.
std::string crowdedRoom(std::string_view ownId)
{
    // Doubled braces are literal ones in a format string. Seat 1 adds
    // ,"1":{"UI":"p1","NM":"P1","PT":2} to the text, and the player's own id sits in seat 0.
    std::string seats = fmt::format(R"("0":{{"UI":"{}"}})", ownId);
    for (int seat = 1; seat < 10'000; ++seat) {
        seats += fmt::format(R"(,"{}":{{"UI":"p{}","NM":"P{}","PT":2}})", seat, seat, seat);
    }
    return fmt::format(R"({{"RI":"r7","SI":0,"RS":3,"CI":1,"CF":{{"PP":10000,"CS":100,"MO":1,"GT":0}},"PL":{{{}}}}})",
                       seats);
}

// The id goes into payloads only. The number of rows, their order and their names do not depend on
// it, and the instantiation at the end relies on that when it counts and names the rows without a
// user.
std::vector<Hostility> hostilities(std::string_view ownId)
{
    using enum Moment;
    using enum Reaction;
    using enum GameType;
    // The honest move here would be IN 2, PI 2, TK 1, NM 3, SP 30. TK counts from 1, so TK 1 is
    // the token with index 0, which stands on 30. Several rows change just one field of it: SP 31
    // names a square where the token is not, and NM 7 is more than a die can show.
    return {
        {"AWordThatNobodySays", LUDO, InTurn, "TS", R"({"IN":2,"TK":1})", Ignores},
        {"AWordThatNobodySaysInParcheesi", PARCHEESI, InTurn, "GF", R"({"IN":2})", Ignores},
        {"AMoveOfSeat9", LUDO, InTurn, "TM", R"({"IN":9,"PI":9,"TK":1,"NM":3,"SP":30})", IgnoresOrReconnects},
        {"AMoveOfToken7", LUDO, InTurn, "TM", R"({"IN":2,"PI":2,"TK":7,"NM":3,"SP":30})", IgnoresOrReconnects},
        {"AMoveOfToken0", LUDO, InTurn, "TM", R"({"IN":2,"PI":2,"TK":0,"NM":3})", IgnoresOrReconnects},
        {"AMoveOf0Steps", LUDO, InTurn, "TM", R"({"IN":2,"PI":2,"TK":1,"NM":0,"SP":30})", IgnoresOrReconnects},
        {"AMoveOf7Steps", LUDO, InTurn, "TM", R"({"IN":2,"PI":2,"TK":1,"NM":7,"SP":30})", IgnoresOrReconnects},
        {"AMoveBackwards", LUDO, InTurn, "TM", R"({"IN":2,"PI":2,"TK":1,"NM":-3,"SP":30})", IgnoresOrReconnects},
        {"AMoveOfAllSteps", LUDO, InTurn, "TM", R"({"IN":2,"PI":2,"TK":1,"NM":2147483647,"SP":30})",
         IgnoresOrReconnects},
        {"AMoveOutOfTheYardOnA3", LUDO, InTurn, "TM", R"({"IN":2,"PI":2,"TK":3,"NM":3,"SP":0})", IgnoresOrReconnects},
        {"AMoveOfAnotherSeatsToken", LUDO, InTurn, "TM", R"({"IN":2,"PI":0,"TK":1,"NM":3,"SP":0})",
         IgnoresOrReconnects},
        {"AMoveOfASeatNotOnTurn", LUDO, InTurn, "TM", R"({"IN":3,"PI":3,"TK":1,"NM":3,"SP":0})", IgnoresOrReconnects},
        {"AMoveFromTheWrongBox", LUDO, InTurn, "TM", R"({"IN":2,"PI":2,"TK":1,"NM":3,"SP":31})", Reconnects},
        // Like every number that the server sends.
        {"AMoveWithTextForNumbers", LUDO, InTurn, "TM", R"({"IN":"2","PI":"2","TK":"1","NM":"3"})", Plays},
        {"ARollOfSeat9", LUDO, InTurn, "DR", R"({"IN":9,"NM":3})", IgnoresOrReconnects},
        {"ARollOf0", LUDO, InTurn, "DR", R"({"IN":2,"NM":0})", IgnoresOrReconnects},
        {"ARollOf7", LUDO, InTurn, "DR", R"({"IN":2,"NM":7})", IgnoresOrReconnects},
        {"TwoDiceOf0And7", PARCHEESI, InTurn, "DR", R"({"IN":2,"NM1":0,"NM2":7})", IgnoresOrReconnects},
        {"TwoDiceOf7And7", PARCHEESI, InTurn, "DR", R"({"IN":2,"NM1":7,"NM2":7})", IgnoresOrReconnects},
        {"AnUndoTo0", LUDO, InTurn, "UDR", R"({"IN":2,"NM":0,"DR":[0,7],"RL":[7,0],"CS":-1})", IgnoresOrReconnects},
        {"ATurnForSeat9", LUDO, InTurn, "NT", R"({"IN":9,"TU":9,"RL":[0,7,99]})", IgnoresOrReconnects},
        {"ATurnForTheOwnSeatWithDiceOf0And7", LUDO, InTurn, "NT", R"({"IN":0,"RL":[0,7]})", Plays},
        {"OwnDiceOf0And7", LUDO, InTurn, "GDR", R"({"IN":0,"RL":[0,7]})", IgnoresOrReconnects},
        {"APlayerInSeat9", LUDO, InTurn, "UJ", R"({"PI":{"IN":9,"UI":"x","TKS":{"7":{"GI":200}}}})",
         IgnoresOrReconnects},
        {"APlayerWithTokensOffTheBoard", LUDO, InTurn, "UJ", R"({"PI":{"IN":1,"UI":"far1","TKS":{"0":{"GI":200},
            "1":{"GI":-5},"3":{"GI":99,"SL":9}}}})",
         Plays},
        {"APlayerPairedWithATokenInTheYard", LUDO, InTurn, "UJ",
         R"({"PI":{"IN":1,"UI":"far1","TKS":{"0":{"GI":5,"SL":2},"2":{"GI":9,"SL":4},"3":{"GI":9}}}})", Plays},
        {"APlayerWithAHugeName", LUDO, InTurn, "UJ", R"({"PI":{"IN":1,"UI":"far1","NM":")" + hugeName() + R"("}})",
         IgnoresOrReconnects},
        {"AHugeChatLine", LUDO, InTurn, "GM", R"({"IN":2,"MG":")" + hugeName() + R"("})", IgnoresOrReconnects},
        {"ATauntOfSeat9", LUDO, InTurn, "TA", R"({"IN":9,"TY":7,"ID":2147483647})", Ignores},
        {"ALeavingSeat9", LUDO, InTurn, "LF", R"({"IN":9,"TU":9})", Ignores},
        {"AResultOfSeat9", LUDO, InTurn, "GO", R"({"RK":{"1":{"IN":9,"CO":5},"10000":{"IN":-1}}})", Plays},
        {"ARestartFor10000Players", LUDO, InTurn, "FS", R"({"PP":10000,"PL":{"far2":9,"far3":-1}})",
         IgnoresOrReconnects},
        {"ARestartUnderWay", LUDO, InTurn, "FS", R"({"PP":4,"PL":{"far2":1,"far1":2}})", Ignores},
        {"TheSameNumberAgain", LUDO, RepeatingANumber, "DR", R"({"IN":2,"NM":3})", IgnoresOrReconnects},
        {"ANumberSkipped", LUDO, SkippingANumber, "TM", R"({"IN":2,"PI":2,"TK":1,"NM":3,"SP":30})", Reconnects},
        {"ARoomWithTheOwnSeat9", LUDO, AfterReconnecting, "REA",
         R"({"RI":"r7","SI":9,"RS":3,"CI":9,"PL":{"9":{"UI":")" + std::string(ownId) + R"("}}})", Plays},
        {"ARoomWithDiceOf0And7", PARCHEESI, AfterReconnecting, "REA",
         R"({"RI":"r7","RS":3,"CI":0,"RL":[0,7],"TI":{"DR":[0,7],"DRS":[7],"LN":7,"DA":true}})", Plays},
        {"ARoomWithEndlessTurns", LUDO, AfterReconnecting, "REA",
         R"({"RI":"r7","RS":3,"CI":0,"MT":2147483647,"TI":{"TL":2147483647}})", Plays},
        {"ARoomWithTurnsLongOver", PARCHEESI, AfterReconnecting, "REA",
         R"({"RI":"r7","RS":3,"CI":0,"MT":-2147483648,"TI":{"TL":-2147483648}})", Plays},
        {"ARoomOf10000Players", LUDO, AfterReconnecting, "REA", crowdedRoom(ownId), Plays},
        {"AJoinTo10000Players", LUDO, AsTheRoom, "RJA", crowdedRoom(ownId), Plays},
    };
}

/// One hostile message in a match of four on the real board, after which the server is honest again.
class HostileMessageOnTheBoard : public OnlineMatchTest, public testing::WithParamInterface<std::size_t> {
protected:
    // These tests always run with the real board on screen.
    HostileMessageOnTheBoard() : OnlineMatchTest(true) {}

    [[nodiscard]] static GameConfig configFor(GameType game)
    {
        GameConfig config = onlineMatch(kSeatCount);
        config.gameType = game;
        return config;
    }

    /// Seat 2 has rolled a 3.
    void beginTurn(const GameConfig& config)
    {
        join(config, kTurn);
        // Ludo rolls one die and Parcheesi two. The first shows 3 in both, so the same move of 3
        // steps can follow in either game.
        say("DR", config.gameType == GameType::LUDO ? R"({"IN":2,"NM":3})" : R"({"IN":2,"NM1":3,"NM2":1})");
        // The checks below start from the 30, so the turn must really have begun this way.
        ASSERT_EQ(squareOf(2, 0), 30);
    }

    /// Where the tokens are and whose turn it is.
    static std::string positions()
    {
        // A message may have left a current index without a player. The dice are then listed as
        // none.
        const PlayerInfo* onTurn = game().getPlayer(game().getCurrentIndex());
        std::string text = fmt::format("turn {}, dice [{}]:", game().getCurrentIndex(),
                                       fmt::join(onTurn != nullptr ? onTurn->getRolls() : std::vector<int>{}, ","));
        for (int index = 0; index < kSeatCount; ++index) {
            // The user id is part of the text, so a seat that changes hands shows up as a
            // difference even if its tokens stand where the others stood.
            text += game().isPlaying(index) ? " " + seat(index).getUserId() : "";
            for (int token = 0; token < kTokenCount && game().isPlaying(index); ++token) {
                text += fmt::format(" {}", squareOf(index, token));
            }
        }
        return text;
    }

    // Here a board page must exist, unlike in the random test above. Tokens that do not come to
    // rest in time are still passed over.
    static void expectBoardToShowTheMatch()
    {
        auto* page = dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage());
        ASSERT_NE(page, nullptr);
        if (runUntil([page] { return support::isAtRest(*page); }, 3)) {
            EXPECT_THAT(support::misplacedTokens(*page, game()), testing::IsEmpty());
        }
    }

    // The 30 is repeated in the checks and in the room that answers a reconnection, so all of them
    // have to change together.
    static constexpr std::string_view kTurn = R"({"CI":2,"PL":{"2":{"TKS":{"0":{"GI":30},"1":{"GI":40}}}}})";
};

// Begins an honest turn, sends the one hostile message, sorts the outcome into ignored or
// reconnecting, and compares it with the row. Then the honest server carries on with the turn, and
// whatever match is left must agree with the board, hold only real dice and let the player leave.
TEST_P(HostileMessageOnTheBoard, IsIgnoredOrFetchesTheMatchAgain)
{
    // The table is built with the user's real id, so that the crowded rooms contain the player.
    const Hostility hostility = hostilities(user().getPid()).at(GetParam());
    const GameConfig config = configFor(hostility.game);
    // The hostile message is the room itself, so there is no earlier position to compare with.
    // Such a row goes straight to the general checks at the end.
    if (hostility.moment == Moment::AsTheRoom) {
        controller().startGame(config);
        say(hostility.type, json(hostility.payload));
        board.enter();
        runFor(2);
    } else {
        beginTurn(config);
        const std::string before = positions();
        if (hostility.moment == Moment::AfterReconnecting) {
            // Coming back to the foreground makes the game ask for the match again, and the
            // hostile room is the answer to that.
            controller().applicationWillEnterForeground();
            runFor(1);
            // This also takes the expected RE out of what was heard, so that a later RE can only
            // be a new request caused by the hostile room.
            ASSERT_EQ(takeHeard(), "RE");
            answerReconnection(json(hostility.payload));
        } else {
            // Shifts the numbering before say sends the message. If the last message was number 7,
            // the next would be 8: going back by one sends 7 again, and going on by one sends 9.
            serverSequence += hostility.moment == Moment::RepeatingANumber ? -1
                : hostility.moment == Moment::SkippingANumber              ? 1
                                                                           : 0;
            say(hostility.type, json(hostility.payload));
            runFor(2);
        }
        const std::string heard = takeHeard();
        const bool reconnects = heard.find("RE") != std::string::npos;
        // Ignored means all three: no new request, the same turn, dice and tokens as before, and a
        // match still being played.
        const bool ignores = !reconnects && positions() == before && controller().isPlaying();
        switch (hostility.reaction) {
        case Reaction::Ignores:
            EXPECT_TRUE(ignores) << heard << "; " << before << " -> " << positions();
            break;
        case Reaction::Reconnects:
            EXPECT_TRUE(reconnects) << heard;
            break;
        case Reaction::IgnoresOrReconnects:
            EXPECT_TRUE(ignores || reconnects) << heard << "; " << before << " -> " << positions();
            break;
        // Nothing is compared here, since such a message may rightly change the match or end it.
        // Only the general checks below apply.
        case Reaction::Plays:
            break;
        }
        // The honest server tells the whole match again, and the turn goes on.
        if (reconnects && controller().isReconnecting()) {
            answerReconnection(room(config, R"({"RS":3,"CI":2,"PL":{"2":{"TKS":{"0":{"GI":30},"1":{"GI":40}}}}})"));
            // The room sent above carries no roll, so the dice have to be rolled again before the
            // move below can count.
            say("DR", config.gameType == GameType::LUDO ? R"({"IN":2,"NM":3})" : R"({"IN":2,"NM1":3,"NM2":1})");
        }
        // Rows that the game plays may have changed the turn or ended the match, so the honest
        // move is tried only after the others. It takes token 0 three steps on from 30.
        if (hostility.reaction != Reaction::Plays) {
            say("TM", R"({"IN":2,"PI":2,"TK":1,"NM":3,"SP":30})");
            runFor(3);
            EXPECT_NE(squareOf(2, 0), 30) << "the turn does not go on";
        }
    }
    // However often the match starts anew, the views find what they look for.
    EXPECT_THAT(log.problems, testing::Not(testing::Contains(testing::HasSubstr("has no child"))));
    // A result, even one for seat 9, may have ended the match by now.
    if (controller().isPlaying()) {
        expectBoardToShowTheMatch();
        // If it has become the player's turn, the dice are pressed too, so that a roll made after
        // the hostile message is also among the dice checked below.
        if (board.awaitsRoll()) {
            board.pressDice();
            runFor(2);
        }
        for (int index = 0; index < kSeatCount; ++index) {
            // An empty seat has no player to ask, so it counts as holding no dice. A 0 or 7 that a
            // message put in a player's hand would show up here.
            for (const int die : game().isPlaying(index) ? seat(index).getRolls() : std::vector<int>{}) {
                EXPECT_TRUE(isDieFace(die)) << "seat " << index << " holds a die of " << die;
            }
        }
    }
    controller().quitGame(true);
    popups().closePopup(true);
    controller().endGame();
    EXPECT_FALSE(controller().isPlaying());
}

/// Ludo's classic room has no blocks, so the pair that the server names there is broken by the first move of its
/// leader, and the board shows the token left behind.
class PairOnTheBoard : public HostileMessageOnTheBoard {};

// Both tokens stand on 5, and the SL of token 0 makes it the leader of the pair. After a roll of 3
// the leader alone goes to 5 + 3 = 8, and the other stays on 5 as a single token.
TEST_F(PairOnTheBoard, InARoomWithoutBlocksPartsAtItsLeadersMove)
{
    join(configFor(GameType::LUDO), R"({"CI":0,"PL":{"0":{"TKS":{"0":{"GI":5,"SL":2},"1":{"GI":5}}}}})");
    // If the pair were not accepted in the first place, the rest would prove nothing about parting
    // it.
    ASSERT_TRUE(seat(0).getPiece(0)->isMaster());
    board.pressDice();
    runFor(1);
    // Pressing the dice only asks for a roll. The number comes from the server, so it has to be
    // said before a token can be pressed.
    say("DR", R"({"IN":0,"NM":3})");
    board.pressToken(0);
    runFor(3);
    EXPECT_EQ(std::pair(squareOf(0, 0), squareOf(0, 1)), std::pair(8, 5));
    EXPECT_TRUE(seat(0).getPiece(1)->isSingle());
    const auto* page = dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage());
    ASSERT_NE(page, nullptr);
    // The badge and the squares are compared only once nothing moves any more.
    ASSERT_TRUE(runUntil([page] { return support::isAtRest(*page); }, 3));
    EXPECT_THAT(support::misplacedTokens(*page, game()), testing::IsEmpty());
    EXPECT_FALSE(page->getPieceComponent(0, 0)->child("badge")->isVisible()) << "the token that moved alone shows a 2";
}

// Rows are addressed by index, and the test looks its row up again with the real id. A new row in
// the table becomes a test without any change here.
INSTANTIATE_TEST_SUITE_P(Of, HostileMessageOnTheBoard, testing::Range<std::size_t>(0, hostilities("").size()),
                         [](const auto& row) { return std::string(hostilities("").at(row.param).name); });

} // namespace
} // namespace tavrun
