#include "Views/Word/LetterBoxPool.h"

#include <algorithm>

namespace tavrun {
namespace {

constexpr int kBatchSize = 8;

} // namespace

LetterBox* LetterBoxPool::getBoxForUse(std::string_view key)
{
    Stock& stock = stocks[std::string(key)];
    if (stock.free.empty()) {
        // A box that does not load ends the batch, so that a broken layout is logged once for each box asked for.
        for (int built = 0; built < kBatchSize; ++built) {
            LetterBox* box = LetterBox::createFromCSB();
            if (box == nullptr) {
                break;
            }
            stock.free.emplace_back(box);
        }
        if (stock.free.empty()) {
            return nullptr;
        }
    }
    stock.used.push_back(std::move(stock.free.back()));
    stock.free.pop_back();
    return stock.used.back();
}

void LetterBoxPool::restoreBoxForLater(LetterBox* box, std::string_view key)
{
    Stock& stock = stocks[std::string(key)];
    if (const auto lent = std::ranges::find(stock.used, box, &engine::Ref<LetterBox>::get); lent != stock.used.end()) {
        stock.free.push_back(std::move(*lent));
        stock.used.erase(lent);
    }
    printDebug("After Restore:", key);
}

} // namespace tavrun
