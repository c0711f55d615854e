/*
 * Shortens a friend's name to a byte limit without splitting a UTF-8 character.
 */
#include "Views/Lobby/FriendName.h"

namespace tavrun {
namespace {

constexpr std::size_t kLongestName = 14;

bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

} // namespace

std::string shortFriendName(std::string_view name)
{
    if (name.size() <= kLongestName) {
        return std::string(name);
    }
    std::size_t cut = kLongestName;
    // A two-byte character at offsets 13 and 14 moves `cut` from 14 to 13 and is dropped whole.
    while (cut > 0 && continuesCharacter(name[cut])) {
        --cut;
    }
    return std::string(name.substr(0, cut)) + "..";
}

} // namespace tavrun
