/*
 * Checks the mapping between plain structs and event payloads, and the typed publish and subscribe
 * calls that rest on it. An event struct gives its event's name in kName and, when it has data,
 * its members in fields(); toPayload and fromPayload follow that table in either direction. The
 * last test mixes typed and untyped publishing through one listener, so the name and the keys must
 * agree both ways.
 */
#include "Core/Events/TypedEvent.h"

#include "Tests/Support/Game/GameTest.h"

#include <gtest/gtest.h>

namespace tavrun {
namespace {

enum class Answer { None = 0, Yes = 1, No = 2 };

/// One member of every kind that a field table knows.
struct Report {
    static constexpr auto kName = "eventReport";
    int seat = -1;
    std::optional<Answer> answer;
    bool finished = false;
    DynamicValueIntKeyMap options;
    static auto fields()
    {
        return std::tuple{field(&Report::seat, "IN"), field(&Report::answer, "UN"), flag(&Report::finished, "PD"),
                          field(&Report::options, "OP")};
    }
};

struct Seat {
    static constexpr auto kName = "eventSeat";
    int seat = -1;
    // With whole() the member is the entire payload instead of an entry in a map, so Seat{3}
    // travels as the bare number 3.
    static auto fields() { return whole(&Seat::seat); }
};

struct Signal {
    static constexpr auto kName = "eventSignal";
};

struct Listener {
    void onReport(const Report& report) { reports.push_back(report); }
    std::vector<Report> reports;
};

class TypedEvents : public support::GameTest {};

TEST_F(TypedEvents, APayloadCarriesOnlyWhatIsSetUnderItsKeys)
{
    const DynamicValueIntKeyMap options{{6, 1}};
    // An empty optional and a lowered flag leave their keys out, while the seat and the options
    // are written even at their defaults. Answer::None is a value that was set, so it goes in as
    // 0.
    const struct {
        DynamicValue payload;
        DynamicValue expected;
    } kCases[] = {
        {toPayload(Report{}), DynamicValueMap{{"IN", -1}, {"OP", DynamicValueIntKeyMap{}}}},
        {toPayload(Report{.seat = 2, .answer = Answer::No, .finished = true, .options = options}),
         DynamicValueMap{{"IN", 2}, {"UN", 2}, {"PD", 1}, {"OP", options}}},
        {toPayload(Report{.answer = Answer::None}),
         DynamicValueMap{{"IN", -1}, {"UN", 0}, {"OP", DynamicValueIntKeyMap{}}}},
        {toPayload(Seat{3}), 3},
        {toPayload(Signal{}), DynamicValue::Null},
    };
    for (const auto& each : kCases) {
        EXPECT_EQ(each.payload, each.expected);
    }
}

TEST_F(TypedEvents, AReadTakesPresenceForAFlagAndDefaultsForWhatIsMissing)
{
    const Report full =
        fromPayload<Report>(DynamicValueMap{{"IN", 1}, {"UN", 1}, {"PD", 0}, {"OP", DynamicValueIntKeyMap{{3, 2}}}});
    EXPECT_EQ(full.seat, 1);
    EXPECT_EQ(full.answer, Answer::Yes);
    EXPECT_TRUE(full.finished) << "a flag is its key, whatever the value";
    EXPECT_EQ(full.options, (DynamicValueIntKeyMap{{3, 2}}));

    // A null payload, a number where a map is expected, and a map whose OP is itself a number must
    // all end in the defaults rather than in an error.
    for (const DynamicValue& payload : {DynamicValue{}, DynamicValue{7}, DynamicValue{DynamicValueMap{{"OP", 5}}}}) {
        const Report empty = fromPayload<Report>(payload);
        EXPECT_EQ(empty.seat, -1);
        EXPECT_FALSE(empty.answer.has_value());
        EXPECT_FALSE(empty.finished);
        EXPECT_TRUE(empty.options.empty());
    }
    EXPECT_EQ(fromPayload<Seat>(DynamicValue{"2"}).seat, 2);
}

TEST_F(TypedEvents, ASubscriberByTypeHearsAPlainPublisherAndLeavesWithItsTarget)
{
    Listener listener;
    int seats = 0;
    subscribe(&listener, &Listener::onReport);
    subscribe<Seat>(&listener, [&seats](const Seat& seat) { seats += seat.seat; });

    publish("eventReport", DynamicValueMap{{"IN", 2}});
    publish(Report{.seat = 3, .finished = true});
    publish(Seat{4});
    // Removal goes by target, so it ends both subscriptions at once. The two events published
    // after it go unheard, which leaves two reports and a sum of 4, not 9.
    ZTEventListener::removeAllListenerForTarget(&listener);
    publish(Report{});
    publish(Seat{5});

    ASSERT_EQ(listener.reports.size(), 2U);
    EXPECT_EQ(listener.reports[0].seat, 2);
    EXPECT_FALSE(listener.reports[0].finished);
    EXPECT_EQ(listener.reports[1].seat, 3);
    EXPECT_TRUE(listener.reports[1].finished);
    EXPECT_EQ(seats, 4);
}

} // namespace
} // namespace tavrun
