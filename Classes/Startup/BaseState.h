#pragma once

#include "Core/StartupState.h"
#include "Core/Values/DynamicValue.h"
#include "Engine/Scene/Node.h"

#include <cstdint>
#include <string_view>

namespace tavrun {

/// One stage of start-up: it begins its work when the machine enters it, waits for at most one event, and then asks
/// the machine for its successor. It is never in a scene; its `name()` is such as "StateStart".
class BaseState : public engine::Node {
public:
    BaseState(std::string_view stateName, State nextState, State fallbackState);
    ~BaseState() override;

    virtual void initialize() = 0;
    /// Ends the state, with the value of the event that it waited for: it tidies up and moves on.
    virtual void clean(const DynamicValue& value);

    [[nodiscard]] State getNext() const { return next; }
    [[nodiscard]] State getFallback() const { return fallback; }
    /// In seconds since the epoch.
    [[nodiscard]] std::int64_t getEnteredAt() const { return enteredAt; }
    void setEnteredAt(std::int64_t time) { enteredAt = time; }

protected:
    /// Has that event call `clean`.
    void waitFor(std::string_view eventName);
    /// Leaves the stage and stops waiting.
    void tidyUp();
    void moveOn();

private:
    State next;
    State fallback;
    std::int64_t enteredAt = 0;
};

} // namespace tavrun
