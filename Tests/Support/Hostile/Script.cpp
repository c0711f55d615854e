/*
 * Reads test scripts, one step to a line, and derives altered variants of them. A scan notes where
 * keys, values and containers lie and how deeply they are nested, without needing valid JSON, and
 * some variants overwrite the text at those places. Others drop, repeat, swap or join whole lines.
 * Places and lines refer to the text that was scanned, so they hold only until it changes. Where
 * chance decides, it comes from the caller's generator, so the same state gives the same variant.
 */
#include "Tests/Support/Hostile/Script.h"

#include "Engine/Storage/Base64.h"
#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/Folders.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace support::script {
namespace {

constexpr auto kSeedFolder = "Tests/Fuzz/Seeds";

/// A key or a value, somewhere in a script.
struct Token {
    enum class Kind { Key, Scalar, Container };

    Kind kind;
    std::size_t start;
    std::size_t size;
    /// The number of containers around it.
    std::size_t depth;
};

// The views point into `text`, which has to outlive them. "a\n\nb\n" gives "a", "" and "b": a
// blank line counts, but the final line end starts no further line.
std::vector<std::string_view> linesOf(std::string_view text)
{
    // The ends of the lines are found by the C library's search, which the address sanitizer checks once a call: a
    // count here, letter by letter, was checked at every letter, and took a fortieth of a server fuzzer's time.
    std::size_t count = 1;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', end + 1)) {
        ++count;
    }
    std::vector<std::string_view> lines;
    lines.reserve(count);
    while (!text.empty()) {
        lines.push_back(text.substr(0, text.find('\n')));
        // Takes the line end away too. The last line may have none, and the limit keeps the prefix
        // within the text.
        text.remove_prefix(std::min(lines.back().size() + 1, text.size()));
    }
    return lines;
}

// Ends every line, the last included, so that two results can be put one after the other.
std::string joined(const std::vector<std::string_view>& lines)
{
    std::string text;
    for (const std::string_view line : lines) {
        text.append(line) += '\n';
    }
    return text;
}

std::size_t endOfScalar(std::string_view text, std::size_t start)
{
    if (text[start] != '"') {
        // A number or a bare word runs up to the next separator, or to the end of the text if
        // there is none.
        return std::min(text.find_first_of(",]}\n", start), text.size());
    }
    std::size_t at = start + 1;
    while (at < text.size() && text[at] != '"' && text[at] != '\n') {
        // A backslash takes the next character with it, so the inner quote in "a\"b" does not end
        // the string. This step can pass the end of the text, hence the limit on the result.
        at += text[at] == '\\' ? 2 : 1;
    }
    return std::min(at + 1, text.size());
}

/// In the order in which they end. The text may be broken anywhere, so this is no parser.
std::vector<Token> tokensOf(std::string_view text)
{
    // A key or a value with its quotes and the sign after it takes some four bytes or more.
    std::vector<Token> tokens;
    tokens.reserve(text.size() / 4);
    std::vector<std::size_t> open;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char sign = text[at];
        if (sign == '\n') {
            // Forgets brackets left unclosed, which would otherwise deepen the tokens of the lines
            // that follow.
            open.clear();
        } else if (sign == '{' || sign == '[') {
            open.push_back(at);
        } else if (open.empty() || sign == ',' || sign == ':' || sign == ' ') {
            // Text outside all brackets gives no tokens. This test also comes before the closing
            // brackets, so that `open.back()` below always has an element.
            continue;
        } else if (sign == '}' || sign == ']') {
            // {"a":[5]} gives the key "a" at depth 1, 5 at depth 2, [5] at depth 1 and the whole
            // at depth 0. The kind of bracket is not compared, so a "]" also closes a "{".
            tokens.push_back({Token::Kind::Container, open.back(), at + 1 - open.back(), open.size() - 1});
            open.pop_back();
        } else {
            const std::size_t end = endOfScalar(text, at);
            // Only a colon directly after it makes a key. With a blank between, it counts as a
            // scalar.
            const bool isKey = text.substr(end).starts_with(':');
            tokens.push_back({isKey ? Token::Kind::Key : Token::Kind::Scalar, at, end - at, open.size()});
            // The loop's own step then lands on the character after the token, which may be a
            // closing bracket.
            at = end - 1;
        }
    }
    return tokens;
}

// The list must not be empty, since its size is the divisor. The result refers into the list.
template <typename List>
const auto& anyOf(const List& list, std::minstd_rand& random)
{
    return list[random() % std::size(list)];
}

std::string replacementFor(const Token& token, std::minstd_rand& random)
{
    // Seats and tokens are keyed by their numbers.
    static constexpr const char* kKeys[]{R"("")", R"("-1")", R"("0")", R"("3")", R"("4")", R"("2147483648")"};
    if (token.kind == Token::Kind::Key) {
        return anyOf(kKeys, random);
    }
    // A code, a seat or a square that exists, but does not belong here, gets further than one that does not.
    constexpr unsigned kCodes = 10;
    constexpr unsigned kSquares = 110;
    // One time in four a number from 0 to 9, one in four from 0 to 109, and otherwise one of the
    // oddities.
    switch (random() % 4) {
    case 0:
        return std::to_string(random() % kCodes);
    case 1:
        return std::to_string(random() % kSquares);
    default:
        return anyOf(oddities(), random);
    }
}

std::string withStepsDisordered(std::string_view script, std::minstd_rand& random)
{
    std::vector<std::string_view> lines = linesOf(script);
    if (lines.empty()) {
        return {};
    }
    // The same line can be drawn twice. Swapping then changes nothing, and repeating puts the copy
    // right before its original.
    const auto anyPlace = [&] { return lines.begin() + static_cast<std::ptrdiff_t>(random() % lines.size()); };
    const auto one = anyPlace();
    const auto other = anyPlace();
    switch (random() % 3) {
    case 0:
        lines.erase(one);
        break;
    case 1:
        lines.insert(other, std::string_view(*one));
        break;
    default:
        std::iter_swap(one, other);
    }
    return joined(lines);
}

} // namespace

// A step without a word is a JSON line and is sent as Base64. Of the others, only "raw" makes a
// frame; any other word gives an empty string.
std::string Step::frame() const
{
    if (word.empty()) {
        return engine::encodeBase64(argument);
    }
    return word == "raw" ? bytes() : "";
}

std::string Step::bytes() const
{
    constexpr int kHexadecimal = 16;
    std::string decoded;
    for (std::size_t at = 0; at < argument.size(); ++at) {
        auto byte = static_cast<unsigned char>(argument[at]);
        // "%41b" becomes "Ab". A "%" with fewer than two characters after it stands for itself.
        if (byte == '%' && at + 2 < argument.size()) {
            // If no hexadecimal digit follows, `byte` keeps the "%", but the two characters are
            // skipped all the same.
            std::from_chars(argument.data() + at + 1, argument.data() + at + 3, byte, kHexadecimal);
            at += 2;
        }
        decoded += static_cast<char>(byte);
    }
    return decoded;
}

std::vector<Step> stepsOf(std::string_view script)
{
    std::vector<Step> steps;
    for (const std::string_view line : linesOf(script)) {
        if (line.starts_with('{')) {
            steps.push_back({.argument = line});
        } else if (const std::string_view word = line.substr(0, line.find(' ')); !word.empty()) {
            // "wait 5" gives "wait" and "5". For "wait" alone the limit makes the argument empty,
            // where `substr` would throw for a start past the end. Blank lines, and lines that
            // begin with a blank, are left out.
            steps.push_back({word, line.substr(std::min(word.size() + 1, line.size()))});
        }
    }
    return steps;
}

std::vector<std::string> seeds(std::string_view folder)
{
    // A directory is listed in no particular order. The set sorts the paths, so the seeds come in
    // the same order each time.
    const std::set<std::filesystem::path> files(
        std::filesystem::directory_iterator(sourceFolder() / kSeedFolder / folder), {});
    std::vector<std::string> scripts;
    std::ranges::transform(files, std::back_inserter(scripts), [](const auto& file) { return seed(file.native()); });
    return scripts;
}

std::string seed(std::string_view path)
{
    // An absolute path on the right of `/` replaces what stands before it, so this takes the full
    // paths from `seeds` as well as paths within the seed folder.
    return engine::files().read((sourceFolder() / kSeedFolder / path).string());
}

// Each is JSON text to be pasted in place of a value, so the strings bring their own quotes. Among
// them are the limits of 32-bit and 64-bit integers, numbers just beyond them, and bytes that are
// not valid UTF-8.
const std::vector<std::string>& oddities()
{
    static const std::vector<std::string> kOddities{"2147483647",
                                                    "9223372036854775807",
                                                    "-2147483648",
                                                    "-9223372036854775808",
                                                    "null",
                                                    "\"\xFF\xC0\xAF \xE0\xA4 \xED\xA0\x80 \xF4\x90\x80\x80 \xF0\x9F\"",
                                                    "-1",
                                                    "0",
                                                    "1e308",
                                                    "-1e308",
                                                    "0.5",
                                                    "2147483648",
                                                    "18446744073709551615",
                                                    "true",
                                                    "false",
                                                    "[]",
                                                    "{}",
                                                    R"([[1],{"0":{}},null,"a"])",
                                                    R"({"0":[],"-1":1,"":null})",
                                                    R"("")",
                                                    R"("2147483647")",
                                                    R"("-9223372036854775808")",
                                                    R"("nan")",
                                                    R"("../../x")",
                                                    R"("a\u0000b\n\n\t\u202e\u0915\u094d\ud83d\ude00")",
                                                    R"("%s%n{}{0} %AMOUNT% %SENDER%")",
                                                    R"("|||-1|99999999999999999999|,,")",
                                                    '"' + std::string(300, 'W') + '"'};
    return kOddities;
}

std::string withEveryField(std::string script, std::string_view oddity)
{
    std::vector<Token> tokens = tokensOf(script);
    // From the back, because a replacement of another length shifts all that follows it, and the
    // places still to come must stay right.
    std::ranges::reverse(tokens);
    for (const Token& token : tokens) {
        // With null, {"t":1,"p":{"a":2}} becomes {"t":1,"p":{"a":null}}: the outermost values,
        // keys and containers stay.
        if (token.kind == Token::Kind::Scalar && token.depth > 1) {
            script.replace(token.start, token.size, oddity);
        }
    }
    return script;
}

std::string mutated(std::string script, std::minstd_rand& random)
{
    const std::vector<Token> tokens = tokensOf(script);
    // A script without tokens can only be changed by its lines. The others go this way one time in
    // four.
    if (tokens.empty() || random() % 4 == 0) {
        return withStepsDisordered(script, random);
    }
    // Spoiling the envelope, or a key, only loses a message or a field: the payload's values get a second chance.
    Token token = anyOf(tokens, random);
    if (token.depth <= 1 || token.kind == Token::Kind::Key) {
        token = anyOf(tokens, random);
    }
    return script.replace(token.start, token.size, replacementFor(token, random));
}

std::string spliced(std::string_view first, std::string_view second, std::minstd_rand& random)
{
    std::vector<std::string_view> head = linesOf(first);
    std::vector<std::string_view> tail = linesOf(second);
    // Keeps from none to all of the first script's lines: with three, the remainder by 4 is 0 to
    // 3. The added 1 also avoids dividing by zero for an empty script.
    head.resize(random() % (head.size() + 1));
    tail.erase(tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(random() % (tail.size() + 1)));
    return joined(head) + joined(tail);
}

} // namespace support::script
