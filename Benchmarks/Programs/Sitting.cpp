/*
 * Times a played game frame by frame. `measure` runs the play while the player's frame observer
 * closes each frame and adds the accepted ones to the round. The draw counter links that observer,
 * which resets it, with the `glDrawArrays` wrapper, which raises it.
 */
#include "Benchmarks/Programs/Sitting.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <algorithm>

namespace bench {

int& drawCalls()
{
    static int calls = 0;
    return calls;
}

Sitting::Sitting(Display display, const tavrun::desktop::RunOptions& options) : run(display)
{
    require(run.prepare(options));
    require(run.launch());
    player.setFrameObserver([this] { finishFrame(); });
}

Round Sitting::measure(const std::function<void()>& play, Frames frames, std::function<bool()> accepts)
{
    round = {};
    frame = {};
    counted = frames;
    counts = std::move(accepts);
    play();
    counted = Frames::All;
    counts = nullptr;
    return round;
}

void Sitting::finishFrame()
{
    glFinish();
    if (counted == Frames::Drawn && drawCalls() == 0) {
        return;
    }
    if (!counts || counts()) {
        frame.addTo(round);
        round.mostDrawCalls = std::max<double>(round.mostDrawCalls, drawCalls());
    }
    // Reached by refused frames too, so their time and draw calls do not run into the next frame.
    drawCalls() = 0;
    frame = {};
}

} // namespace bench

// Stands in front of the driver's own, so that the calls that are really made are counted.
void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    // `RTLD_NEXT` skips this definition, where a plain call would recurse; the static keeps the
    // lookup to one.
    static const auto draw = reinterpret_cast<decltype(&glDrawArrays)>(dlsym(RTLD_NEXT, "glDrawArrays"));
    ++bench::drawCalls();
    draw(mode, first, count);
}
