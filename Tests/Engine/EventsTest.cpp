/*
 * Checks the event dispatcher, mainly by letting listeners leave marks in a string, whose order
 * shows who heard what and when. Listeners are called by priority and then by arrival. They may
 * remove themselves, remove others, add new ones or dispatch again while an event is under way: a
 * removed listener is silent at once, a new one waits until the dispatch is over.
 */
#include "Engine/Events/EventDispatcher.h"
#include "Tests/Support/Engine/EngineTest.h"

namespace {

using namespace engine;

class EventsTest : public support::EngineTest {
protected:
    /// A listener that does `first` and then leaves its mark.
    EventListener* listen(char mark, int priority = 1, const std::function<void()>& first = {})
    {
        const Ref<CallbackListener> listener = makeRef<CallbackListener>("ping", [this, mark, first] {
            if (first) {
                first();
            }
            marks += mark;
        });
        events().add(listener, priority);
        // The pointer does not own the listener; the dispatcher's reference keeps it alive until
        // it is removed.
        return listener;
    }

    std::string marks;
};

TEST_F(EventsTest, LowerPrioritiesComeFirstAndTiesInOrder)
{
    listen('c', 2);
    listen('a');
    listen('b');
    events().dispatch("ping");
    events().dispatch("nobody hears this");
    EXPECT_EQ(marks, "abc");
}

TEST_F(EventsTest, ChangesDuringADispatchWaitForItsEnd)
{
    EventListener* first = nullptr;
    EventListener* second = nullptr;
    // Removes itself and b, then dispatches inside the dispatch, which only c hears. The mark a
    // follows, and the outer round goes on to c, which makes `cac`. The n added here is first
    // heard in the next dispatch, ahead of c.
    first = listen('a', 1, [&] {
        events().remove(first);
        events().remove(second);
        events().remove(second);
        listen('n', 0);
        events().dispatch("ping");
    });
    second = listen('b');
    listen('c');

    events().dispatch("ping");
    EXPECT_EQ(marks, "cac");
    events().dispatch("ping");
    EXPECT_EQ(marks, "cacnc");
}

TEST_F(EventsTest, EveryListenerCanGoInTheMiddleOfADispatch)
{
    listen('a', 1, [] { events().removeAll(); });
    listen('b');
    events().dispatch("ping");
    events().dispatch("ping");
    EXPECT_EQ(marks, "a");
}

TEST_F(EventsTest, AListenerLetGoOfCanComeBackToTheDispatcher)
{
    // The dispatcher holds the last reference, and what the listener does as it goes reaches the channel that is being
    // tidied: here it sends another listener away and brings a new one.
    struct Leaving final : EventListener {
        Leaving(std::function<void()> heard, std::function<void()> going)
            : EventListener("ping"), heard(std::move(heard)), going(std::move(going))
        {
        }
        Leaving(const Leaving&) = delete;
        Leaving& operator=(const Leaving&) = delete;
        // Runs when the last reference is let go, so `going` changes the channel from within
        // remove().
        ~Leaving() override { going(); }
        void onEvent(Event& /*event*/) override { heard(); }
        std::function<void()> heard;
        std::function<void()> going;
    };
    listen('s', 2);
    EventListener* const goes = listen('g');
    EventListener* leaving = nullptr;
    {
        const Ref<Leaving> made = makeRef<Leaving>([this] { marks += 'x'; },
                                                   [this, goes] {
                                                       events().remove(goes);
                                                       listen('n', 0);
                                                   });
        events().add(made);
        leaving = made;
    }
    listen('a');
    events().dispatch("ping");
    EXPECT_EQ(marks, "gxas");

    // As it goes, the listener takes g away and brings n with priority 0, so the next round reads
    // n, a, s.
    events().remove(leaving);
    events().dispatch("ping");
    EXPECT_EQ(marks, "gxasnas");
}

TEST_F(EventsTest, ANameIsReadForWhatItSaysNotWhereItLies)
{
    listen('p');
    events().add(makeRef<CallbackListener>("pong", [this] { marks += 'o'; }));
    std::string name = "ping";
    const char* const place = name.data();
    for (const char* text : {"ping", "pong", "pin", "ping", "pong"}) {
        name = text;
        // The buffer stays where it is while its text changes, so neither the address nor the
        // length alone tells the names apart; `pin` must reach nobody, whether whole or as a part
        // of `ping`.
        ASSERT_EQ(name.data(), place);
        events().dispatch(name);
        events().dispatch(std::string_view{name}.substr(0, 3));
    }
    EXPECT_EQ(marks, "popo");
}

TEST_F(EventsTest, APayloadIsReadOnlyAsWhatItIs)
{
    struct Reader final : EventListener {
        Reader() : EventListener("score") {}
        void onEvent(Event& event) override
        {
            // payload() gives null for another type, so 5.0, a double, is read neither as a number
            // nor as text.
            const int* number = event.payload<int>();
            const std::string* text = event.payload<std::string>();
            heard.push_back(number != nullptr ? std::to_string(*number) : text != nullptr ? *text : "nothing");
            event.stopped = true;
        }
        std::vector<std::string> heard;
    };
    const Ref<Reader> reader = makeRef<Reader>();
    // Added first with equal priority, so it hears the event first and stops it before the second
    // listener.
    events().add(reader);
    events().add(makeRef<CallbackListener>("score", [] { FAIL() << "the event was stopped"; }));
    events().dispatch("score", 5);
    events().dispatch("score", std::string("five"));
    events().dispatch("score", 5.0);
    events().dispatch("score");
    EXPECT_EQ(reader->heard, (std::vector<std::string>{"5", "five", "nothing", "nothing"}));
}

TEST_F(EventsTest, AKeyReachesEveryListenerUnlessTheHostTakesIt)
{
    for (const char mark : {'a', 'b'}) {
        events().add(makeRef<KeyListener>([this, mark](Key) { marks += mark; }));
    }
    stage().releaseKey(Key::Back);
    // A filter that returns true takes the key, so the second release adds no marks.
    stage().setKeyFilter([](Key) { return true; });
    stage().releaseKey(Key::Back);
    EXPECT_EQ(marks, "ab");
}

} // namespace
