#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace engine {

/// Base of objects whose owners share them by counting references. Main thread only.
///
/// An object starts with one reference, its creator's, so it may also live on the stack or in a `unique_ptr`:
/// references taken and dropped meanwhile never bring the count to zero.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted& /*other*/) noexcept {}
    RefCounted& operator=(const RefCounted& /*other*/) noexcept { return *this; } // NOLINT: the count is not a value
    virtual ~RefCounted() = default;

    [[nodiscard]] int referenceCount() const { return references; }

private:
    template <typename T>
    friend class Ref;

    void retain() const { ++references; }
    void release() const;

    mutable int references = 1;
};

/// One reference to a counted object, or null. It stands in for a plain pointer, except that a temporary does not
/// turn into one, since that pointer could outlive the object.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : pointer(object)
    {
        if (pointer != nullptr) {
            counted()->retain();
        }
    }
    Ref(const Ref& other) : Ref(other.pointer) {}
    Ref(Ref&& other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
    template <typename Other>
        requires std::convertible_to<Other*, T*>
    Ref(const Ref<Other>& other) : Ref(other.get())
    {
    }
    ~Ref()
    {
        if (pointer != nullptr) {
            counted()->release();
        }
    }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(pointer, other.pointer);
        return *this;
    }

    /// Takes over the reference that a new object starts with.
    [[nodiscard]] static Ref adopt(T* object)
    {
        Ref ref;
        ref.pointer = object;
        return ref;
    }

    [[nodiscard]] T* get() const { return pointer; }
    T* operator->() const { return pointer; }
    T& operator*() const { return *pointer; }
    explicit operator bool() const& { return pointer != nullptr; }
    explicit operator bool() const&& { return pointer != nullptr; }
    operator T*() const& { return pointer; }
    operator T*() const&& = delete;

    void reset() { *this = nullptr; }

private:
    [[nodiscard]] const RefCounted* counted() const { return pointer; }

    T* pointer = nullptr;
};

/// Keeps an object alive until the end of the frame.
void keepForThisFrame(Ref<const RefCounted> object);

/// Drops the references of `keepForThisFrame`. The stage calls it at the end of each frame.
void drainFramePool();

/// A new object, owned by the reference returned.
template <std::derived_from<RefCounted> T, typename... Arguments>
[[nodiscard]] Ref<T> makeRef(Arguments&&... arguments)
{
    return Ref<T>::adopt(new T(std::forward<Arguments>(arguments)...));
}

/// A new object that lasts until the end of the frame, unless a parent node or a `Ref` has taken hold of it by then.
template <std::derived_from<RefCounted> T, typename... Arguments>
[[nodiscard]] T* create(Arguments&&... arguments)
{
    const Ref<T> object = makeRef<T>(std::forward<Arguments>(arguments)...);
    keepForThisFrame(object);
    return object.get();
}

} // namespace engine
