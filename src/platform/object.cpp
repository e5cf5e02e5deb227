/*
 * Keeps the tree of scene objects: parentage, sibling order, activity, attached behaviours and
 * poses. Links upwards are plain pointers in parent_, while the sibling lists hold the shared
 * pointers that keep objects alive. World poses are worked out on each call by walking up parent_,
 * so moving a parent moves its descendants with no update step. Changes to structure or activity
 * tell the scene through hierarchy_changed; pose changes do not.
 */
#include "platform/object.h"

#include "platform/scene.h"

#include <algorithm>

namespace tv {

// Needs attach to have set owner_ first, so a behaviour cannot reach the scene from its own
// constructor.
Scene& Behaviour::scene() const { return owner_->scene(); }

// Holds a weak reference, so a handle does not keep its object alive. weak_from_this is empty
// until a shared_ptr owns the object, so a handle made in the object's constructor would stay
// null.
Handle::Handle(Object* object) {
    if (object) {
        ref_ = object->weak_from_this();
        generation_ = object->generation_;
    }
}

Object* Handle::get() const {
    Object* o = ref_.lock().get();
    return o && o->alive() && o->generation_ == generation_ ? o : nullptr;
}

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

// [SECTION] Activity

bool Object::active_in_hierarchy() const {
    // One inactive ancestor is enough to make the whole branch inactive, whatever the flags below
    // it say.
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !destroyed_;
}

void Object::set_active(bool active) {
    if (active_ == active) return;
    active_ = active;
    scene_->hierarchy_changed();
}

// [SECTION] Hierarchy

Object* Object::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

// Depth first, parents before their children and siblings in list order. With active_only an
// inactive child hides its whole subtree, even active objects in it.
void Object::collect(std::vector<Object*>& out, bool active_only) const {
    for (auto& c : children_) {
        if (active_only && !c->active_) continue;
        out.push_back(c.get());
        c->collect(out, active_only);
    }
}

std::vector<Object*> Object::descendants(bool active_only) const {
    std::vector<Object*> out;
    collect(out, active_only);
    return out;
}

std::vector<Object*> Object::self_and_descendants(bool active_only) const {
    std::vector<Object*> out;
    // Only this object's own flag is tested here; an inactive ancestor does not empty the result.
    if (active_only && !active_) return out;
    out.push_back(const_cast<Object*>(this));
    collect(out, active_only);
    return out;
}

Object* Object::find_child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Searches each child's subtree before the next sibling, so a deep match under the first child
// wins over a direct child further on.
Object* Object::find_descendant(std::string_view name, bool active_only) const {
    for (auto& c : children_) {
        if (active_only && !c->active_) continue;
        if (c->name_ == name) return c.get();
        if (Object* found = c->find_descendant(name, active_only)) return found;
    }
    return nullptr;
}

bool Object::is_descendant_of(const Object& other) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

std::shared_ptr<Object> Object::detach() {
    auto& list = scene_->siblings_of(parent_);
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    // Taken out of the list before the erase, which could otherwise drop the last reference and
    // destroy this object in mid-call.
    std::shared_ptr<Object> self = std::move(*it);
    list.erase(it);
    scene_->hierarchy_changed();
    parent_ = nullptr;
    return self;
}

void Object::set_parent(Object* new_parent, bool keep_world_pose) {
    // A cycle would make the loops that follow parent_ run for ever.
    if (new_parent == this || (new_parent && new_parent->is_descendant_of(*this))) {
        scene_->log().write("cannot move \"" + name_ + "\" under itself");
        return;
    }
    // Read before detach clears parent_, after which these would give local values.
    Vec3 world_position = position();
    Quat world_rotation = rotation();
    Vec3 world_scale = lossy_scale();
    std::shared_ptr<Object> self = detach();
    if (!self) return;
    parent_ = new_parent;
    scene_->siblings_of(new_parent).push_back(std::move(self));
    scene_->hierarchy_changed();
    if (keep_world_pose) {
        set_position(world_position);
        set_rotation(world_rotation);
        Vec3 ps = new_parent ? new_parent->lossy_scale() : Vec3{1, 1, 1};
        // A zero parent scale cannot be divided out, so the world scale is kept as it is.
        // Otherwise a world scale of 6 under a parent of 2 gives a local 3.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        local_scale = {divide(world_scale.x, ps.x), divide(world_scale.y, ps.y),
                       divide(world_scale.z, ps.z)};
    }
}

void Object::set_as_first_sibling() {
    auto& list = scene_->siblings_of(parent_);
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    // Shifts the others along without reordering them: moving c in a, b, c gives c, a, b.
    if (it != list.end()) std::rotate(list.begin(), it, it + 1);
    scene_->hierarchy_changed();
}

void Object::set_as_last_sibling() {
    auto& list = scene_->siblings_of(parent_);
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it != list.end()) std::rotate(it, it + 1, list.end());
    scene_->hierarchy_changed();
}

int Object::sibling_index() const {
    auto& list = scene_->siblings_of(parent_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// [SECTION] Transform

Vec3 Object::position() const {
    return parent_ ? parent_->world_matrix().transform_point(local_position) : local_position;
}

void Object::set_position(Vec3 world) {
    local_position = parent_ ? inverse(parent_->world_matrix()).transform_point(world) : world;
}

Quat Object::rotation() const {
    return parent_ ? normalized(parent_->rotation() * local_rotation) : local_rotation;
}

void Object::set_rotation(Quat world) {
    // The conjugate undoes the parent's rotation only for unit quaternions, so a root's
    // local_rotation has to be of unit length.
    local_rotation = parent_ ? normalized(parent_->rotation().conjugate() * world) : world;
}

void Object::rotate(Vec3 degrees) {
    // Multiplying on the right turns the object about its own axes rather than its parent's.
    local_rotation = normalized(local_rotation * Quat::from_euler(degrees));
}

// Multiplies the scales component by component and ignores rotations, so it is only approximate
// when a rotated object sits under an unevenly scaled parent.
Vec3 Object::lossy_scale() const {
    Vec3 s = local_scale;
    for (const Object* o = parent_; o; o = o->parent_) s = tv::scale(s, o->local_scale);
    return s;
}

Mat4 Object::world_matrix() const {
    return parent_ ? parent_->world_matrix() * local_matrix() : local_matrix();
}

// [SECTION] Behaviours

void Object::attach(std::unique_ptr<Behaviour> behaviour) {
    behaviour->owner_ = this;
    behaviours_.push_back(std::move(behaviour));
    scene_->hierarchy_changed();
}

std::vector<Behaviour*> Object::behaviours() const {
    std::vector<Behaviour*> out;
    for (auto& b : behaviours_) out.push_back(b.get());
    return out;
}

// Marks the whole subtree but frees nothing and leaves the sibling lists alone, so the pointers
// being looped over stay valid.
void Object::mark_destroyed() {
    destroyed_ = true;
    scene_->hierarchy_changed();
    for (auto& c : children_) c->mark_destroyed();
}

} // namespace tv
