/*
 * Walks the text one character at a time, decoding each from its lead byte, and skips the decoding
 * wherever a whole block has no high bit set. Empty text passes.
 */
#include "Core/Values/Utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tavrun {

bool isUtf8(std::string_view text)
{
    constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080;
    for (std::size_t index = 0; index < text.size();) {
        // Most text is ASCII, which passes eight bytes at a time, and the last few at once: most texts of a message
        // are keys of two or three letters.
        if (std::uint64_t eight = 0; index + sizeof eight <= text.size()) {
            std::memcpy(&eight, text.data() + index, sizeof eight);
            if ((eight & kHighBits) == 0) {
                index += sizeof eight;
                continue;
            }
        } else if (std::memcpy(&eight, text.data() + index, text.size() - index); (eight & kHighBits) == 0) {
            // The bytes of `eight` past the end of the text are still zero, so they cannot trip
            // the mask.
            return true;
        }
        const auto lead = static_cast<unsigned char>(text[index]);
        // A stray continuation byte (0x80 to 0xBF), or 0xF8 and above, gets length 0 and is
        // refused as a lead.
        const std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6               ? 2
            : (lead >> 4) == 0xE               ? 3
            : (lead >> 3) == 0x1E              ? 4
                                               : 0;
        if (length == 0 || index + length > text.size()) {
            return false;
        }
        // The mask keeps the lead's own bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2
        // 82 AC builds up as 0x2, 0x82, 0x20AC.
        std::uint32_t code = length == 1 ? lead : lead & (0x7FU >> length);
        for (std::size_t next = 1; next < length; ++next) {
            const auto continuation = static_cast<unsigned char>(text[index + next]);
            if ((continuation >> 6) != 0x2) {
                return false;
            }
            code = (code << 6) | (continuation & 0x3FU);
        }
        constexpr std::array<std::uint32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it fails here as
        // overlong.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        index += length;
    }
    return true;
}

} // namespace tavrun
