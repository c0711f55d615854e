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
    return "leak:libdbus-1.so\n";
}

const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
}
// NOLINTEND(bugprone-reserved-identifier)
