// Safe, non-owning references to engine objects: a handle to a destroyed object reads as null.
#pragma once

#include <memory>

namespace engine {

class Object;

namespace detail {
/// Shared between an object and every handle to it; the object clears `object` when it is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};
}  // namespace detail

/// A weak reference to an Object (a GameObject or a Component) of type T. Copyable; never dangles:
/// once the target is destroyed (at the end of the frame it was destroyed in) Get() returns nullptr.
/// Main thread only.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target);  // defined in object.h, which knows Object
    template <typename U>
    Handle(const Handle<U>& other) : life(other.Life()) {
        static_assert(std::is_base_of_v<T, U>, "a handle converts only to a base type");
    }

    /// The target, or nullptr when none was set or it has been destroyed. Needs T complete.
    T* Get() const { return life && life->object ? static_cast<T*>(life->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // These look only at the shared record, so a header may hold, copy, compare and test a handle to a
    // type it merely declares.
    explicit operator bool() const { return Target() != nullptr; }
    bool operator==(const Handle& other) const { return Target() == other.Target(); }
    bool operator==(std::nullptr_t) const { return Target() == nullptr; }

    const std::shared_ptr<detail::ObjectLife>& Life() const { return life; }

private:
    // One object of type T has one Object base, so comparing the bases compares the targets.
    Object* Target() const { return life ? life->object : nullptr; }

    std::shared_ptr<detail::ObjectLife> life;
};

}  // namespace engine
