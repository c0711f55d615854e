/*
 * Builds the map by pairing each key element of the top dictionary with the element right after
 * it.
 */
#include "Engine/Storage/PropertyList.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"

#include <pugixml.hpp>

namespace engine {

PropertyList readPropertyList(std::string_view name)
{
    const std::string text = files().read(name);
    if (text.empty()) {
        return {};
    }

    // The flag keeps a string that is nothing but a blank.
    pugi::xml_document document;
    const auto parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    const pugi::xml_node dictionary = document.child("plist").child("dict");
    if (!parsed || !dictionary) {
        log::warning("{} is not a property list: {}", name, parsed ? "it has no dictionary" : parsed.description());
        return {};
    }

    PropertyList list;
    for (const pugi::xml_node key : dictionary.children("key")) {
        // A key followed by a number or a nested dictionary is passed over. After the last element
        // the sibling is a null node, whose name is empty, so a key without a value is passed over
        // too.
        if (const pugi::xml_node value = key.next_sibling(); std::string_view(value.name()) == "string") {
            // Of equal keys the last wins.
            list.insert_or_assign(key.child_value(), value.child_value());
        }
    }
    return list;
}

} // namespace engine
