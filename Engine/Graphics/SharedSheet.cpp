#include "Engine/Graphics/SharedSheet.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr int kWidth = 1024;
constexpr int kGreatestHeight = 2048;
constexpr int kTallestBitmap = 256;
/// A sheet that is full within this many frames is too small for what is on screen.
constexpr int kFramesOfHaste = 3;
/// A sheet that is full again within this many frames is too small for what passes over the screen, as the names of
/// a list that scrolls through hundreds of friends: starting anew has every text on screen rasterised again, and the
/// whole picture drawn anew, the still back too, since each of its texts has moved on the sheet.
constexpr int kFramesOfChurn = 600;

/// The inside of a bitmap that lies at that pixel of a texture of that size.
Rect insideOf(const Bitmap& bitmap, int x, int y, int width, int height)
{
    const auto across = [width](int pixels) { return static_cast<float>(pixels) / static_cast<float>(width); };
    const auto down = [height](int pixels) { return static_cast<float>(pixels) / static_cast<float>(height); };
    constexpr int kRim = SharedSheet::kRim;
    return {{across(x + kRim), down(y + bitmap.height - kRim)},
            {across(bitmap.width - 2 * kRim), -down(bitmap.height - 2 * kRim)}};
}

} // namespace

SharedSheet::SharedSheet()
{
    makeTexture();
    startAnew();
}

SharedSheet::Place SharedSheet::add(Bitmap bitmap)
{
    if (bitmap.width > kWidth || bitmap.height > kTallestBitmap) {
        return placeApart(std::move(bitmap));
    }
    if (shelf.x + bitmap.width > kWidth) {
        shelf = {0, shelf.y + shelf.height, 0};
    }
    if (shelf.y + bitmap.height > height) {
        isFull = true;
        return placeApart(std::move(bitmap));
    }
    const int x = shelf.x;
    shelf.x += bitmap.width;
    shelf.height = std::max(shelf.height, bitmap.height);
    const Rect uv = insideOf(bitmap, x, shelf.y, kWidth, height);
    sheet->patches.push_back({x, shelf.y, std::move(bitmap)});
    return {sheet, uv, life};
}

SharedSheet::Place SharedSheet::placeApart(Bitmap bitmap) const
{
    const Rect uv = insideOf(bitmap, 0, 0, bitmap.width, bitmap.height);
    auto own = std::make_shared<Texture>();
    own->load = [pixels = std::move(bitmap)] { return pixels; };
    return {own, uv, life};
}

bool SharedSheet::makeRoom()
{
    const bool tooSmall = ++age <= kFramesOfHaste;
    if (!std::exchange(isFull, false) || (tooSmall && height == kGreatestHeight)) {
        return false;
    }
    if (age <= kFramesOfChurn && height < kGreatestHeight) {
        height *= 2;
        makeTexture();
    }
    startAnew();
    return true;
}

void SharedSheet::makeTexture()
{
    sheet = std::make_shared<Texture>();
    sheet->load = [height = height] {
        Bitmap blank(kWidth, height);
        blank.at(0, 0) = kWhite;
        return blank;
    };
}

void SharedSheet::startAnew()
{
    life = std::make_shared<char>();
    age = 0;
    shelf = {2, 0, 2};
}

} // namespace engine
