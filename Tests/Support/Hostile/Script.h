#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

/// What a hostile peer says and does, as text with one step a line. Any text is a script: a line that opens with a
/// brace is an envelope, and any other is a word with an argument, which means nothing unless its reader knows the
/// word.
namespace support::script {

struct Step {
    /// Empty for an envelope.
    std::string_view word;
    std::string_view argument;

    /// The frame of an envelope, or what follows the word "raw" with its %XX escapes decoded; else empty.
    [[nodiscard]] std::string frame() const;
    [[nodiscard]] std::string bytes() const;
};

[[nodiscard]] std::vector<Step> stepsOf(std::string_view script);

/// The scripts in Tests/Fuzz/Seeds/`folder`, by name.
[[nodiscard]] std::vector<std::string> seeds(std::string_view folder);
[[nodiscard]] std::string seed(std::string_view path);

/// JSON texts that no honest peer would put in a field: every type, the ends of every range, and broken UTF-8.
[[nodiscard]] const std::vector<std::string>& oddities();

/// The script with `oddity` in the place of every number, text and truth value in its payloads.
[[nodiscard]] std::string withEveryField(std::string script, std::string_view oddity);
/// The script with one thing wrong: a field is missing or odd, or a step is lost, repeated or out of order. Unlike most
/// changes to its bytes, this leaves the JSON readable.
[[nodiscard]] std::string mutated(std::string script, std::minstd_rand& random);
/// The beginning of one script and the end of another.
[[nodiscard]] std::string spliced(std::string_view first, std::string_view second, std::minstd_rand& random);

} // namespace support::script
