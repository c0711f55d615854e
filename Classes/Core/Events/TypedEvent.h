#pragma once

#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Values/FieldTable.h"

#include <concepts>

// An event with a typed payload: a struct that names its event in `kName` and lists its members in `fields()`.
// The payload on the bus stays what it was, a map under the field table's keys; an event whose table is one `whole`
// member travels as that bare value, and one without a table carries nothing. Both sides then use the struct:
//
//     publish(board::DiceRoll{.seat = seat, .firstDie = 6});
//     subscribe(this, &SeatPanel::onDiceRoll);            // void SeatPanel::onDiceRoll(const board::DiceRoll&)
//
// A subscription lasts until `ZTEventListener::removeAllListenerForTarget(target)`, which a view with the `Listening`
// base gets when it leaves the screen.

namespace tavrun {

template <typename Event>
concept TypedEvent = requires {
    {
        Event::kName
    } -> std::convertible_to<std::string_view>;
};

/// The one member that is the whole payload, read the way a plain listener would read it: `payload.asInt()`.
template <typename Owner, typename Member>
struct WholeField {
    void read(Owner& owner, const DynamicValue& payload) const
    {
        Member& value = owner.*member;
        if constexpr (std::is_enum_v<Member>) {
            value = static_cast<Member>(payload.asInt());
        } else if constexpr (std::is_same_v<Member, bool>) {
            value = payload.asBool();
        } else if constexpr (std::is_same_v<Member, int>) {
            value = payload.asInt();
        } else {
            static_assert(std::is_same_v<Member, std::string>, "a bare payload is a code, a flag, a number or a text");
            value = payload.asString();
        }
    }

    [[nodiscard]] DynamicValue write(const Owner& owner) const { return owner.*member; }

    Member Owner::*member;
};

template <typename Owner, typename Member>
[[nodiscard]] constexpr WholeField<Owner, Member> whole(Member Owner::*member)
{
    return {member};
}

namespace detail {

template <typename Event>
constexpr bool kHasFields = requires { Event::fields(); };

template <typename Event>
constexpr bool kIsBare = requires(Event& event, const DynamicValue& payload) { Event::fields().read(event, payload); };

} // namespace detail

template <TypedEvent Event>
[[nodiscard]] DynamicValue toPayload(const Event& event)
{
    if constexpr (detail::kIsBare<Event>) {
        return Event::fields().write(event);
    } else if constexpr (detail::kHasFields<Event>) {
        return writeFields(event);
    } else {
        return {};
    }
}

/// A key that is missing, or a payload of another kind, leaves the member at its default.
template <TypedEvent Event>
[[nodiscard]] Event fromPayload(const DynamicValue& payload)
{
    Event event{};
    if constexpr (detail::kIsBare<Event>) {
        Event::fields().read(event, payload);
    } else if constexpr (detail::kHasFields<Event>) {
        readFields(event, payload.asValueMap());
    }
    return event;
}

/// Every listener has run when this returns, as with `publish(name, value)`.
template <TypedEvent Event>
void publish(const Event& event)
{
    publish(Event::kName, toPayload(event));
}

template <TypedEvent Event, std::invocable<const Event&> Handler>
void subscribe(ZTEventListener::Target target, Handler handler)
{
    subscribe(target, Event::kName,
              [handler = std::move(handler)](const DynamicValue& payload) { handler(fromPayload<Event>(payload)); });
}

/// The event is the handler's parameter: `subscribe(this, &GameBoard::moveToken)`.
template <typename Owner, typename Base, TypedEvent Event>
void subscribe(Owner* target, void (Base::*handler)(const Event&))
{
    subscribe<Event>(target, [target, handler](const Event& event) { (target->*handler)(event); });
}

} // namespace tavrun
