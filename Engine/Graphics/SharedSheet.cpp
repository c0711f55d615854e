#include "Engine/Graphics/SharedSheet.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kWidth = 1024;
constexpr int kGreatestHeight = 2048;
constexpr int kTallestBitmap = 256;
/// A sheet that is full within this many frames is too small for what is on screen.
constexpr int kFramesOfHaste = 3;

SharedSheet::Place placeApart(Bitmap bitmap)
{
    auto own = std::make_shared<Texture>();
    own->load = [pixels = std::move(bitmap)] { return pixels; };
    return {own, {{0, 1}, {1, -1}}};
}

} // namespace

SharedSheet::Place SharedSheet::add(Bitmap bitmap)
{
    if (bitmap.width > kWidth || bitmap.height > kTallestBitmap) {
        return placeApart(std::move(bitmap));
    }
    if (shelf.x + bitmap.width > kWidth) {
        shelf = {0, shelf.y + shelf.height, 0};
    }
    if (shelf.y + bitmap.height > height) {
        const bool tooSmall = age <= kFramesOfHaste;
        if (tooSmall && height == kGreatestHeight) {
            return placeApart(std::move(bitmap));
        }
        height *= tooSmall ? 2 : 1;
        startAnew();
        return add(std::move(bitmap));
    }
    const auto across = [](int pixels) { return static_cast<float>(pixels) / kWidth; };
    const auto down = [this](int pixels) { return static_cast<float>(pixels) / static_cast<float>(height); };
    const Rect uv{{across(shelf.x), down(shelf.y + bitmap.height)}, {across(bitmap.width), -down(bitmap.height)}};
    const int x = shelf.x;
    shelf.x += bitmap.width;
    shelf.height = std::max(shelf.height, bitmap.height);
    sheet->patches.push_back({x, shelf.y, std::move(bitmap)});
    return {nullptr, uv, life};
}

void SharedSheet::startAnew()
{
    sheet = std::make_shared<Texture>();
    sheet->load = [height = height] {
        Bitmap blank(kWidth, height);
        blank.at(0, 0) = kWhite;
        return blank;
    };
    life = std::make_shared<char>();
    age = 0;
    shelf = {2, 0, 2};
}

} // namespace engine
