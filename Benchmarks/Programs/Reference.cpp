// What the game is measured against: a bare SDL2 and GLES2 program that draws one full-screen picture.
// Usage: tavrun-bench-reference [FRAMES_A_SECOND]; without it, the frames follow each other as fast as they can.

#include "Benchmarks/Programs/Round.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <array>
#include <cstdlib>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// Sets up a GL context, a shader program and a texture once, and finishes one frame before it
// serves rounds. Each round then repeats the same draw sixty times and times every frame with a
// stopwatch. The texture and the vertex array stay bound from the setup on, so a frame needs no
// more than a draw call.
constexpr int kWidth = 600;
constexpr int kHeight = 900;
constexpr int kFramesPerRound = 60;

// Corners run from 0 to 1 and are stretched to clip space: (0, 1) lands on (-1, 1).
constexpr const char* kVertexShader = R"(
    attribute vec2 corner;
    varying vec2 spot;
    void main() { gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0); spot = corner; })";
constexpr const char* kFragmentShader = R"(
    precision mediump float;
    uniform sampler2D picture;
    varying vec2 spot;
    void main() { gl_FragColor = texture2D(picture, spot); })";
constexpr std::array<GLfloat, 8> kCorners{0, 0, 1, 0, 0, 1, 1, 1};

void attach(GLuint program, GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
}

void preparePicture()
{
    const GLuint program = glCreateProgram();
    attach(program, GL_VERTEX_SHADER, kVertexShader);
    attach(program, GL_FRAGMENT_SHADER, kFragmentShader);
    glLinkProgram(program);
    glUseProgram(program);
    // No buffer is bound, so GL reads the corners from this array at each draw; it has to outlive
    // them all.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kCorners.data());

    std::vector<Uint32> pixels(std::size_t{kWidth} * kHeight);
    // The count reaches 539,999, which fits in the low 24 bits, so the top byte stays 0xFF.
    std::iota(pixels.begin(), pixels.end(), 0xFF000000);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default filter wants mipmaps, and there are none. GLES2 also samples a picture of this
    // size, no power of two, only with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void finishFrame(SDL_Window* window)
{
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(window);
    // Waits until the drawing is done, so that the stopwatch includes it.
    glFinish();
}

} // namespace

int main(int count, char** arguments)
{
    const double framesASecond = count > 1 ? std::atof(arguments[1]) : 0;
    SDL_VideoInit(nullptr);
    // These take effect only for a window created after them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("Reference", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    preparePicture();
    finishFrame(window);

    bench::serveRounds([window, framesASecond] {
        bench::Round round;
        const auto start = std::chrono::steady_clock::now();
        while (round.frames < kFramesPerRound) {
            const bench::Stopwatch frame;
            if (framesASecond > 0) {
                // Due times count from the round's start, so a late frame does not shift the later
                // ones: at 60 a second, frame 30 is due after 0.5 s. The wait counts as elapsed
                // time.
                std::this_thread::sleep_until(start + std::chrono::duration<double>(round.frames / framesASecond));
            }
            finishFrame(window);
            frame.addTo(round);
        }
        return round;
    });
}
