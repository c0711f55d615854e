#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// The texts of an XML property list's top dictionary, by key. Entries of any other type are left out.
using PropertyList = std::map<std::string, std::string, std::less<>>;

/// Reads the file through the search paths. A missing file gives an empty list; so does a damaged one, with a log line.
[[nodiscard]] PropertyList readPropertyList(std::string_view name);

} // namespace engine
