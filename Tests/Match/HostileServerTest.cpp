// A server that sends the game route's words in any order, with any values. Whatever becomes of the match, nothing may
// crash or hang, and the player can always leave.

#include "Tests/Match/OnlineMatchTest.h"
#include "Tests/Support/Engine/FullLength.h"

#include <climits>

namespace tavrun {
namespace {

struct Shape {
    std::string_view type;
    std::string_view payload;
};

constexpr std::string_view kRoom = R"({"RI":"r7","SI":0,"RS":3,"CI":0,"PS":3,"TR":1,"LR":4,"MT":15,"RL":[5,6,2,2],
    "CF":{"PP":4,"CS":10,"MO":1,"RM":1,"RT":5},"GO":{"RK":{"1":{"IN":1,"CO":5}}},"BR":{"CD":true,"RP":0},
    "TI":{"TL":9,"DR":[4,6],"DRS":[4,6],"PS":1,"DA":true,"CS":1,"CD":1,"PTM":{"5":[0,1]}},
    "PL":{"0":{"UI":"a","PS":3,"KC":1,"LMP":1,"TKS":{"0":{"GI":5,"SL":2},"1":{"GI":5,"AO":2},"2":{"GI":50}}},
          "1":{"UI":"b","PT":2,"PS":3,"TKS":{"0":{"GI":7},"1":{"GI":9}}},"2":{"UI":"c","PS":8},"3":{"UI":"d","PT":1}}})";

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

class HostileServer : public OnlineMatchTest {
protected:
    /// Now and then puts something else in a value's place.
    void spoil(DynamicValue& value)
    {
        static const DynamicValueList kOddities{-1, 0,  1,  2,       3,       4,         5,   6, 7,
                                                8,  53, 99, INT_MAX, INT_MIN, LLONG_MIN, "a", {}};
        if (board.random() % 8 == 0) {
            value = kOddities[board.random() % kOddities.size()];
        } else if (value.isMap()) {
            spoilEach(value.asValueMap());
        } else if (value.isList()) {
            std::ranges::for_each(value.asValueVector(), [this](DynamicValue& element) { spoil(element); });
        }
    }

    void spoilEach(DynamicValueMap& map)
    {
        for (auto& entry : map) {
            spoil(entry.second);
        }
    }
};

TEST_F(HostileServer, CannotBringTheGameDown)
{
    board.playsForPeople = true;
    board.offersUndo = true;
    for (unsigned seed = 0; seed < (support::isFullLength() ? 3000 : 100) && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        board.random.seed(seed);
        user().setCoins(500);
        GameConfig config = onlineMatch(4);
        config.gameType = seed % 2 == 0 ? GameType::LUDO : GameType::PARCHEESI;
        controller().startGame(config);

        for (int sent = 0; sent < 40 && controller().isPlaying(); ++sent) {
            const auto& [type, shape] = kShapes[sent == 0 ? 0 : board.random() % std::size(kShapes)];
            DynamicValueMap payload = json(shape);
            spoilEach(payload);
            controller().onMessage(0, type, payload);
            if (sent == 0 && game().getState() != GameState::NEW) {
                board.enter();
            }
            for (int tick = 0; tick < 4; ++tick) {
                engine::stage().advance(0.16f);
            }
        }
        controller().quitGame(true);
        popups().closePopup(true);
        controller().endGame();
        ASSERT_FALSE(controller().isPlaying());
    }
}

} // namespace
} // namespace tavrun
