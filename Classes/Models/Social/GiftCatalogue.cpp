// The gifts and rewards that the configuration describes, built by the data model that defines them.

#include "Core/Config/ConfigController.h"
#include "Models/Player/Reward.h"
#include "Models/Social/Gift.h"

#include <map>

namespace tavrun {
namespace {

// Owns the gifts by id and hands out plain pointers, null for an unknown id. Callers that keep a
// gift across another `build` need a reference of their own.
class GiftCatalogue final : public ConfigCatalogue {
public:
    void build(const DynamicValueMap& gifts) override
    {
        for (const auto& [id, entry] : gifts) {
            auto gift = engine::makeRef<Gift>();
            gift->initialize(id, entry.asValueMap());
            // A repeated id replaces the earlier gift and releases the catalogue's hold on it. Ids
            // that a later configuration lacks stay.
            giftsById[id] = std::move(gift);
        }
    }

    [[nodiscard]] Gift* gift(std::string_view id) const override
    {
        const auto gift = giftsById.find(id);
        return gift != giftsById.end() ? gift->second.get() : nullptr;
    }

    [[nodiscard]] Reward* reward(std::string_view id) const override
    {
        const auto reward = rewardsById.find(id);
        return reward != rewardsById.end() ? reward->second.get() : nullptr;
    }

private:
    // The transparent comparison lets `find` take a string view without building a string.
    std::map<std::string, engine::Ref<Gift>, std::less<>> giftsById;
    std::map<std::string, engine::Ref<Reward>, std::less<>> rewardsById;
};

/// Before any configuration can be read.
[[maybe_unused]] const bool kRegistered = [] {
    // Runs while the program's globals are set up; the returned flag exists just to give this code
    // a variable to initialize.
    ConfigController::sources().makeCatalogue = []() -> std::unique_ptr<ConfigCatalogue> {
        return std::make_unique<GiftCatalogue>();
    };
    return true;
}();

} // namespace
} // namespace tavrun
