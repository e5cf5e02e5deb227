// Handles: references to scene objects that know when their object is gone.
//
// Owns: the weak-reference type every behaviour and widget uses to point at objects.
// Must not touch: ownership; the hierarchy owns objects, handles never keep one alive.
#pragma once

#include <cstdint>
#include <memory>

namespace tv {

class Object;

/// A reference to a scene object that turns empty the moment the object is destroyed, even
/// though the memory itself is freed only after the frame. An object the scene makes again from
/// one set aside is a new object: a handle to the one before stays empty.
class Handle {
  public:
    Handle() = default;
    Handle(Object* object); // NOLINT: implicit on purpose, a handle is just a safer pointer
    Handle(std::nullptr_t) {}

    Object* get() const;
    Object* operator->() const { return get(); }
    Object& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const Object* other) const { return get() == other; }

  private:
    std::weak_ptr<Object> ref_;
    std::uint32_t generation_ = 0;
};

} // namespace tv
