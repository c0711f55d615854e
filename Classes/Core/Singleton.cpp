#include "Core/Singleton.h"

#include "Core/Globals.h"
#include "Engine/Core/Immortal.h"

#include <vector>

namespace tavrun {
namespace {

/// In order of creation.
struct LiveSingletons : std::vector<detail::SingletonReset> {};

} // namespace

void detail::rememberSingleton(SingletonReset reset)
{
    engine::immortal<LiveSingletons>().push_back(reset);
}

void detail::forgetSingleton(SingletonReset reset)
{
    std::erase(engine::immortal<LiveSingletons>(), reset);
}

void destroyAllSingletons()
{
    const auto& live = engine::immortal<LiveSingletons>();
    do {
        while (!live.empty()) {
            live.back()();
        }
        // What only the frame still held may ask for a singleton as it goes.
        engine::drainFramePool();
    } while (!live.empty());
    Globals::serverTimeDelta = 0;
    Globals::deviceResolutionType = 0;
}

} // namespace tavrun
