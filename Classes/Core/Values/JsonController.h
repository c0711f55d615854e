#pragma once

#include "Core/Values/DynamicValue.h"

#include <rapidjson/fwd.h>

#include <string>
#include <string_view>

namespace tavrun {

/// Converts between JSON text and dynamic values. Nothing here reports an error: text that is not strict JSON, or not
/// of the kind asked for, gives null or an empty container, which callers treat as no data.
class JsonController {
public:
    using Writer = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<char>, rapidjson::UTF8<char>,
                                     rapidjson::CrtAllocator, 0>;

    /// Text that nests deeper than this is refused: copying and destroying a value recurse.
    static constexpr int kDeepestNesting = 128;

    JsonController() = delete;

    /// An integer is an `Int` where it fits, else a `Long`, and null from 2^63 on.
    [[nodiscard]] static DynamicValue getValueFromJson(std::string_view json);
    /// The same for what comes from outside the game, from the network or a link: a text (or a key) that is not
    /// strict UTF-8 is left out, with its key or its place in a list, as if it had not come. Shown, stored or sent
    /// on, it would make every strict reader after us refuse the whole message.
    [[nodiscard]] static DynamicValue getValueFromOutsideJson(std::string_view json);
    [[nodiscard]] static DynamicValueMap getValueMapFromJson(std::string_view json);
    [[nodiscard]] static DynamicValueList getValueVectorFromJson(std::string_view json);
    [[nodiscard]] static DynamicValue parseValueFromJsonValue(const rapidjson::Value& json);

    /// A relative name is looked for on the search paths. The flag changes nothing.
    [[nodiscard]] static DynamicValueMap getValueMapFromJsonFile(std::string_view fileName, bool isResource = true);
    [[nodiscard]] static DynamicValueList getValueVectorFromJsonFile(std::string_view fileName);

    /// Compact text. What JSON cannot hold (null, byte, unsigned, int-keyed map, a number that is not finite) is left
    /// out, together with its key.
    [[nodiscard]] static std::string getJsonStringFromValueMap(const DynamicValueMap& map);
    /// Likewise, but a list that is not empty has a newline before its closing bracket.
    [[nodiscard]] static std::string getJsonStringFromValueVector(const DynamicValueList& list);
    static void recurseRapidJson(Writer& writer, const DynamicValue& value);
};

} // namespace tavrun
