// Linked into every program of a sanitized build.

// NOLINTBEGIN(bugprone-reserved-identifier): the sanitizers look these names up.
extern "C" {

/// Keeps the graphics driver loaded to the end. What an unloaded driver still holds would count as leaked.
int dlclose(void* /*library*/)
{
    return 0;
}

const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           // Held in thread-local storage by the dynamic loader, GLib and SDL.
           "leak:add_to_global_resize\n"
           "leak:_dl_map_object_deps\n"
           "leak:libglib-2.0.so\n"
           "leak:libSDL2-2.0.so\n";
}

/// The leak checker misreads the dynamic thread-local blocks that this glibc hands out to libraries loaded late (the
/// graphics driver, libcurl), and then crashes at exit in a test that passed. None of our code keeps anything in
/// thread-local storage, so it is not scanned; what the system libraries keep there is suppressed above.
const char* __lsan_default_options()
{
    return "print_suppressions=0:use_tls=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
}
// NOLINTEND(bugprone-reserved-identifier)
