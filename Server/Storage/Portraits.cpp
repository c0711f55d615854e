/*
 * Answers a picture path with the PNG of one of the game's own faces. The path is checked and cut
 * down to its id, the id is turned into an avatar's name, and that avatar is cut out of the atlas
 * whose frames.json entry has it. PNGs are kept by avatar, so ids that wear the same face share
 * one entry. A face that could not be drawn is not kept, and the next request tries it again.
 */
#include "Server/Storage/Portraits.h"

#include "Core/Values/JsonController.h"
#include "Engine/Graphics/Bitmap.h"
#include "Engine/Storage/Files.h"
#include "Server/Models/Crew.h"
#include "Server/Models/StandIns.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace tavrun::server {
namespace {

/// The folder of the pictures drawn at the largest scale, four pixels a unit: a face of 40 units is 160 pixels wide, a
/// little more than the network's usual 150.
constexpr std::string_view kLargestPictures = "resources-hd/";
constexpr std::string_view kPictureSuffix = "/picture";

/// The id of /ID/picture?QUERY, or nothing. An id is as the game writes it into the address: letters, digits, "-._~"
/// and the %XX of any other byte.
std::optional<std::string_view> idIn(std::string_view target)
{
    target = target.substr(0, target.find('?'));
    // Asks for at least one character between the slash and the suffix, which also keeps the
    // subtraction below from wrapping round: "//picture" has 9 characters and is refused,
    // "/7/picture" has 10 and passes.
    if (target.size() <= kPictureSuffix.size() + 1 || !target.starts_with('/') || !target.ends_with(kPictureSuffix)) {
        return std::nullopt;
    }
    const std::string_view id = target.substr(1, target.size() - 1 - kPictureSuffix.size());
    // A slash is not among the characters allowed, so "/a/b/picture" yields nothing. The %XX stay
    // as they are, undecoded.
    const bool isPlain = std::ranges::all_of(id, [](char each) {
        return std::isalnum(static_cast<unsigned char>(each)) != 0
            || std::string_view("-._~%").find(each) != std::string_view::npos;
    });
    return !id.empty() && isPlain ? std::optional(id) : std::nullopt;
}

} // namespace

std::optional<std::string> Portraits::pictureAt(std::string_view target) const
{
    const std::optional<std::string_view> id = idIn(target);
    if (!id) {
        return std::nullopt;
    }
    const std::string_view face = faceOf(*id);
    if (const auto found = drawn.find(face); found != drawn.end()) {
        return found->second;
    }
    std::optional<std::string> picture = draw(face);
    if (picture) {
        drawn.emplace(face, *picture);
    }
    return picture;
}

std::string_view Portraits::faceOf(std::string_view id)
{
    std::vector<std::string_view> others(crewAvatars().begin(), crewAvatars().end());
    for (const std::span<const StandIn> people : {playingStandIns(), invitableStandIns()}) {
        if (const auto found = std::ranges::find(people, id, &StandIn::id); found != people.end()) {
            return found->face;
        }
        for (const StandIn& each : people) {
            std::erase(others, each.face);
        }
    }
    constexpr std::uint32_t kStart = 5381;
    constexpr std::uint32_t kFactor = 33;
    std::uint32_t hash = kStart;
    for (const char each : id) {
        // Unsigned arithmetic wraps at 32 bits by definition, and the cast keeps bytes above 127
        // from counting as negative, so an id gets the same face on every platform. For "a" the
        // hash is 5381 * 33 + 97 = 177670.
        hash = hash * kFactor + static_cast<unsigned char>(each);
    }
    return others[hash % others.size()];
}

std::optional<std::string> Portraits::draw(std::string_view face)
{
    const std::string folder = engine::files().resourceRoot() + std::string(kLargestPictures);
    const DynamicValueMap frames = JsonController::getValueMapFromJson(engine::files().read(folder + "frames.json"));
    const std::string frameName = std::string(face) + ".png";
    for (const DynamicValue& atlas : frames.get("atlases").asValueVector()) {
        const DynamicValueList& rect = atlas["frames"][frameName]["rect"].asValueVector();
        if (rect.size() != 4) {
            continue;
        }
        const engine::Bitmap whole = engine::Bitmap::load(folder + atlas["file"].asString());
        const engine::Bitmap picture =
            whole.cropped(rect[0].asInt(), rect[1].asInt(), rect[2].asInt(), rect[3].asInt());
        std::string png = picture.encodePng();
        return png.empty() ? std::nullopt : std::optional(std::move(png));
    }
    return std::nullopt;
}

} // namespace tavrun::server
