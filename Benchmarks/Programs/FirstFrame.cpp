// Preloaded into a program, this library has it report ready, and end, when its first frame is finished.

#include "Benchmarks/Programs/Round.h"

#include <GLES2/gl2.h>
#include <SDL_video.h>
#include <dlfcn.h>
#include <unistd.h>

void SDL_GL_SwapWindow(SDL_Window* window)
{
    reinterpret_cast<decltype(&SDL_GL_SwapWindow)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"))(window);
    glFinish();
    bench::report({});
    _exit(0);
}
