#pragma once

#include "Engine/Animation/Timeline.h"
#include "Engine/Scene/Node.h"

/// Builds node trees and their timelines from layout files. Docs/layouts.md describes the format.
namespace engine::layouts {

/// Builds the nodes of one custom class; the loader then gives them the layout's properties.
class Reader {
public:
    virtual ~Reader() = default;
    [[nodiscard]] virtual Ref<Node> createNode() const = 0;
};

/// A node of the class "Popup" is built by the reader that `lookUp` answers under the name "PopupReader".
void registerReader(std::string_view readerName, std::function<Reader*()> lookUp);
[[nodiscard]] bool hasReader(std::string_view readerName);

/// The root of a new tree, alive until the end of the frame. A bad layout gives null and one log line that names the
/// file and the node.
[[nodiscard]] Node* load(std::string_view fileName);

/// A new timeline with the file's animations, or null for a bad layout.
[[nodiscard]] Ref<Timeline> loadTimeline(std::string_view fileName);

/// Forgets the readers, and the files read so far.
void reset();
/// Forgets one file read so far, which is read anew when it is next named.
void forget(std::string_view fileName);

} // namespace engine::layouts
