#pragma once

#include "Engine/Graphics/DrawState.h"
#include "Engine/Graphics/SharedSheet.h"

#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {

/// Records one frame as batches of quads, without touching GL; the painter draws the record.
class Renderer {
public:
    struct Vertex {
        /// In the stage's coordinates.
        Vec2 position;
        Vec2 uv;
        /// Premultiplied.
        Color color;
    };

    /// What a batch does to the pixels that it covers.
    enum class Effect { Blend, Replace, RaiseStencil, LowerStencil };

    /// Consecutive quads that take one draw call.
    struct Batch {
        TextureRef texture;
        Effect effect = Effect::Blend;
        /// Only pixels with this stencil value are touched.
        int clipDepth = 0;
        float alphaThreshold = 0;
        int quadCount = 0;
        /// Whether any corner is other than white.
        bool isTinted = false;

        [[nodiscard]] bool stencils() const { return effect == Effect::RaiseStencil || effect == Effect::LowerStencil; }
        /// Whether the two differ in nothing but their quads.
        [[nodiscard]] bool drawsLike(const Batch& other) const;
    };

    struct Frame {
        Size visibleSize;
        /// Four a quad, in order round it.
        std::vector<Vertex> vertices;
        std::vector<Batch> batches;
        /// Whether the first quad hides all of the background.
        bool coversScreen = false;
        /// How many quads, from the first on, are just as in the frame before.
        int unchangedQuads = 0;
        /// In the stage's coordinates, what may look different from the frame before; empty when nothing does. None
        /// when the two cannot be told apart quad by quad, or when the changes cover much of the screen.
        std::optional<Rect> changedArea;
        /// The last quad that is a fill of one colour over the whole screen, blended with no clip, or -1.
        int screenFill = -1;
    };

    void beginFrame(Size visibleSize, float pixelsPerUnit);
    void endFrame();
    [[nodiscard]] const Frame& frame() const { return current; }
    [[nodiscard]] bool isSameAsLastFrame() const;
    [[nodiscard]] int drawCalls() const { return static_cast<int>(current.batches.size()); }

    [[nodiscard]] float pixelsPerUnit() const { return density; }
    [[nodiscard]] SharedSheet& sheet() { return sharedSheet; }

    /// Stretches the part `uv` of a texture over `area`. The origin of `uv` goes to the area's bottom left corner.
    void drawQuad(const TextureRef& texture, const DrawState& state, Rect area, Rect uv, bool opaque = false);

    /// A corner of a textured quad of any shape, in the node's coordinates.
    struct Mapped {
        Vec2 position;
        Vec2 uv;
    };
    /// The corners go round the quad; a triangle repeats its last.
    void drawShape(const TextureRef& texture, const DrawState& state, std::span<const Mapped, 4> corners);

    /// A corner of an untextured quad, in the node's coordinates.
    struct Corner {
        Vec2 position;
        Color color;
    };
    /// Four corners a quad, in order round it.
    void fillQuads(const DrawState& state, std::span<const Corner> corners);

    /// Draws `content` only where `stencil` draws pixels with more alpha than the threshold.
    template <typename Stencil, typename Content>
    void clip(float alphaThreshold, const Stencil& stencil, const Content& content)
    {
        const Mode outer = mode;
        mode = {Effect::RaiseStencil, outer.clipDepth, alphaThreshold};
        stencil();
        mode = {outer.effect, outer.clipDepth + 1, outer.alphaThreshold};
        content();
        mode = {Effect::LowerStencil, outer.clipDepth + 1, alphaThreshold};
        stencil();
        mode = outer;
    }

    /// Draws `content` only inside `outline`, a convex polygon in the stage's coordinates, by cutting each of its quads
    /// to fit. Unlike a stencil this takes no draw call of its own, so the content batches with what lies around it.
    /// Cuts nest, and a stencil may lie within one.
    template <typename Content>
    void cut(std::span<const Vec2> outline, const Content& content)
    {
        std::optional<std::vector<Vec2>> outer = std::exchange(cutter, narrowedTo(outline));
        content();
        cutter = std::move(outer);
    }

private:
    struct Mode {
        Effect effect = Effect::Blend;
        int clipDepth = 0;
        float alphaThreshold = 0;
    };

    [[nodiscard]] bool takes(const Batch& batch, const TextureRef& texture, Effect effect) const;
    void countQuads(const TextureRef& texture, Effect effect, int quads, bool tinted);
    [[nodiscard]] bool slipUnderLaterBatches(const TextureRef& texture);
    [[nodiscard]] std::vector<Vec2> narrowedTo(std::span<const Vec2> outline) const;
    /// Makes the two newest quads one, if both are fills of one colour that hide the whole screen.
    void foldScreenFills();
    [[nodiscard]] bool isScreenFill(std::span<const Vertex> quad) const;
    [[nodiscard]] int lastScreenFill() const;
    /// Takes the newest quad back and adds what of it lies inside the cutter.
    void cutNewestQuad(const TextureRef& texture);
    /// Takes what an upright box cutter keeps of an upright parallelogram, as one quad.
    void cutToBox(const TextureRef& texture, std::span<const Vertex, 4> quad);
    /// A convex polygon, as `room` quads that fan out from its first corner.
    void addPolygon(const TextureRef& texture, std::span<const Vertex> polygon, std::size_t room);

    /// What the quads of a batch cover, in the stage's coordinates. Quads of no size cover nothing, as those that a cut
    /// leaves at the corner of its box.
    struct Extent {
        Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        /// The batch's first quads that it holds; a quad that joins a batch comes after all of its others.
        int counted = 0;

        void add(Vec2 otherLow, Vec2 otherHigh);
    };

    Frame current;
    /// One for each batch of the current frame, so that a quad that slips under later batches passes those that it
    /// does not meet without looking at each of their quads.
    std::vector<Extent> extents;
    Frame previous;
    Mode mode;
    /// While cutting, the polygon that quads are cut to, counter-clockwise; fewer than three corners let nothing
    /// through.
    std::optional<std::vector<Vec2>> cutter;
    /// For cutting, kept to save allocations.
    std::vector<Vertex> piece;
    std::vector<Vertex> spare;
    float density = 1;
    SharedSheet sharedSheet;
};

} // namespace engine
