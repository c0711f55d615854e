#include "Engine/Graphics/Painter.h"

#include "Engine/Core/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine {
namespace {

using Effect = Renderer::Effect;
using Vertex = Renderer::Vertex;

/// As many as 16-bit indices reach.
constexpr int kMostQuadsPerCall = 16384;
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
constexpr const char* kColorShader = "void main() { gl_FragColor = texture2D(picture, spot) * tint; }";
constexpr const char* kStencilShader =
    "void main() { if (texture2D(picture, spot).a * tint.a <= threshold) discard; gl_FragColor = tint; }";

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

void drawQuads(const Vertex* first, int count)
{
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->position);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->uv);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first->color);
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
}

} // namespace

Painter::Painter() : colorProgram(link(kColorShader))
{
    std::vector<GLushort> indices;
    for (int quad = 0; quad < kMostQuadsPerCall; ++quad) {
        for (const int corner : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(static_cast<GLushort>(quad * 4 + corner));
        }
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(std::span(indices))), indices.data(),
                 GL_STATIC_DRAW);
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
    return {id, glGetUniformLocation(id, "scale"), glGetUniformLocation(id, "threshold")};
}

void Painter::paint(const Renderer::Frame& frame, Viewport viewport)
{
    dropUnusedTextures();
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!frame.coversScreen || viewport.x > 0 || viewport.y > 0) {
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (std::ranges::any_of(frame.batches, [](const Renderer::Batch& batch) { return batch.clipDepth > 0; })) {
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    std::span vertices(frame.vertices);
    for (const Renderer::Batch& batch : frame.batches) {
        prepare(batch, frame.visibleSize);
        for (int left = batch.quadCount; left > 0; left -= kMostQuadsPerCall) {
            const int count = std::min(left, kMostQuadsPerCall);
            drawQuads(vertices.data(), count);
            vertices = vertices.subspan(static_cast<std::size_t>(count) * 4);
        }
    }
}

void Painter::prepare(const Renderer::Batch& batch, Size visibleSize)
{
    const bool stencils = batch.effect == Effect::RaiseStencil || batch.effect == Effect::LowerStencil;
    if (stencils && stencilProgram.id == 0) {
        stencilProgram = link(kStencilShader);
    }
    const Program& program = stencils ? stencilProgram : colorProgram;
    glUseProgram(program.id);
    glUniform2f(program.scale, 2 / visibleSize.width, 2 / visibleSize.height);
    glUniform1f(program.threshold, batch.alphaThreshold);
    bind(batch.texture);

    setEnabled(GL_BLEND, batch.effect == Effect::Blend);
    setEnabled(GL_STENCIL_TEST, stencils || batch.clipDepth > 0);
    const GLboolean paints = stencils ? GL_FALSE : GL_TRUE;
    glColorMask(paints, paints, paints, paints);
    glStencilFunc(GL_EQUAL, batch.clipDepth, 0xFF);
    const GLenum change = batch.effect == Effect::RaiseStencil ? GL_INCR : GL_DECR;
    glStencilOp(GL_KEEP, GL_KEEP, stencils ? change : GL_KEEP);
}

void Painter::bind(const TextureRef& texture)
{
    if (const auto found = textures.find(texture); found != textures.end()) {
        glBindTexture(GL_TEXTURE_2D, found->second);
    } else {
        GLuint& id = textures[texture];
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        Bitmap bitmap = texture->load();
        if (bitmap.isEmpty()) {
            bitmap = Bitmap(1, 1);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.pixels.data());
    }
    for (const auto& [x, y, patch] : texture->patches) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.width, patch.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        patch.pixels.data());
    }
    texture->patches.clear();
}

void Painter::dropUnusedTextures()
{
    std::erase_if(textures, [](const auto& entry) {
        if (entry.first.expired()) {
            glDeleteTextures(1, &entry.second);
        }
        return entry.first.expired();
    });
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
