#include "Engine/Graphics/Bitmap.h"

#include "Engine/Core/Log.h"
#include "Engine/Graphics/SdlSurface.h"
#include "Engine/Storage/Files.h"

#include <SDL_image.h>

namespace engine {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kPixelBytes = sizeof(Color);

/// SDL_image knows many more formats, to whose decoders no downloaded file should get.
SdlSurface decode(const std::string& bytes)
{
    if (!bytes.starts_with("\x89PNG") && !bytes.starts_with("\xFF\xD8")) {
        return nullptr;
    }
    const SdlSurface decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!decoded || decoded->w > kLargestSide || decoded->h > kLargestSide) {
        return nullptr;
    }
    return SdlSurface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

} // namespace

Bitmap::Bitmap(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, kTransparent)
{
}

Bitmap Bitmap::load(const std::string& name)
{
    const SdlSurface surface = decode(files().read(name));
    if (!surface) {
        log::warning("the picture {} is missing or damaged", name);
        return {};
    }
    Bitmap bitmap(surface->w, surface->h);
    // SDL premultiplies only ARGB, but treats the three colours alike, and alpha is the last byte either way.
    SDL_PremultiplyAlpha(bitmap.width, bitmap.height, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch,
                         SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(), bitmap.width * kPixelBytes);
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
