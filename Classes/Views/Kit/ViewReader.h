#pragma once

#include "Core/Singleton.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Views/Kit/ViewDeclaration.h"

#include <array>
#include <span>
#include <string>

namespace tavrun {

/// Builds a `View` wherever a layout names its class. Until it is registered, such a layout does not load.
template <typename View>
class ViewReader final : public engine::layouts::Reader, public Singleton<ViewReader<View>> {
public:
    /// Registers the reader under the name that layouts give it: the view's class, with "Reader" appended.
    static void registerReader()
    {
        engine::layouts::registerReader(std::string(View::kView.className) + "Reader", &ViewReader::getInstance);
    }

    static void purge() { ViewReader::reset(); }

    [[nodiscard]] engine::Ref<engine::Node> createNode() const override { return engine::makeRef<View>(); }
};

/// One view of a list: its declaration, and how to register its reader.
struct ViewEntry {
    ViewDeclaration declaration;
    void (*registerReader)();
};

/// The views that one game registers together. A view that is missing from its game's list does not load there.
template <typename... Views>
[[nodiscard]] constexpr std::array<ViewEntry, sizeof...(Views)> listViews()
{
    return {ViewEntry{Views::kView, &ViewReader<Views>::registerReader}...};
}

/// Registers the reader of every view in the list.
inline void registerViews(std::span<const ViewEntry> views)
{
    for (const ViewEntry& view : views) {
        view.registerReader();
    }
}

/// The root of the view's own layout with its members bound, alive until the end of the frame; null when it does not
/// load, which the loader has already logged.
template <typename View>
[[nodiscard]] View* loadView()
{
    return dynamic_cast<View*>(engine::layouts::load(View::kView.layout));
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

/// The animations of the view's own layout, as above.
template <typename View>
engine::Ref<engine::Timeline> runTimeline(engine::Node* target)
{
    return runTimeline(View::kView.layout, target);
}

} // namespace tavrun
