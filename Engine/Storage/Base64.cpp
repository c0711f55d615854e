#include "Engine/Storage/Base64.h"

#include <openssl/evp.h>

#include <array>
#include <string_view>

namespace engine {

namespace {

using Codec = int (*)(unsigned char* output, const unsigned char* input, int size);

/// Runs one of OpenSSL's block functions, whose output is `outputSize` bytes long and may be followed by a NUL.
std::string convert(Codec codec, std::string_view input, std::size_t outputSize)
{
    std::string output(outputSize, '\0');
    if (!input.empty()) {
        codec(reinterpret_cast<unsigned char*>(output.data()), reinterpret_cast<const unsigned char*>(input.data()),
              static_cast<int>(input.size()));
    }
    return output;
}

/// Every frame that comes in is checked letter by letter: a look-up takes no branch.
constexpr std::array<bool, 256> kAlphabet = [] {
    std::array<bool, 256> alphabet{};
    for (const char letter : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")) {
        alphabet[static_cast<unsigned char>(letter)] = true;
    }
    return alphabet;
}();

bool isAllInAlphabet(std::string_view text)
{
    bool isSound = true;
    for (const char letter : text) {
        isSound &= kAlphabet[static_cast<unsigned char>(letter)];
    }
    return isSound;
}

} // namespace

std::string encodeBase64(std::string_view bytes)
{
    return convert(EVP_EncodeBlock, bytes, (bytes.size() + 2) / 3 * 4);
}

std::optional<std::string> decodeBase64(std::string_view text)
{
    // OpenSSL takes blanks at the ends and "=" anywhere, and counts the padding as bytes.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    if (text.size() % 4 != 0 || !isAllInAlphabet(text.substr(0, text.size() - padding))) {
        return std::nullopt;
    }
    std::string bytes = convert(EVP_DecodeBlock, text, text.size() / 4 * 3);
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace engine
