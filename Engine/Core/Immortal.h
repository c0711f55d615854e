#pragma once

namespace engine {

/// The process's one `T`, built on first use and never destroyed, so that destructors which run at exit can still
/// reach it.
template <typename T>
[[nodiscard]] T& immortal()
{
    static T* const instance = new T;
    return *instance;
}

} // namespace engine
