/*
 * Decodes PNG and JPEG bytes into rows of premultiplied RGBA pixels, writes such pixels back as
 * PNG, and cuts out parts. `load` reads a file and hands it to `decode`, which picks the decoder
 * by the first two bytes. A failure inside a decoder comes back as an empty bitmap, and `decode`
 * is the one place that logs it. The decoders write straight into the array of `Color`, so that
 * type must stay four bytes in the order R, G, B, A.
 */
#include "Engine/Graphics/Bitmap.h"

#include "Engine/Core/LateLibrary.h"
#include "Engine/Core/Log.h"
#include "Engine/Graphics/SdlSurface.h"
#include "Engine/Storage/Files.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kPixelBytes = sizeof(Color);

// Takes 64-bit sides, so that the unsigned ones of libpng and the signed ones of SDL compare
// without wrapping. A side of 4096 passes, 4097 does not.
bool isTooLarge(std::int64_t width, std::int64_t height)
{
    return std::max(width, height) > kLargestSide;
}

/// libpng itself decodes into place, and keeps its complaints off the standard error.
Bitmap decodePng(std::string_view bytes)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    // This reads only the header, so an oversized picture is turned away before its pixels are
    // allocated.
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0
        || isTooLarge(image.width, image.height)) {
        // Needed when the header was good but the size was not. `png_image_finish_read` frees the
        // image itself, whether it succeeds or fails.
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr) == 0) {
        return {};
    }
    for (Color& pixel : bitmap.pixels) {
        // Opaque pixels are the same either way. Half-clear ones are scaled, (200, 100, 0, 128) to
        // about (100, 50, 0, 128), and fully clear ones lose whatever colour they hid.
        if (pixel.a < 255) {
            pixel = pixel.a == 0 ? kTransparent : premultiplied(pixel);
        }
    }
    return bitmap;
}

/// Only downloaded pictures come as JPEG, so SDL_image and its decoders are opened by the first of them.
SDL_Surface* loadWithSdlImage(SDL_RWops* file)
{
    // Runs once and keeps its result, a failure too: the error is logged a single time and later
    // pictures give up at once.
    static const auto load = [] {
        decltype(&IMG_Load_RW) found = nullptr;
        if (!LateLibrary{"libSDL2_image-2.0.so.0"}.find(found, "IMG_Load_RW")) {
            log::error("SDL_image cannot be loaded, so no JPEG can be shown");
        }
        return found;
    }();
    if (load == nullptr) {
        // The file is used up on both paths; the 1 passed to `load` below makes SDL_image close
        // it.
        SDL_RWclose(file);
        return nullptr;
    }
    return load(file, 1);
}

Bitmap decodeJpeg(std::string_view bytes)
{
    const SdlSurface decoded(loadWithSdlImage(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))));
    if (!decoded || isTooLarge(decoded->w, decoded->h)) {
        return {};
    }
    Bitmap bitmap(decoded->w, decoded->h);
    // The source rows may be padded, hence its own pitch, while ours are packed. JPEG has no
    // alpha, so nothing needs premultiplying.
    const int status =
        SDL_ConvertPixels(bitmap.width, bitmap.height, decoded->format->format, decoded->pixels, decoded->pitch,
                          SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), bitmap.width * kPixelBytes);
    return status == 0 ? bitmap : Bitmap{};
}

} // namespace

// The sides must not be negative. One is widened before the multiplication, which is then not done
// in `int`.
Bitmap::Bitmap(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, kTransparent)
{
}

Bitmap Bitmap::load(const std::string& name)
{
    return decode(files().read(name), name);
}

Bitmap Bitmap::decode(std::string_view bytes, std::string_view name)
{
    // SDL_image knows many more formats, to whose decoders no downloaded file should get.
    Bitmap bitmap = bytes.starts_with("\xFF\xD8") ? decodeJpeg(bytes) : decodePng(bytes);
    if (bitmap.isEmpty()) {
        log::warning("the picture {} is missing or damaged", name);
    }
    return bitmap;
}

bool Bitmap::savePng(const std::string& path) const
{
    const std::string bytes = encodePng();
    if (bytes.empty() || !files().write(path, bytes)) {
        log::warning("cannot save the picture {}", path);
        return false;
    }
    return true;
}

// Returns an empty string on failure, which `savePng` tests for. PNG stores straight alpha, so the
// premultiplying is undone in a copy first.
std::string Bitmap::encodePng() const
{
    std::vector<Color> straight(pixels.size());
    std::ranges::transform(pixels, straight.begin(), unpremultiplied);
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width),
                    .height = static_cast<png_uint_32>(height),
                    .format = PNG_FORMAT_RGBA};
    png_alloc_size_t size = 0;
    // With no buffer, libpng only reports the size needed; the second call does the writing.
    if (isEmpty() || png_image_write_to_memory(&image, nullptr, &size, 0, straight.data(), 0, nullptr) == 0) {
        return {};
    }
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, straight.data(), 0, nullptr) == 0) {
        return {};
    }
    bytes.resize(size);
    return bytes;
}

// The part shrinks to what lies inside the picture. In one 100 wide, x = -10 with a width of 30
// gives columns 0 to 19. A part wholly outside, or of negative size, comes out empty.
Bitmap Bitmap::cropped(int x, int y, int partWidth, int partHeight) const
{
    const int left = std::clamp(x, 0, width);
    const int top = std::clamp(y, 0, height);
    // The far edge is clamped from `left` and `top` up, so that no side can be negative.
    Bitmap part(std::clamp(x + partWidth, left, width) - left, std::clamp(y + partHeight, top, height) - top);
    for (int row = 0; row < part.height; ++row) {
        const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(top + row) * width + left;
        std::copy(from, from + part.width, part.pixels.begin() + static_cast<std::ptrdiff_t>(row) * part.width);
    }
    return part;
}

} // namespace engine
