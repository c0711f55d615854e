#include "Engine/Core/Ref.h"

#include "Engine/Core/Immortal.h"

#include <vector>

namespace engine {

namespace {

struct FramePool {
    std::vector<Ref<const RefCounted>> objects;
};

} // namespace

void RefCounted::release() const
{
    if (--references == 0) {
        // A destructor may hold `this` for a moment; that must not destroy it a second time.
        references = 1;
        delete this;
    }
}

void keepForThisFrame(Ref<const RefCounted> object)
{
    immortal<FramePool>().objects.push_back(std::move(object));
}

void drainFramePool()
{
    // One at a time, because a destructor may add to the pool.
    auto& objects = immortal<FramePool>().objects;
    while (!objects.empty()) {
        const Ref<const RefCounted> last = std::move(objects.back());
        objects.pop_back();
    }
}

} // namespace engine
