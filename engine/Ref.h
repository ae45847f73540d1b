#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/Object.h"

// Thrown when code uses an empty handle or one whose object was destroyed. The engine catches it at every
// callback and routine boundary and logs it, so a stale reference costs one handler, not the game.
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A generation-checked handle to a node or component. It never owns its object: once the object is
// destroyed the handle reads as absent (false, Get() == nullptr), so statics may safely outlive a scene.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // A handle to `object` (nullptr gives the empty handle).
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The object, or nullptr when the handle is empty or its object was destroyed.
    T* Get() const { return static_cast<T*>(Object::Lookup(id_)); }
    explicit operator bool() const { return Get() != nullptr; }
    // The object; throws MissingObjectError when it is absent.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // The same object as `other`'s; two absent handles are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Object::Lookup(id_) == Object::Lookup(other.Id());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // A handle of another type to the same object when it is one (dynamic check), else empty.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    ObjectId Id() const { return id_; }

private:
    T* Checked() const {
        T* object = Get();
        if (object == nullptr) throw MissingObjectError("use of a destroyed or empty reference");
        return object;
    }

    ObjectId id_;
};
