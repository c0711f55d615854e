#include "Core/Values/JsonController.h"

#include "Core/Values/Utf8.h"
#include "Engine/Storage/Files.h"

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace tavrun {
namespace {

using Type = DynamicValue::Type;

/// Builds values straight from the reader's events, with no document in between. The elements of open lists wait on
/// one stack, so that each list is made once, at its full length; every other value is made where it goes.
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder> {
public:
    enum class Texts { Any, Utf8Only };
    /// Without zeros, every text is as long as the reader says; else each is measured up to its first.
    enum class Zeros { Maybe, None };
    explicit ValueBuilder(DynamicValueList& waiting, Texts texts = Texts::Any, Zeros zeros = Zeros::Maybe)
        : utf8Only(texts == Texts::Utf8Only),
          mayHoldZeros(zeros == Zeros::Maybe),
          waiting(waiting),
          firstWaiting(waiting.size())
    {
    }
    ~ValueBuilder()
    {
        constexpr std::size_t kMostKeptElements = 4096;
        waiting.resize(firstWaiting);
        if (waiting.empty() && waiting.capacity() > kMostKeptElements) {
            DynamicValueList{}.swap(waiting);
        }
    }
    ValueBuilder(const ValueBuilder&) = delete;
    ValueBuilder& operator=(const ValueBuilder&) = delete;

    bool Null() { return add(DynamicValue{}); }
    bool Bool(bool value) { return add(value); }
    bool Int(int value) { return add(value); }
    bool Uint(unsigned value) { return Int64(value); }
    bool Int64(std::int64_t value) { return std::in_range<int>(value) ? add(static_cast<int>(value)) : add(value); }
    bool Uint64(std::uint64_t value)
    {
        return std::in_range<std::int64_t>(value) ? Int64(static_cast<std::int64_t>(value)) : Null();
    }
    bool Double(double value) { return add(value); }
    bool String(const char* text, rapidjson::SizeType length, bool /*copy*/)
    {
        const std::string_view view = textOf(text, length);
        return isRefused(view) ? leaveOut() : add(view);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/)
    {
        key = textOf(text, length);
        if (isRefused(key)) {
            if (!leftOut) {
                leftOut = std::make_unique<LeftOut>();
            }
            keyRefused = true;
        }
        return true;
    }

    bool StartObject()
    {
        if (depth == open.size()) {
            return false;
        }
        DynamicValueMap* const map = &place(DynamicValueMap()).asValueMap();
        open[depth++] = {.map = map, .key = nullptr, .keySize = 0, .keyRefused = false, .firstElement = 0};
        return true;
    }
    bool EndObject(rapidjson::SizeType /*size*/)
    {
        --depth;
        return true;
    }
    bool StartArray()
    {
        if (depth == open.size()) {
            return false;
        }
        open[depth++] = {.map = nullptr,
                         .key = key.data(),
                         .keySize = key.size(),
                         .keyRefused = std::exchange(keyRefused, false),
                         .firstElement = waiting.size()};
        return true;
    }
    bool EndArray(rapidjson::SizeType /*size*/)
    {
        const Container& list = open[--depth];
        const auto first = waiting.begin() + static_cast<std::ptrdiff_t>(list.firstElement);
        DynamicValueList elements(std::make_move_iterator(first), std::make_move_iterator(waiting.end()));
        waiting.erase(first, waiting.end());
        key = {list.key, list.keySize};
        keyRefused = list.keyRefused;
        return add(std::move(elements));
    }

    DynamicValue root;

private:
    /// A map being filled, or a list whose elements are waiting. Without defaults, so that the stack of them costs
    /// nothing to make.
    struct Container {
        /// Null for a list.
        DynamicValueMap* map;
        /// A list's key in the map around it, while its elements come with keys of their own.
        const char* key;
        std::size_t keySize;
        bool keyRefused;
        std::size_t firstElement;
    };

    [[nodiscard]] bool isRefused(std::string_view text) const { return utf8Only && !isUtf8(text); }

    /// Texts end at their first U+0000, which only an escape can put into them.
    [[nodiscard]] std::string_view textOf(const char* text, rapidjson::SizeType length) const
    {
        return mayHoldZeros ? std::string_view{text} : std::string_view{text, length};
    }

    /// The map that the next value goes into, or null if it is an element of a list or the whole.
    [[nodiscard]] DynamicValueMap* mapAround() const { return depth == 0 ? nullptr : open[depth - 1].map; }

    /// A text that is refused takes its key with it, and the value that the key had before; in a list it takes no
    /// place.
    bool leaveOut()
    {
        DynamicValueMap* const map = mapAround();
        if (map != nullptr && !std::exchange(keyRefused, false)) {
            if (const auto entry = map->find(key); entry != map->end()) {
                map->erase(entry);
            }
        }
        return true;
    }

    /// Made where it goes, from what makes the value, so that no value is moved on the way.
    template <typename Making>
    DynamicValue& place(Making&& making)
    {
        if (DynamicValueMap* const map = mapAround()) {
            if (std::exchange(keyRefused, false)) {
                return (*leftOut)[depth] = DynamicValue(std::forward<Making>(making));
            }
            return enter(*map, std::forward<Making>(making));
        }
        if (depth == 0) {
            return root = DynamicValue(std::forward<Making>(making));
        }
        return waiting.emplace_back(std::forward<Making>(making));
    }

    /// Keys mostly come in order, as we write them, and then each is placed with one comparison. A key that comes
    /// twice keeps its place and takes the later value.
    template <typename Making>
    DynamicValue& enter(DynamicValueMap& map, Making&& making)
    {
        auto next = map.end();
        if (!map.empty() && !KeyOrder{}(std::prev(next)->first, key)) {
            next = map.lower_bound(key);
            if (next != map.end() && next->first == key) {
                return next->second = DynamicValue(std::forward<Making>(making));
            }
        }
        return map
            .emplace_hint(next, std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Making>(making)))
            ->second;
    }

    template <typename Making>
    bool add(Making&& making)
    {
        place(std::forward<Making>(making));
        return true;
    }

    bool utf8Only;
    bool mayHoldZeros;
    /// The key of the next value in a map. It points into the text being read, which outlives the reading.
    std::string_view key;
    bool keyRefused = false;
    /// Take the value of a key that was refused, one for each depth, as that value may hold refused keys too. Made by
    /// the first such key, so that a text without one does not pay for them.
    using LeftOut = std::array<DynamicValue, JsonController::kDeepestNesting + 1>;
    std::unique_ptr<LeftOut> leftOut;
    /// The containers being filled, outermost first. A map lies on the heap, so it stays where it is while the value
    /// that holds it waits on the stack.
    std::array<Container, JsonController::kDeepestNesting> open;
    std::size_t depth = 0;
    DynamicValueList& waiting;
    std::size_t firstWaiting;
};

/// The stack of waiting elements, and the copy of the text, whose room is kept from one text to the next.
struct Scratch {
    DynamicValueList waiting;
    std::string text;
};

Scratch& scratch()
{
    thread_local Scratch kept;
    return kept;
}

bool isWritable(const DynamicValue& value)
{
    switch (value.getType()) {
    case Type::Null:
    case Type::Byte:
    case Type::Unsigned:
    case Type::IntKeyMap:
        return false;
    case Type::Float:
    case Type::Double:
        return std::isfinite(value.asDouble());
    default:
        return true;
    }
}

void writeText(JsonController::Writer& writer, std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void write(JsonController::Writer& writer, const DynamicValueList& list)
{
    writer.StartArray();
    for (const DynamicValue& element : list) {
        JsonController::recurseRapidJson(writer, element);
    }
    writer.EndArray();
}

void write(JsonController::Writer& writer, const DynamicValueMap& map)
{
    writer.StartObject();
    for (const auto& [key, value] : map) {
        if (isWritable(value)) {
            writeText(writer, key);
            JsonController::recurseRapidJson(writer, value);
        }
    }
    writer.EndObject();
}

template <typename Container>
std::string compactText(const Container& container)
{
    // The buffer and the writer's stack keep their room from one text to the next, unless a text has made it large:
    // the server writes a payload for nearly every message.
    constexpr std::size_t kLargestKeptRoom = std::size_t{64} << 10;
    thread_local rapidjson::StringBuffer buffer;
    thread_local JsonController::Writer writer{buffer};
    buffer.Clear();
    writer.Reset(buffer);
    write(writer, container);
    std::string text(buffer.GetString(), buffer.GetSize());
    if (text.size() > kLargestKeptRoom) {
        buffer.Clear();
        buffer.ShrinkToFit();
    }
    return text;
}

} // namespace

namespace {

DynamicValue parse(std::string_view json, ValueBuilder::Texts texts)
{
    // The reader would take a zero byte for the end of the text and overlook what follows.
    if (json.find('\0') != std::string_view::npos) {
        return {};
    }
    // Parsing a copy in place is quicker than letting the reader copy every string by itself. The copy's room is kept
    // for the next text, unless it has grown large.
    constexpr std::size_t kLargestKeptCopy = std::size_t{64} << 10;
    Scratch& kept = scratch();
    kept.text.assign(json);
    rapidjson::InsituStringStream stream{kept.text.data()};
    // A text can only hold a zero through an escape; an escaped backslash before a "u0000" merely costs the measuring.
    const auto zeros =
        json.find("\\u0000") == std::string_view::npos ? ValueBuilder::Zeros::None : ValueBuilder::Zeros::Maybe;
    ValueBuilder builder{kept.waiting, texts, zeros};
    const bool failed = rapidjson::Reader{}.Parse<rapidjson::kParseInsituFlag>(stream, builder).IsError();
    if (kept.text.capacity() > kLargestKeptCopy) {
        std::string{}.swap(kept.text);
    }
    return failed ? DynamicValue{} : std::move(builder.root);
}

} // namespace

DynamicValue JsonController::getValueFromJson(std::string_view json)
{
    return parse(json, ValueBuilder::Texts::Any);
}

DynamicValue JsonController::getValueFromOutsideJson(std::string_view json)
{
    return parse(json, ValueBuilder::Texts::Utf8Only);
}

DynamicValueMap JsonController::getValueMapFromJson(std::string_view json)
{
    return getValueFromJson(json).asValueMap();
}

DynamicValueList JsonController::getValueVectorFromJson(std::string_view json)
{
    return getValueFromJson(json).asValueVector();
}

DynamicValue JsonController::parseValueFromJsonValue(const rapidjson::Value& json)
{
    ValueBuilder builder{scratch().waiting};
    return json.Accept(builder) ? std::move(builder.root) : DynamicValue{};
}

DynamicValueMap JsonController::getValueMapFromJsonFile(std::string_view fileName, bool /*isResource*/)
{
    return getValueMapFromJson(engine::files().read(fileName));
}

DynamicValueList JsonController::getValueVectorFromJsonFile(std::string_view fileName)
{
    return getValueVectorFromJson(engine::files().read(fileName));
}

std::string JsonController::getJsonStringFromValueMap(const DynamicValueMap& map)
{
    return compactText(map);
}

std::string JsonController::getJsonStringFromValueVector(const DynamicValueList& list)
{
    std::string text = compactText(list);
    if (text != "[]") {
        text.insert(text.end() - 1, '\n');
    }
    return text;
}

void JsonController::recurseRapidJson(Writer& writer, const DynamicValue& value)
{
    if (!isWritable(value)) {
        return;
    }
    switch (value.getType()) {
    case Type::Float:
    case Type::Double:
        writer.Double(value.asDouble());
        break;
    case Type::Bool:
        writer.Bool(value.asBool());
        break;
    case Type::String:
        writeText(writer, value.asStringView());
        break;
    case Type::List:
        write(writer, value.asValueVector());
        break;
    case Type::Map:
        write(writer, value.asValueMap());
        break;
    default:
        writer.Int64(value.asLong());
    }
}

} // namespace tavrun
