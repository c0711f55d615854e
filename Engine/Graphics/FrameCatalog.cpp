/*
 * Reads the frame list into a map from frame name to shared picture source and answers lookups in
 * it. Lookups go through one shared catalogue, which is read anew when the resource root or the
 * search paths differ from those it was read under. The frames of an atlas share one texture,
 * whose pixels are not loaded here. Sources are handed out as shared pointers, so a picture keeps
 * its own across a rereading.
 */
#include "Engine/Graphics/FrameCatalog.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"

#include <rapidjson/document.h>

#include <array>
#include <map>

namespace engine {
namespace {

using Json = rapidjson::Value;

struct Catalog {
    std::string root;
    std::vector<std::string> searchPaths;
    std::map<std::string, std::shared_ptr<const Picture::Source>, std::less<>> frames;
};

// The static null stands in for a missing member or a parent that is not an object, so callers can
// test the result's type without a check beforehand.
const Json& member(const Json& object, const char* name)
{
    static const Json null;
    return object.IsObject() && object.HasMember(name) ? object[name] : null;
}

float number(const Json& value, float otherwise)
{
    return value.IsNumber() ? value.GetFloat() : otherwise;
}

std::array<float, 4> fourNumbers(const Json& list)
{
    std::array<float, 4> numbers{};
    for (unsigned i = 0; list.IsArray() && i < list.Size() && i < numbers.size(); ++i) {
        numbers[i] = number(list[i], 0);
    }
    return numbers;
}

void addAtlas(Catalog& catalog, const Json& atlas, float scale)
{
    if (!member(atlas, "file").IsString() || !member(atlas, "frames").IsObject()) {
        return;
    }
    auto texture = std::make_shared<Texture>();
    texture->load = [file = std::string(atlas["file"].GetString())] { return Bitmap::load(file); };
    texture->isAtlas = true;
    const Size whole{number(member(atlas, "width"), 1), number(member(atlas, "height"), 1)};
    for (const auto& frame : atlas["frames"].GetObject()) {
        const auto [x, y, width, height] = fourNumbers(member(frame.value, "rect"));
        const auto [left, top, right, bottom] = fourNumbers(member(frame.value, "slice"));
        // The rect's y runs down from the top while uv starts at the bottom edge, hence the
        // negative height: y 10 and height 20 in an atlas 100 high give v from 0.3 to 0.1. A name
        // met again replaces the earlier frame.
        catalog.frames[frame.name.GetString()] = std::make_shared<Picture::Source>(Picture::Source{
            .name = frame.name.GetString(),
            .texture = texture,
            .uv = {{x / whole.width, (y + height) / whole.height}, {width / whole.width, -height / whole.height}},
            .size = {width / scale, height / scale},
            .slice = {left, top, right, bottom},
            .opaque = member(frame.value, "opaque").IsTrue()});
    }
}

Catalog readCatalog()
{
    // The paths are stored before anything can fail, so a missing or damaged list is not read
    // again at each lookup.
    Catalog catalog{files().resourceRoot(), files().searchPaths()};
    const std::string path = files().fullPath("frames.json");
    if (path.empty()) {
        return catalog;
    }
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(files().read(path).c_str());
    if (document.HasParseError() || !member(document, "atlases").IsArray()) {
        log::warning("the frame list {} is damaged", path);
        return catalog;
    }
    for (const Json& atlas : document["atlases"].GetArray()) {
        addAtlas(catalog, atlas, number(member(document, "scale"), 1));
    }
    return catalog;
}

} // namespace

std::shared_ptr<const Picture::Source> findFrame(std::string_view name)
{
    auto& catalog = immortal<Catalog>();
    if (catalog.root != files().resourceRoot() || catalog.searchPaths != files().searchPaths()) {
        catalog = readCatalog();
    }
    const auto found = catalog.frames.find(name);
    return found == catalog.frames.end() ? nullptr : found->second;
}

} // namespace engine
