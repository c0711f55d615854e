#pragma once

#include "Engine/Graphics/Renderer.h"

#include <array>

namespace engine {

/// Decides how much of a frame is drawn from a copy. The back of the picture is many layers deep and seldom moves, and
/// without a graphics card every layer costs its pixels. So the painter keeps a copy of what the first quads came to,
/// and draws that in their place for as long as they stay the same.
class Underlay {
public:
    /// Both are counts of quads from the start of the frame.
    struct Plan {
        /// The copy stands in for these.
        int kept = 0;
        /// When more, a new copy is to be taken once these are drawn.
        int toKeep = 0;
    };

    /// To be asked once for every frame that is painted whole.
    [[nodiscard]] Plan planFor(const Renderer::Frame& frame);
    /// To be told of every frame that is painted otherwise: the copy stays good while what it stands in for stays the
    /// same, so that a frame drawn whole after a run of small changes needs no new copy.
    void follow(const Renderer::Frame& frame);

private:
    int kept = 0;
    /// The unchanged quads of the last few frames. What has only just stopped is likely to move again.
    std::array<int, 3> recent{};
};

} // namespace engine
