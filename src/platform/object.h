// Scene objects: identity, activity, the ordered hierarchy, the transform and the components.
//
// Owns: one object and its children (children are owned by their parent), and the destroyed
// children the scene keeps aside to make again.
// Must not touch: creation, cloning and destruction policy (Scene does those), drawing.
//
// Transforms keep a local position, a local rotation (quaternion) and a local scale; world
// values are derived through the parents. Euler angles read back in [0, 360).
#pragma once

#include "platform/behaviour.h"
#include "platform/boxed.h"
#include "platform/components.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/widget.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Scene;

class Object : public std::enable_shared_from_this<Object> {
  public:
    Object(Scene& scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    // [SECTION] Identity
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    Scene& scene() const { return *scene_; }
    /// False from the moment the object is destroyed, though its memory lives to the frame's end.
    bool alive() const { return !destroyed_; }

    // [SECTION] Activity
    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    // [SECTION] Hierarchy
    Object* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    Object* child(std::size_t index) const;
    /// A snapshot: destroying or adding children while walking it is safe.
    std::vector<Object*> children() const;
    /// Every descendant in hierarchy order (depth first, parents before children), not self.
    std::vector<Object*> descendants(bool active_only = false) const;
    /// This object and its descendants, in hierarchy order.
    std::vector<Object*> self_and_descendants(bool active_only = false) const;
    /// Calls `fn(Object&)` on this object and every descendant in hierarchy order, without
    /// building a list (the run colours every part of 500 slices this way).
    template <class Fn> void for_each_in_subtree(Fn&& fn) {
        fn(*this);
        for (auto& c : children_) c->for_each_in_subtree(fn);
    }
    /// The first direct child with this name, active or not.
    Object* find_child(std::string_view name) const;
    /// The first descendant in hierarchy order with this name.
    Object* find_descendant(std::string_view name, bool active_only = true) const;
    bool is_descendant_of(const Object& other) const;
    /// Moves the object under `new_parent` (nullptr: a root). With `keep_world_pose` its world
    /// position and rotation stay and its scale is adjusted to keep its size.
    void set_parent(Object* new_parent, bool keep_world_pose = true);
    void set_as_first_sibling();
    void set_as_last_sibling();
    int sibling_index() const;

    // [SECTION] Transform
    Vec3 local_position;
    Quat local_rotation;
    Vec3 local_scale{1, 1, 1};

    Vec3 position() const;
    void set_position(Vec3 world);
    Quat rotation() const;
    void set_rotation(Quat world);
    /// World rotation as Euler angles in degrees, each in [0, 360).
    Vec3 euler_angles() const { return rotation().euler(); }
    void set_euler_angles(Vec3 degrees) { set_rotation(Quat::from_euler(degrees)); }
    Vec3 local_euler_angles() const { return local_rotation.euler(); }
    void set_local_euler_angles(Vec3 degrees) { local_rotation = Quat::from_euler(degrees); }
    /// Turns the object in its own frame by Euler angles in degrees.
    void rotate(Vec3 degrees);
    /// The product of the scales down the hierarchy.
    Vec3 lossy_scale() const;
    Mat4 local_matrix() const { return Mat4::trs(local_position, local_rotation, local_scale); }
    Mat4 world_matrix() const;

    // [SECTION] Components
    std::optional<Renderer> renderer;
    Boxed<TextMesh> text_mesh;
    Boxed<Sprite> sprite;
    Boxed<Camera> camera;
    std::optional<Collider> collider;
    Boxed<Canvas> canvas;
    Boxed<Widget> widget;

    // [SECTION] Behaviours
    template <class T, class... Args> T& add(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *b;
        attach(std::move(b));
        return ref;
    }
    template <class T> T* get() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    std::vector<Behaviour*> behaviours() const;
    /// The first object, this one or a descendant, that carries a T, and its behaviour.
    template <class T> T* get_in_children(bool active_only = false) const {
        for (Object* o : self_and_descendants(active_only))
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }

  private:
    friend class Scene;
    friend class Handle;
    void attach(std::unique_ptr<Behaviour> behaviour);
    void mark_destroyed();
    void collect(std::vector<Object*>& out, bool active_only) const;
    std::shared_ptr<Object> detach();

    Scene* scene_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    // Each time the scene makes this memory again into a new object (Scene::reuse_or_clone),
    // so that handles to the object before it turn empty.
    std::uint32_t generation_ = 0;
    // The Scene::remake_copies that made this copy, or 0.
    std::uint32_t made_in_ = 0;
    // Destroyed children kept for Scene::reuse_or_clone, the next one to make again last.
    std::vector<std::shared_ptr<Object>> set_aside_;
};

/// Shows or hides the object a handle points at; an empty handle does nothing.
inline void set_active(const Handle& object, bool active) {
    if (object) object->set_active(active);
}

/// The world position of the object a handle points at (a marker, usually), or the origin
/// when it is gone.
inline Vec3 position_of(const Handle& object) { return object ? object->position() : Vec3{}; }

} // namespace tv
