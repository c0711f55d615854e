/*
 * Converts between Java's UTF-16 strings and UTF-8 text. Both directions share one loop,
 * transcode, which decodes a character from an in-memory stream of code units and encodes it into
 * another.
 */
#include "Platform/Jni/JavaText.h"

#include <rapidjson/encodings.h>

#include <vector>

namespace tavrun::jni {
namespace {

constexpr unsigned kReplacement = 0xFFFD;

/// Code units, as a stream that RapidJSON's encodings read and write.
template <typename Container>
struct Units {
    using Ch = typename Container::value_type;

    // Past the end it yields a zero unit, so a sequence cut short there fails to decode and
    // nothing is read out of bounds.
    Ch Take() { return position < units.size() ? units[position++] : Ch{}; }
    void Put(Ch unit) { units.push_back(unit); }

    Container units;
    std::size_t position = 0;
};

template <typename From, typename To, typename Output, typename Input>
Output transcode(Input text)
{
    Units<Input> input{std::move(text)};
    Units<Output> output;
    while (input.position < input.units.size()) {
        const std::size_t start = input.position;
        unsigned character = 0;
        if (!From::Decode(input, &character)) {
            character = kReplacement;
            // The failed decode may have taken several units, so reading resumes one unit after
            // the start: a lone high surrogate before "A" gives U+FFFD, then "A".
            input.position = start + 1;
        }
        To::Encode(output, character);
    }
    return std::move(output.units);
}

using Utf8 = rapidjson::UTF8<char>;
using Utf16 = rapidjson::UTF16<jchar>;

} // namespace

std::string toText(JNIEnv* env, jstring string)
{
    if (string == nullptr) {
        return {};
    }
    const jsize length = env->GetStringLength(string);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(string, 0, length, units.data());
    return transcode<Utf16, Utf8, std::string>(std::move(units));
}

jstring toJava(JNIEnv* env, std::string_view text)
{
    const auto units = transcode<Utf8, Utf16, std::vector<jchar>>(text);
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

} // namespace tavrun::jni
