/*
 * Checks how counters are collected into batches and posted to a local HTTP endpoint, and what
 * becomes of them after a failed post or a spill to disk. Cases count a few names, let game time
 * run and compare the request bodies. Nothing is posted until capturing is switched on and a
 * player has signed in.
 */
#include "Controllers/StatsController.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/Match/GameController.h"
#include "Core/Config/Deployment.h"
#include "Core/Globals.h"
#include "Models/Match/GameConfig.h"
#include "Tests/Platform/PlatformTest.h"
#include "Tests/Support/Engine/HttpEndpoint.h"

#include <regex>

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Telemetry : public PlatformTest {
protected:
    Telemetry()
    {
        deployment().telemetryUrl = endpoint.url("/stats/s");
        answerWith(200);
        stats().setStatsCapturingEnabled(true);
    }

    static StatsController& stats() { return *StatsController::sharedController(); }
    static void count(std::string_view name) { AnalyticsController::sharedController()->count(name, 1); }
    void answerWith(int status) { endpoint.answers["/stats/s"].status = status; }

    /// The batches posted so far, cut down to the counters' names: "|a|b".
    std::vector<std::string> batches() const
    {
        std::vector<std::string> all;
        for (const auto& request : endpoint.requests) {
            // Cuts the header after "p=" and each counter from its first comma up to the next bar,
            // so "p=42,s,android23|a,1" becomes "|a".
            all.push_back(std::regex_replace(request.body, std::regex("(^p=|,)[^|]*"), ""));
        }
        return all;
    }

    support::HttpEndpoint endpoint;
};

TEST_F(Telemetry, IsOffUnlessSwitchedOn)
{
    // Undoes the switching on done by the fixture; the new controller starts with capturing off.
    StatsController::reset();
    signIn();
    count("a");
    runFor(11);
    EXPECT_THAT(batches(), IsEmpty());
}

TEST_F(Telemetry, PostsALoneCounterUnescapedAtTheNextCheck)
{
    const std::string session = signIn().getSessionId();
    const std::string now = std::to_string(Globals::secondNow());
    AnalyticsController::sharedController()->count("shop", -3, "a b", "c,d", "e&f", "g", "h");
    // A bar separates counters within a batch, so a counter with a bar in a field is left out
    // altogether.
    AnalyticsController::sharedController()->count("shop", 1, "", "", "", "", "not|this");
    runFor(3);
    EXPECT_THAT(batches(), IsEmpty());

    runFor(9);
    ASSERT_EQ(endpoint.requests.size(), 1U);
    EXPECT_EQ(endpoint.requests[0].method, "POST");
    // Commas and ampersands inside the fields go out as they are.
    EXPECT_EQ(endpoint.requests[0].body, "p=42," + session + ",android23|shop,-3,a b,c,d,e&f,g,h," + now);
}

TEST_F(Telemetry, PostsLessOftenDuringAMatch)
{
    signIn();
    GameConfig match;
    match.gameType = GameType::LUDO;
    match.players = 2;
    GameController::sharedController()->startGame(match);
    count("a");
    // Outside a match a lone counter goes out within 12 seconds. Here it is still held after 48
    // and posted by 52.
    runFor(48);
    EXPECT_THAT(batches(), IsEmpty());
    runFor(4);
    EXPECT_THAT(batches(), ElementsAre("|a"));
}

TEST_F(Telemetry, PostsAFullBatchAsSoonAsThereIsAPlayer)
{
    // Five counters fill a batch, which is then due within a few frames instead of at the next
    // timed check, but it is held until someone signs in.
    for (const auto* name : {"a", "b", "c", "d", "e"}) {
        count(name);
    }
    runFrames(3);
    EXPECT_THAT(batches(), IsEmpty());

    signIn();
    runFrames(3);
    EXPECT_THAT(batches(), ElementsAre("|a|b|c|d|e"));
}

TEST_F(Telemetry, SendsAFailedBatchAgainBehindTheNewOne)
{
    signIn();
    answerWith(500);
    count("old");
    runFor(6);
    // The first post has already failed by now. Its counter is kept and joins the next batch after
    // the newer one.
    answerWith(200);
    count("new");
    runFor(12);
    EXPECT_THAT(batches(), ElementsAre("|old", "|new|old"));
}

TEST_F(Telemetry, SendsTheSpillFileAndAFailedBatchTogether)
{
    signIn();
    count("spilled");
    // Moves the first counter to the file, so the post from memory below carries only "failed".
    stats().flushToDisk();
    answerWith(500);
    count("failed");
    stats().dispatchStatsFromMemory();
    // The request is still in flight, so this one waits two seconds.
    stats().dispatchStatsFromDisk();
    runFor(1);
    // Switched only after a second, so that the post in flight still receives the failure.
    answerWith(200);
    runFor(10);

    EXPECT_THAT(batches(), ElementsAre("|failed", "|spilled|failed"));
    // The file is emptied once its counters have been delivered, or they would be sent twice.
    EXPECT_EQ(StatsController::readCounterStatsFromDisk(), "");
}

TEST_F(Telemetry, KeepsTheSpillFileUntilThereIsAPlayer)
{
    count("spilled");
    stats().flushToDisk();
    stats().dispatchStatsFromDisk();
    // The request to send the file came before there was a player. It stays pending and is carried
    // out within four seconds of the sign-in.
    runFor(7);
    signIn();
    runFor(4);
    EXPECT_THAT(batches(), ElementsAre("|spilled"));
}

} // namespace
} // namespace tavrun
