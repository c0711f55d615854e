#include "Engine/Storage/Base64.h"

#include <openssl/evp.h>

#include <array>
#include <string_view>
#include <utility>

namespace engine {

namespace {

using Codec = int (*)(unsigned char* output, const unsigned char* input, int size);

/// Runs one of OpenSSL's block functions onto the end of `output`. What it writes is `outputSize` bytes long and may be
/// followed by a NUL, which goes where the string keeps its own.
void convert(Codec codec, std::string_view input, std::size_t outputSize, std::string& output)
{
    const std::size_t at = output.size();
    output.resize(at + outputSize);
    if (!input.empty()) {
        codec(reinterpret_cast<unsigned char*>(output.data() + at),
              reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
    }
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
    std::string text;
    appendBase64(text, bytes);
    return text;
}

void appendBase64(std::string& text, std::string_view bytes)
{
    convert(EVP_EncodeBlock, bytes, base64Size(bytes.size()), text);
}

std::optional<std::string> decodeBase64(std::string_view text)
{
    std::string bytes;
    return decodeBase64(text, bytes) ? std::optional(std::move(bytes)) : std::nullopt;
}

bool decodeBase64(std::string_view text, std::string& bytes)
{
    // OpenSSL takes blanks at the ends and "=" anywhere, and counts the padding as bytes.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    if (text.size() % 4 != 0 || !isAllInAlphabet(text.substr(0, text.size() - padding))) {
        return false;
    }
    bytes.clear();
    convert(EVP_DecodeBlock, text, text.size() / 4 * 3, bytes);
    bytes.resize(bytes.size() - padding);
    return true;
}

} // namespace engine
