/*
 * Records listeners by target and takes them out of the engine's dispatcher again. Recording and
 * adding are separate steps: `keep` and `createKeyListener` only record, and the caller adds the
 * result to the dispatcher, as `subscribeBackKey` does. Removal by target undoes both.
 */
#include "Core/Events/ZTEventListener.h"

#include "Core/Singleton.h"

#include <map>
#include <vector>

namespace tavrun {
namespace {

/// The listeners of every target. It holds references of its own, since a full reload empties the dispatcher first.
class ListenerCache final : public Singleton<ListenerCache> {
public:
    ~ListenerCache()
    {
        // Starts from the beginning each time, because releasing one target's listeners may remove
        // others and invalidate a kept iterator.
        while (!_listenerCache.empty()) {
            remove(_listenerCache.begin()->first);
        }
    }

    template <typename Listener>
    Listener* cacheListner(ZTEventListener::Target target, const engine::Ref<Listener>& listener)
    {
        // The cache's reference keeps the returned bare pointer valid until the target is removed.
        // Subscribing twice records two listeners.
        _listenerCache[target].push_back(listener);
        return listener.get();
    }

    void remove(ZTEventListener::Target target)
    {
        // Taken out first: a listener's captures may unsubscribe other targets as they go.
        if (const auto entry = _listenerCache.extract(target)) {
            for (const auto& listener : entry.mapped()) {
                engine::events().remove(listener);
            }
        }
    }

private:
    std::map<ZTEventListener::Target, std::vector<engine::Ref<engine::EventListener>>> _listenerCache;
};

} // namespace

ZTEventListener* ZTEventListener::keep(Target target, const engine::Ref<ZTEventListener>& listener)
{
    return ListenerCache::getInstance()->cacheListner(target, listener);
}

engine::KeyListener* ZTEventListener::createKeyListener(std::function<void(engine::Key)> onRelease, Target target)
{
    return ListenerCache::getInstance()->cacheListner(target,
                                                      engine::makeRef<engine::KeyListener>(std::move(onRelease)));
}

void ZTEventListener::removeAllListenerForTarget(Target target)
{
    // With no cache nothing is recorded, so none is created just to be searched.
    if (ListenerCache* cache = ListenerCache::existing()) {
        cache->remove(target);
    }
}

void ZTEventListener::removeAllListener()
{
    // The cache's destructor does the work of removing them from the dispatcher.
    ListenerCache::reset();
}

void subscribeBackKey(ZTEventListener::Target target, std::function<void()> callback)
{
    auto onRelease = [callback = std::move(callback)](engine::Key key) {
        if (key == engine::Key::Back) {
            callback();
        }
    };
    engine::events().add(ZTEventListener::createKeyListener(std::move(onRelease), target));
}

} // namespace tavrun
