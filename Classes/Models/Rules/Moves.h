#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Match/Board.h"

// g++ 12 sees a copy past the end of the inline room where small_vector makes none.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
#include <boost/container/small_vector.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <array>

// What the rules answer for a move, in values that need no heap for anything that dice can give, so that a move costs
// no allocation. The dynamic forms are for what goes on the bus or to the server.

namespace tavrun {

/// The squares of a move, its destination last.
using Path = boost::container::small_vector<int, 24>;

[[nodiscard]] DynamicValueList toValue(const Path& path);

/// What a seat may move: for each token, the steps that it may take and how.
class Moves {
public:
    struct Option {
        int steps;
        MoveKind kind;

        friend bool operator==(const Option&, const Option&) = default;
    };
    /// In order of their steps.
    using Options = boost::container::small_vector<Option, 3>;

    /// Allows the token those steps, or changes how it takes them.
    void allow(int token, int steps, MoveKind kind);
    /// Hands over everything that the token may do, which replaces what `other` allowed it.
    void moveTo(Moves& other, int token);

    [[nodiscard]] const Options& of(int token) const { return options[static_cast<std::size_t>(token)]; }
    [[nodiscard]] bool allows(int token) const { return !of(token).empty(); }
    [[nodiscard]] bool empty() const;
    /// How many tokens may move.
    [[nodiscard]] int tokenCount() const;

    /// Token → steps → `MoveKind`, for the tokens that may move.
    [[nodiscard]] DynamicValueIntKeyMap toValue() const;

    friend bool operator==(const Moves&, const Moves&) = default;

private:
    std::array<Options, kTokenCount> options;
};

} // namespace tavrun
