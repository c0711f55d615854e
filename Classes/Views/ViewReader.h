#pragma once

#include "Core/Singleton.h"
#include "Engine/Layout/LayoutLoader.h"

namespace tavrun {

/// Builds a `View` wherever a layout names its class. Until it is registered, such a layout does not load.
template <typename View>
class ViewReader final : public engine::layouts::Reader, public Singleton<ViewReader<View>> {
public:
    /// The name is that of the class in the layout, with "Reader" appended.
    static void registerAs(std::string_view readerName)
    {
        engine::layouts::registerReader(readerName, &ViewReader::getInstance);
    }

    static void purge() { ViewReader::reset(); }

    [[nodiscard]] engine::Ref<engine::Node> createNode() const override { return engine::makeRef<View>(); }
};

/// The root of the layout with its members bound, alive until the end of the frame; null when it does not load.
template <typename View>
[[nodiscard]] View* loadView(std::string_view layout)
{
    return dynamic_cast<View*>(engine::layouts::load(layout));
}

/// The layout's animations, running on `target` and ready to be played; null when the layout does not load.
inline engine::Ref<engine::Timeline> runTimeline(std::string_view layout, engine::Node* target)
{
    engine::Ref<engine::Timeline> timeline = engine::layouts::loadTimeline(layout);
    if (timeline) {
        target->run(timeline);
    }
    return timeline;
}

} // namespace tavrun
