#include "Engine/Graphics/Painter.h"

#include "Engine/Core/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

using Effect = Renderer::Effect;
using Vertex = Renderer::Vertex;

/// How much larger than its own changes a frame's patch may grow before the picture is kept anew.
constexpr float kGrowthBeforeKeeping = 1.5f;
/// Beyond this many atlases, those that have not been drawn for so many frames are let go.
constexpr int kAtlasesToKeep = 6;
constexpr int kFramesUntilStale = 30;
enum Attribute : GLuint { kPosition, kUv, kColor };

constexpr const char* kVertexShader = R"(
    uniform vec2 scale;
    attribute vec2 position;
    attribute vec2 uv;
    attribute vec4 color;
    varying vec2 spot;
    varying vec4 tint;
    void main() { gl_Position = vec4(position * scale - 1.0, 0.0, 1.0); spot = uv; tint = color; })";

constexpr const char* kFragmentInputs = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    #else
    precision mediump float;
    #endif
    uniform sampler2D picture;
    uniform float threshold;
    varying vec2 spot;
    varying vec4 tint;
)";
/// By `Shader`. A quad drawn through a veil, a fill that is already on the screen but lies over the quad in the
/// frame, takes on what the fill would have added over it: the fill's colour where the quad is opaque, and its
/// dimming of the quad's own. Blended over the fill this comes to the quad under the fill.
constexpr std::array kFragmentShaders{
    "void main() { gl_FragColor = texture2D(picture, spot); }",
    "void main() { gl_FragColor = texture2D(picture, spot) * tint; }",
    "void main() { if (texture2D(picture, spot).a * tint.a <= threshold) discard; gl_FragColor = tint; }",
    R"(uniform vec4 veil;
    void main() {
        vec4 color = texture2D(picture, spot) * tint;
        gl_FragColor = vec4(color.rgb * (1.0 - veil.a) + veil.rgb * color.a, color.a);
    })",
};

void attach(GLuint program, GLenum kind, std::initializer_list<const char*> sources)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

void setEnabled(GLenum capability, bool enabled)
{
    (enabled ? glEnable : glDisable)(capability);
}

/// It is left bound.
GLuint newTexture(GLint filter)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GLuint upload(const Texture& texture)
{
    Bitmap bitmap = texture.load();
    if (bitmap.isEmpty()) {
        bitmap = Bitmap(1, 1);
    }
    const GLuint id = newTexture(GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.pixels.data());
    return id;
}

void applyPatches(Texture& texture, GLuint id)
{
    for (const auto& [x, y, patch] : texture.patches) {
        glBindTexture(GL_TEXTURE_2D, id);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.width, patch.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        patch.pixels.data());
    }
    texture.patches.clear();
}

/// Whether the quad's bounds meet the area, edges included.
bool overlaps(std::span<const Vertex> quad, Rect area)
{
    const Vec2 far = area.origin + Vec2{area.size.width, area.size.height};
    bool left = true;
    bool right = true;
    bool below = true;
    bool above = true;
    for (const Vertex& corner : quad) {
        left = left && corner.position.x < area.origin.x;
        right = right && corner.position.x > far.x;
        below = below && corner.position.y < area.origin.y;
        above = above && corner.position.y > far.y;
    }
    return !(left || right || below || above);
}

/// The box round both; an empty one adds nothing.
Painter::Viewport united(Painter::Viewport one, Painter::Viewport other)
{
    if (one.width == 0 || one.height == 0) {
        return other;
    }
    if (other.width == 0 || other.height == 0) {
        return one;
    }
    const int left = std::min(one.x, other.x);
    const int bottom = std::min(one.y, other.y);
    const int right = std::max(one.x + one.width, other.x + other.width);
    const int top = std::max(one.y + one.height, other.y + other.height);
    return {left, bottom, right - left, top - bottom};
}

} // namespace

Painter::Painter()
{
    for (const Attribute attribute : {kPosition, kUv, kColor}) {
        glEnableVertexAttribArray(attribute);
    }
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
    glDisable(GL_DITHER);
}

Painter::Program Painter::link(const char* fragmentSource)
{
    const GLuint id = glCreateProgram();
    attach(id, GL_VERTEX_SHADER, {kVertexShader});
    attach(id, GL_FRAGMENT_SHADER, {kFragmentInputs, fragmentSource});
    glBindAttribLocation(id, kPosition, "position");
    glBindAttribLocation(id, kUv, "uv");
    glBindAttribLocation(id, kColor, "color");
    glLinkProgram(id);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        log::error("the graphics driver refuses our shaders");
    }
    return {id, glGetUniformLocation(id, "scale"), glGetUniformLocation(id, "threshold"),
            glGetUniformLocation(id, "veil")};
}

void Painter::paint(const Renderer::Frame& frame, Viewport viewport)
{
    if (std::exchange(area, viewport) != viewport) {
        underlay = {};
        for (unsigned* texture : {&underlayTexture, &lastPicture}) {
            glDeleteTextures(1, texture);
            *texture = 0;
        }
        hasLastPicture = false;
        lastWasPatch = false;
    }
    updateTextures(frame);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (viewport.x > 0 || viewport.y > 0) {
        glClear(GL_COLOR_BUFFER_BIT);
    }

    const std::optional<Viewport> patch = patchFor(frame);
    if (patch && hasLastPicture) {
        paintPatch(frame, *patch);
        lastWasPatch = true;
        return;
    }
    paintWhole(frame);
    // What changes a little is likely to go on changing a little; and one larger change among small ones, as a finger
    // that reaches a tile, is likely to be followed by small ones again.
    hasLastPicture = patch.has_value() || std::exchange(lastWasPatch, false);
    unkept = {};
    if (hasLastPicture) {
        keepPicture(area);
    }
}

void Painter::paintWhole(const Renderer::Frame& frame)
{
    const Underlay::Plan plan = underlay.planFor(frame);
    if (!frame.coversScreen && plan.kept == 0) {
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (std::ranges::any_of(frame.batches, [](const Renderer::Batch& batch) { return batch.clipDepth > 0; })) {
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    if (plan.kept > 0) {
        drawCopy(underlayTexture, frame.visibleSize);
    }
    if (plan.toKeep > plan.kept || plan.veil != plan.heldVeil) {
        drawOnto(frame, plan.kept, plan.toKeep, plan.heldVeil);
        if (plan.veil != plan.heldVeil && plan.veil >= 0) {
            drawRange(frame, plan.veil, plan.veil + 1, onScreen(frame));
        }
        keepUnderlay();
    }
    drawOnto(frame, plan.toKeep, static_cast<int>(frame.vertices.size() / 4), plan.veil);
    redrawn = area.width * area.height;
}

/// Over a picture that holds the quads before `firstQuad` and, unless it is -1, the screen fill `veil` beyond them.
void Painter::drawOnto(const Renderer::Frame& frame, int firstQuad, int endQuad, int veil)
{
    if (veil >= firstQuad) {
        const int beneath = std::min(endQuad, veil);
        drawRange(frame, firstQuad, beneath, onScreen(frame), frame.vertices[static_cast<std::size_t>(veil) * 4].color);
        firstQuad = std::min(endQuad, veil + 1);
    }
    drawRange(frame, firstQuad, endQuad, onScreen(frame));
}

/// What lies wholly off the screen, as confetti that has fallen out of it, would cost the driver its corners.
Rect Painter::onScreen(const Renderer::Frame& frame)
{
    return {{}, frame.visibleSize};
}

/// The pixels that cover the frame's changes, with one to spare on each side, if the renderer found them few enough.
std::optional<Painter::Viewport> Painter::patchFor(const Renderer::Frame& frame) const
{
    if (!frame.changedArea) {
        return std::nullopt;
    }
    const Rect changed = *frame.changedArea;
    if (changed.size.width <= 0 || changed.size.height <= 0) {
        return Viewport{area.x, area.y, 0, 0};
    }
    const float scale = static_cast<float>(area.width) / frame.visibleSize.width;
    const auto pixel = [scale](float units, int limit, auto round) {
        return std::clamp(static_cast<int>(round(units * scale)), 0, limit);
    };
    const int left = pixel(changed.origin.x, area.width, [](float x) { return std::floor(x) - 1; });
    const int bottom = pixel(changed.origin.y, area.height, [](float y) { return std::floor(y) - 1; });
    const int right =
        pixel(changed.origin.x + changed.size.width, area.width, [](float x) { return std::ceil(x) + 1; });
    const int top =
        pixel(changed.origin.y + changed.size.height, area.height, [](float y) { return std::ceil(y) + 1; });
    return Viewport{area.x + left, area.y + bottom, right - left, top - bottom};
}

/// The last picture, and the whole frame drawn anew over the patch and over what has changed since that picture was
/// kept. Keeping it anew waits for the frame to be drawn and wakes the driver's threads once more, which costs more
/// than a patch that grows a little: a ring that runs down stays in its box, and a token walks a few pixels a frame.
void Painter::paintPatch(const Renderer::Frame& frame, Viewport changed)
{
    underlay.follow(frame);
    drawCopy(lastPicture, frame.visibleSize);
    const Viewport patch = united(unkept, changed);
    redrawn = patch.width * patch.height;
    if (redrawn == 0) {
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(patch.x, patch.y, patch.width, patch.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!frame.coversScreen) {
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (std::ranges::any_of(frame.batches, [](const Renderer::Batch& batch) { return batch.clipDepth > 0; })) {
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    const float unitsPerPixel = frame.visibleSize.width / static_cast<float>(area.width);
    const Rect within{
        {static_cast<float>(patch.x - area.x) * unitsPerPixel, static_cast<float>(patch.y - area.y) * unitsPerPixel},
        {static_cast<float>(patch.width) * unitsPerPixel, static_cast<float>(patch.height) * unitsPerPixel}};
    drawRange(frame, 0, static_cast<int>(frame.vertices.size() / 4), within);
    glDisable(GL_SCISSOR_TEST);
    if (static_cast<float>(redrawn) > kGrowthBeforeKeeping * static_cast<float>(changed.width * changed.height)) {
        keepPicture(patch);
        unkept = {};
    } else {
        unkept = patch;
    }
}

/// Before anything is drawn, since changing a texture waits for the drawing that uses it.
void Painter::updateTextures(const Renderer::Frame& frame)
{
    ++frameCount;
    for (const Renderer::Batch& batch : frame.batches) {
        uploads[batch.texture].lastUse = frameCount;
    }
    dropUnusedTextures();
    for (const Renderer::Batch& batch : frame.batches) {
        GLuint& id = uploads[batch.texture].id;
        if (id == 0) {
            id = upload(*batch.texture);
        }
        applyPatches(*batch.texture, id);
    }
}

void Painter::dropUnusedTextures()
{
    const auto drop = [this](auto entry) {
        glDeleteTextures(1, &entry->second.id);
        return uploads.erase(entry);
    };
    int atlases = 0;
    auto stalest = uploads.end();
    for (auto entry = uploads.begin(); entry != uploads.end();) {
        const TextureRef texture = entry->first.lock();
        if (texture && texture->isAtlas) {
            ++atlases;
            stalest = atlases == 1 || entry->second.lastUse < stalest->second.lastUse ? entry : stalest;
        }
        entry = texture ? std::next(entry) : drop(entry);
    }
    if (atlases > kAtlasesToKeep && frameCount - stalest->second.lastUse > kFramesUntilStale) {
        drop(stalest);
    }
}

void Painter::drawRange(const Renderer::Frame& frame, int firstQuad, int endQuad, const std::optional<Rect>& within,
                        std::optional<Color> veil)
{
    int batchEnd = 0;
    for (const Renderer::Batch& batch : frame.batches) {
        batchEnd += batch.quadCount;
        if (const int end = std::min(batchEnd, endQuad); firstQuad < end) {
            const int corners = gatherTriangles({frame.vertices.begin() + std::ptrdiff_t{firstQuad} * 4,
                                                 frame.vertices.begin() + std::ptrdiff_t{end} * 4},
                                                within);
            if (corners > 0) {
                prepare(batch, frame.visibleSize, veil);
                glBindTexture(GL_TEXTURE_2D, uploads[batch.texture].id);
                drawTriangles(corners);
            }
            firstQuad = end;
        }
    }
}

/// Repeating two corners of each quad is quicker for the software renderer than following indices. A quad wholly
/// outside `within` is left out: the scissor would drop all its pixels, but only after the driver had shaded its
/// corners and set it up, which it does on the calling thread. Answers how many corners there are to draw.
int Painter::gatherTriangles(std::span<const Vertex> corners, const std::optional<Rect>& within)
{
    triangles.resize(std::max(triangles.size(), corners.size() / 4 * 6));
    Vertex* const first = triangles.data();
    Vertex* next = first;
    for (std::size_t quad = 0; quad < corners.size(); quad += 4) {
        if (within && !overlaps(corners.subspan(quad, 4), *within)) {
            continue;
        }
        next[0] = next[3] = corners[quad];
        next[1] = corners[quad + 1];
        next[2] = next[4] = corners[quad + 2];
        next[5] = corners[quad + 3];
        next += 6;
    }
    return static_cast<int>(next - first);
}

void Painter::drawTriangles(int corners)
{
    const Vertex* const first = triangles.data();
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->position);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->uv);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first->color);
    glDrawArrays(GL_TRIANGLES, 0, corners);
}

void Painter::drawCopy(unsigned texture, Size visibleSize)
{
    const auto [width, height] = visibleSize;
    const std::array<Vertex, 4> screen{{{{0, 0}, {0, 0}, kWhite},
                                        {{width, 0}, {1, 0}, kWhite},
                                        {{width, height}, {1, 1}, kWhite},
                                        {{0, height}, {0, 1}, kWhite}}};
    prepare({.effect = Effect::Replace}, visibleSize);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawTriangles(gatherTriangles(screen));
}

void Painter::keepUnderlay()
{
    if (underlayTexture == 0) {
        underlayTexture = newTexture(GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, area.width, area.height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, underlayTexture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, area.x, area.y, area.width, area.height);
}

void Painter::keepPicture(Viewport part)
{
    if (lastPicture == 0) {
        lastPicture = newTexture(GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, area.width, area.height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, lastPicture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, part.x - area.x, part.y - area.y, part.x, part.y, part.width, part.height);
}

void Painter::prepare(const Renderer::Batch& batch, Size visibleSize, std::optional<Color> veil)
{
    const bool stencils = batch.stencils();
    const Shader shader = stencils ? kStencil : veil ? kVeiled : batch.isTinted ? kTinted : kPlain;
    Program& program = programs[shader];
    if (program.id == 0) {
        program = link(kFragmentShaders[shader]);
    }
    glUseProgram(program.id);
    glUniform2f(program.scale, 2 / visibleSize.width, 2 / visibleSize.height);
    glUniform1f(program.threshold, batch.alphaThreshold);
    if (veil) {
        constexpr float kMost = 255;
        glUniform4f(program.veil, veil->r / kMost, veil->g / kMost, veil->b / kMost, veil->a / kMost);
    }

    setEnabled(GL_BLEND, batch.effect == Effect::Blend);
    setEnabled(GL_STENCIL_TEST, stencils || batch.clipDepth > 0);
    const GLboolean paints = stencils ? GL_FALSE : GL_TRUE;
    glColorMask(paints, paints, paints, paints);
    glStencilFunc(GL_EQUAL, batch.clipDepth, 0xFF);
    const GLenum change = batch.effect == Effect::RaiseStencil ? GL_INCR : GL_DECR;
    glStencilOp(GL_KEEP, GL_KEEP, stencils ? change : GL_KEEP);
}

Bitmap Painter::readPixels(Viewport viewport)
{
    Bitmap upsideDown(viewport.width, viewport.height);
    glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 upsideDown.pixels.data());
    Bitmap bitmap(viewport.width, viewport.height);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            bitmap.at(x, y) = upsideDown.at(x, bitmap.height - 1 - y);
            bitmap.at(x, y).a = 255;
        }
    }
    return bitmap;
}

} // namespace engine
