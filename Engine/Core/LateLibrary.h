#pragma once

#include <dlfcn.h>

namespace engine {

/// A library that is opened when it is first needed instead of at start, where each library costs the loader time,
/// and costs every library opened after it too. It is never closed.
class LateLibrary {
public:
    explicit LateLibrary(const char* fileName) : handle(dlopen(fileName, RTLD_LAZY | RTLD_LOCAL)) {}

    /// Sets the function, and answers whether the library has it.
    template <typename Function>
    bool find(Function& function, const char* name) const
    {
        function = handle != nullptr ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
        return function != nullptr;
    }

private:
    void* handle;
};

} // namespace engine
