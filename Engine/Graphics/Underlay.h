#pragma once

#include "Engine/Graphics/Renderer.h"

#include <array>

namespace engine {

/// Decides how much of a frame is drawn from a copy. The back of the picture is many layers deep and seldom moves, and
/// without a graphics card every layer costs its pixels. So the painter keeps a copy of what the first quads came to,
/// and draws that in their place for as long as they stay the same.
///
/// A fill over the whole screen, as a popup's overlay, may go into the copy too while something beneath it still
/// moves, as confetti that falls behind a popup: what lies between is then drawn over the copy as it would look through
/// the fill (`veil`), which blends the same pixels and spares the fill's screenful.
class Underlay {
public:
    /// All are counts of quads from the start of the frame, or places of quads in it.
    struct Plan {
        /// The copy stands in for these.
        int kept = 0;
        /// The screen fill that the copy holds over those, or -1.
        int heldVeil = -1;
        /// When more, a new copy is to be taken once these are drawn.
        int toKeep = 0;
        /// The screen fill that the copy is to hold from now on, or -1. The quads between it and `toKeep` are drawn
        /// through it.
        int veil = -1;
    };

    /// To be asked once for every frame that is painted whole.
    [[nodiscard]] Plan planFor(const Renderer::Frame& frame);
    /// To be told of every frame that is painted otherwise: the copy stays good while what it stands in for stays the
    /// same, so that a frame drawn whole after a run of small changes needs no new copy.
    void follow(const Renderer::Frame& frame);

private:
    using Quad = std::array<Renderer::Vertex, 4>;

    int kept = 0;
    /// The unchanged quads of the last few frames. What has only just stopped is likely to move again.
    std::array<int, 3> recent{};
    bool holdsVeil = false;
    /// The screen fill of the last frame, and for how many frames before it it was the same.
    Quad lastFill{};
    int fillSteadyFor = -1;
};

} // namespace engine
