#include "Engine/Graphics/Bitmap.h"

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

bool isTooLarge(std::int64_t width, std::int64_t height)
{
    return std::max(width, height) > kLargestSide;
}

/// libpng itself decodes into place, and keeps its complaints off the standard error.
Bitmap decodePng(std::string_view bytes)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0
        || isTooLarge(image.width, image.height)) {
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr) == 0) {
        return {};
    }
    for (Color& pixel : bitmap.pixels) {
        if (pixel.a < 255) {
            pixel = pixel.a == 0 ? kTransparent : premultiplied(pixel);
        }
    }
    return bitmap;
}

Bitmap decodeJpeg(std::string_view bytes)
{
    const SdlSurface decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!decoded || isTooLarge(decoded->w, decoded->h)) {
        return {};
    }
    Bitmap bitmap(decoded->w, decoded->h);
    const int status =
        SDL_ConvertPixels(bitmap.width, bitmap.height, decoded->format->format, decoded->pixels, decoded->pitch,
                          SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), bitmap.width * kPixelBytes);
    return status == 0 ? bitmap : Bitmap{};
}

} // namespace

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
    const SdlSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels.data()), width, height, 32,
                                                                width * kPixelBytes, SDL_PIXELFORMAT_RGBA32));
    if (isEmpty() || !surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log::warning("cannot save the picture {}", path);
        return false;
    }
    return true;
}

} // namespace engine
