#pragma once

#include "Engine/Core/Ref.h"

#include <concepts>
#include <utility>

namespace tavrun {

/// Destroys every singleton, the newest first, and goes on until none is left: a destructor may bring another back.
/// The game keeps no state anywhere else, so after this it is as if it had never run.
void destroyAllSingletons();

namespace detail {
using SingletonReset = void (*)();
void rememberSingleton(SingletonReset reset);
void forgetSingleton(SingletonReset reset);
} // namespace detail

/// The life of a process-wide object: created on first use, destroyed by `reset()`. Main thread only.
///
///     class SoundController final : public Singleton<SoundController> { ... };
///
/// A class whose constructor or destructor is private says `friend Singleton;`. Set-up that may ask for the instance
/// itself goes into `void onCreated()` rather than the constructor. A counted object is released rather than deleted,
/// so a `Ref` to it outlasts `reset()`.
template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T* getInstance()
    {
        if (theInstance == nullptr) [[unlikely]] {
            theInstance = new T;
            detail::rememberSingleton(&Singleton::reset);
            theInstance->onCreated();
        }
        return theInstance;
    }

    /// Controllers go by this name.
    static T* sharedController() { return getInstance(); }

    /// The instance, or null while there is none: for destructors, which should not bring one to life.
    [[nodiscard]] static T* existing() { return theInstance; }

    static void reset()
    {
        T* const old = std::exchange(theInstance, nullptr);
        if (old == nullptr) {
            return;
        }
        detail::forgetSingleton(&Singleton::reset);
        if constexpr (std::derived_from<T, engine::RefCounted>) {
            engine::Ref<T>::adopt(old).reset();
        } else {
            delete old;
        }
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

    void onCreated() {}

private:
    static inline T* theInstance = nullptr;
};

} // namespace tavrun
