#include "Core/Names/Events.h"
#include "Core/Values/JsonController.h"
#include "Tests/Views/Match/BoardTest.h"

#include <cstdio>

namespace tavrun {
namespace {

using enum GameType;

class OnTheBoard : public BoardTest, public testing::WithParamInterface<GameType> {};

TEST_P(OnTheBoard, AMatchOfTwoPlaysToItsEnd)
{
    for (const char* name :
         {Events::EVENT_HIGHLIGHT_TOKENS, Events::EVENT_UNHIGHLIGHT_TOKENS, Events::EVENT_SWITCH_TURN,
          Events::EVENT_TOKEN_PRESSED, Events::EVENT_MOVE_TOKEN, Events::EVENT_TOKEN_MOVED, Events::EVENT_DICE_ROLL,
          Events::EVENT_SELECT_TOKEN, Events::EVENT_EXTRA_DICE_ROLL, Events::EVENT_GAME_RECONNECT}) {
        subscribe(this, name, [name](const DynamicValue& v) {
            std::fprintf(stderr, "%s %s\n", name, JsonController::getJsonStringFromValueMap(v.asValueMap()).c_str());
        });
    }
    start(localMatch(GetParam(), GameMode::LOCAL, 2));
    ASSERT_TRUE(runUntil([] { return game().getState() == GameState::OVER; }, 3600));
}

INSTANTIATE_TEST_SUITE_P(Of, OnTheBoard, testing::Values(LUDO, PARCHEESI),
                         [](const auto& row) { return row.param == LUDO ? "Ludo" : "Parcheesi"; });

} // namespace
} // namespace tavrun
