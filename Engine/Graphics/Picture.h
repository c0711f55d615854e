#pragma once

#include "Engine/Graphics/DrawState.h"

#include <memory>
#include <span>
#include <string_view>

namespace engine {

/// Something to draw: a frame of an atlas or a whole picture file. A cheap handle that needs no GL context; it may be
/// empty, and then draws nothing.
class Picture {
public:
    struct Source;

    Picture() = default;

    /// The atlas frame of that name. A missing one gives the empty picture and one log line.
    [[nodiscard]] static Picture frame(std::string_view name);
    [[nodiscard]] static bool hasFrame(std::string_view name);

    /// A PNG or JPEG file, by full path or through the search paths, as it is on disk now. One that is missing or
    /// damaged gives the empty picture and one log line.
    [[nodiscard]] static Picture file(std::string_view name);

    /// Pixels per design unit in picture files, which the stage hands down.
    [[nodiscard]] static float contentScale();
    static void setContentScale(float pixelsPerUnit);

    explicit operator bool() const { return source != nullptr; }

    /// The name that it was asked for by.
    [[nodiscard]] std::string_view name() const;

    /// Its natural size, in design units.
    [[nodiscard]] Size size() const;

    /// Stretches the picture over `area`. A frame with slice insets keeps its corners and stretches between them.
    void draw(Renderer& renderer, const DrawState& state, Rect area) const;

    /// Stretches the picture over `area`, slices left aside, but shows only the quads that `shares` lists: four
    /// corners each, as shares of the area from its bottom left corner.
    void drawPieces(Renderer& renderer, const DrawState& state, Rect area, std::span<const Vec2> shares) const;

    /// As `draw`, leaving out whatever falls outside `shown`.
    void drawPart(Renderer& renderer, const DrawState& state, Rect area, Rect shown) const;

private:
    std::shared_ptr<const Source> source;
};

} // namespace engine
