#include "Engine/Graphics/SharedSheet.h"

#include <algorithm>

namespace engine {

SharedSheet::Place SharedSheet::add(Bitmap bitmap)
{
    if (bitmap.width > kSide || bitmap.height > kSide / 4) {
        auto own = std::make_shared<Texture>();
        own->load = [pixels = std::move(bitmap)] { return pixels; };
        return {own, {{0, 1}, {1, -1}}, life};
    }
    if (shelf.x + bitmap.width > kSide) {
        shelf = {0, shelf.y + shelf.height, 0};
    }
    if (shelf.y + bitmap.height > kSide) {
        startAnew();
        return add(std::move(bitmap));
    }
    const auto share = [](int pixels) { return static_cast<float>(pixels) / kSide; };
    const Rect uv{{share(shelf.x), share(shelf.y + bitmap.height)}, {share(bitmap.width), -share(bitmap.height)}};
    const int x = shelf.x;
    shelf.x += bitmap.width;
    shelf.height = std::max(shelf.height, bitmap.height);
    sheet->patches.push_back({x, shelf.y, std::move(bitmap)});
    return {sheet, uv, life};
}

void SharedSheet::startAnew()
{
    sheet = std::make_shared<Texture>();
    sheet->load = [] {
        Bitmap blank(kSide, kSide);
        blank.at(0, 0) = blank.at(1, 0) = blank.at(0, 1) = blank.at(1, 1) = kWhite;
        return blank;
    };
    shelf = {3, 0, 3};
}

} // namespace engine
