/*
 * Keeps the tree of objects alive, copies and recycles its parts, and drives it through time one
 * frame at a time. Objects hang by shared pointers from the roots or from a parent's children.
 * Removed ones wait in a list until the frame ends, so that raw pointers held by a running pass
 * stay valid. Copying fills an object from an original, pairs old with new, then redirects handles
 * by those pairs. A counter of hierarchy changes tells when the cached lists of active objects and
 * started behaviours are stale, so code that alters the tree has to raise it.
 */
#include "platform/scene.h"

#include "platform/file_export.h"
#include "platform/prefs.h"
#include "platform/problem_shelf.h"
#include "platform/url_opener.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace tv {

namespace {

// A frame that stalls for long must not make the fixed step run away; the rest is dropped.
constexpr int max_fixed_steps_per_frame = 8;
// Frame and fixed times are sums of decimal fractions; this absorbs their rounding.
constexpr double time_epsilon = 1e-7;

// Handles to something inside the cloned subtree move to its copy; those pointing outside, and
// empty ones, stay as they are.
void remap_widget(Widget& w, const CloneMap& map) {
    w.text_label = map.map(w.text_label);
    w.caption_label = map.map(w.caption_label);
    for (auto& b : w.bindings) b.object_arg = map.map(b.object_arg);
}

} // namespace

// A linear search over the pairs. An object without a pair comes back unchanged, which keeps a
// copy's references to shared outside objects.
Object* CloneMap::map(Object* original) const {
    if (!original) return nullptr;
    for (const auto& [from, to] : pairs_)
        if (from == original) return to;
    return original;
}

Scene::Scene() = default;

Scene::~Scene() {
    // Routines may refer to objects; end them before the objects go.
    routines_.clear();
}

// [SECTION] Objects

std::shared_ptr<Object> Scene::make_object(std::string name) {
    // Objects have to be owned by a shared_ptr, because keep_across_reload takes a weak pointer
    // from the object itself.
    return std::make_shared<Object>(*this, std::move(name));
}

std::vector<std::shared_ptr<Object>>& Scene::siblings_of(Object* parent) {
    return parent ? parent->children_ : roots_;
}

Object& Scene::create(std::string name, Object* parent) {
    auto obj = make_object(std::move(name));
    // The reference is taken before the pointer is moved into the list. It stays valid when that
    // list grows, since only the pointers move and not the object.
    Object& ref = *obj;
    ref.parent_ = parent;
    siblings_of(parent).push_back(std::move(obj));
    hierarchy_changed();
    return ref;
}

// Makes `copy` what a new copy of `original` is, but for the name's "(Clone)" and the remapping
// of handles (place_copy does those). A copy set aside from an earlier clone keeps its children
// where it has as many as the original; a new object, or one of another shape, gets new ones.
// Returns whether the copy holds handles to remap (widgets or behaviours).
bool Scene::copy_into(Object& copy, const Object& original, CloneMap& map) {
    copy.name_ = original.name_;
    copy.tag_ = original.tag_;
    copy.active_ = original.active_;
    copy.destroyed_ = false;
    // Memory made again is a new object: handles to the object it held stay empty.
    ++copy.generation_;
    // Zero means made by no numbered making. remake_copies counts from 1 and stamps its copies
    // after this has run.
    copy.made_in_ = 0;
    copy.local_position = original.local_position;
    copy.local_rotation = original.local_rotation;
    copy.local_scale = original.local_scale;
    copy.renderer = original.renderer;
    copy.text_mesh = original.text_mesh;
    copy.sprite = original.sprite;
    copy.camera = original.camera;
    copy.collider = original.collider;
    copy.canvas = original.canvas;
    copy.widget = original.widget;
    // The old behaviours leave first, so that the copy ends up with clones of the original's
    // behaviours alone.
    if (!copy.behaviours_.empty()) retire_behaviours(copy);
    for (auto& b : original.behaviours_) copy.attach(b->clone());
    // Children set aside from this object in its former life belong to no new copy, so they go
    // with the frame's destroyed objects.
    if (!copy.set_aside_.empty()) {
        for (auto& c : copy.set_aside_) destroyed_.push_back(std::move(c));
        copy.set_aside_.clear();
    }
    map.add(&original, &copy);
    bool remap = original.widget || !original.behaviours_.empty();
    const std::size_t n = original.children_.size();
    // One child more or fewer replaces them all. With equal counts the existing children are
    // filled again in place, each by the same rule further down.
    if (copy.children_.size() != n) {
        for (auto& c : copy.children_) destroyed_.push_back(std::move(c));
        copy.children_.clear();
        copy.children_.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            copy.children_.push_back(make_object({}));
            copy.children_.back()->parent_ = &copy;
        }
    }
    // The recursive call stands before the ||, so each child is copied even when an earlier one
    // has already set the flag.
    for (std::size_t i = 0; i < n; ++i)
        remap = copy_into(*copy.children_[i], *original.children_[i], map) || remap;
    return remap;
}

void Scene::retire_behaviours(Object& copy) {
    if (copy.behaviours_.empty()) return;
    // A pass over the frame's behaviours may still hold these, as it may hold a destroyed
    // object's: they live to the frame's end, on an owner that reads as destroyed.
    if (!retired_owner_) {
        retired_owner_ = make_object("retired behaviours");
        retired_owner_->destroyed_ = true;
    }
    // Moving the unique_ptr leaves the behaviour at its address, so pointers in a running pass
    // still hold. The owner has to change because the copy itself reads as alive again, and the
    // pass would otherwise go on calling its old behaviours.
    for (auto& b : copy.behaviours_) {
        b->owner_ = retired_owner_.get();
        retired_behaviours_.push_back(std::move(b));
    }
    copy.behaviours_.clear();
}

Object& Scene::place_copy(std::shared_ptr<Object> copy, const Object& original, Object* parent) {
    // Taken out while in use: a behaviour's clone or remap that clones again gets its own.
    CloneMap map = std::move(clone_map_);
    map.clear();
    // Remapping waits until the whole subtree is paired, since a handle may point to an object
    // copied later than its holder. Clearing started_ lets run_pending_starts call the start hooks
    // of the copy's behaviours.
    if (copy_into(*copy, original, map))
        copy->for_each_in_subtree([&map](Object& o) {
            if (o.widget) remap_widget(*o.widget, map);
            for (auto& b : o.behaviours_) {
                b->started_ = false;
                b->remap(map);
            }
        });
    // Hands the list back with the room it has grown, for the next clone to fill.
    clone_map_ = std::move(map);
    // Added after copy_into, which overwrites the name. Cloning a clone therefore gives
    // "Name(Clone)(Clone)".
    copy->name_ += "(Clone)";
    copy->parent_ = parent;
    Object& ref = *copy;
    siblings_of(parent).push_back(std::move(copy));
    hierarchy_changed();
    return ref;
}

Object& Scene::clone(const Object& original, Object* parent) {
    return place_copy(make_object({}), original, parent);
}

Object& Scene::reuse_or_clone(const Object& original, Object& parent) {
    if (parent.set_aside_.empty()) return clone(original, &parent);
    // The last entry is the first child in order: children A, B, C are set aside as C, B, A, so A
    // is taken first and goes back in as the first child.
    std::shared_ptr<Object> copy = std::move(parent.set_aside_.back());
    parent.set_aside_.pop_back();
    return place_copy(std::move(copy), original, &parent);
}

Object& Scene::clone(const Object& original, Object* parent, Vec3 world_position,
                     Quat world_rotation) {
    // Placed under the parent first, because the local placement that gives a world position
    // depends on the parent.
    Object& copy = clone(original, parent);
    copy.set_position(world_position);
    copy.set_rotation(world_rotation);
    return copy;
}

void Scene::destroy(Object& object) {
    // A second destroy of the same object in one frame does nothing.
    if (!object.alive()) return;
    object.mark_destroyed();
    // Only the ownership moves here. The memory lives until flush_destroyed, so a behaviour can
    // destroy its own object and still return.
    if (auto owned = object.detach()) destroyed_.push_back(std::move(owned));
}

void Scene::destroy_children(Object& parent) {
    // All at once: taking them out one by one would shift the rest each time.
    for (auto& c : parent.children_) {
        c->mark_destroyed();
        c->parent_ = nullptr;
        destroyed_.push_back(std::move(c));
    }
    parent.children_.clear();
}

void Scene::set_aside_children(Object& parent) {
    // Last child first, so that reuse_or_clone takes them back in their order.
    for (auto it = parent.children_.rbegin(); it != parent.children_.rend(); ++it) {
        (*it)->mark_destroyed();
        (*it)->parent_ = nullptr;
        parent.set_aside_.push_back(std::move(*it));
    }
    // The entries are empty pointers by now. The children themselves stay in set_aside_, which
    // flush_destroyed does not touch, until they are reused or freed through the parent.
    parent.children_.clear();
}

// [SECTION] Copies made again

bool Scene::plain(const Object& original) {
    // Renderers and colliders pass, as same_state compares them. Anything else here could hold
    // handles or state that the shortcut in remake_copies does not look at.
    if (original.text_mesh || original.sprite || original.camera || original.canvas ||
        original.widget || !original.behaviours_.empty())
        return false;
    for (const auto& c : original.children_)
        if (!plain(*c)) return false;
    return true;
}

namespace {

// Stricter than ==: 0.0 and -0.0 differ, while a NaN matches its own bits. A needless mismatch
// costs only a full copy. Padding bytes in T would be compared too.
template <class T> bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool same_renderer(const std::optional<Renderer>& a, const std::optional<Renderer>& b) {
    if (!a || !b) return !a && !b;
    if (a->mesh != b->mesh || a->material != b->material) return false;
    if (!a->color_override || !b->color_override) return !a->color_override && !b->color_override;
    return same_bits(*a->color_override, *b->color_override);
}

bool same_collider(const std::optional<Collider>& a, const std::optional<Collider>& b) {
    if (!a || !b) return !a && !b;
    return same_bits(a->center, b->center) && same_bits(a->size, b->size);
}

} // namespace

// Everything copy_into copies of plain objects, to the bit.
bool Scene::same_state(const Object& a, const Object& b) {
    // Meaningful only for objects that pass plain, since other components are not looked at. The
    // child counts are compared before the loop below indexes both lists together.
    if (a.name_ != b.name_ || a.tag_ != b.tag_ || a.active_ != b.active_ ||
        !same_bits(a.local_position, b.local_position) ||
        !same_bits(a.local_rotation, b.local_rotation) ||
        !same_bits(a.local_scale, b.local_scale) || !same_renderer(a.renderer, b.renderer) ||
        !same_collider(a.collider, b.collider) || a.children_.size() != b.children_.size())
        return false;
    for (std::size_t i = 0; i < a.children_.size(); ++i)
        if (!same_state(*a.children_[i], *b.children_[i])) return false;
    return true;
}

// Makes again what a copy's life may have changed; the rest is as the copy was made.
void Scene::restore_copy(Object& copy, const Object& original) {
    // The copy's subtree must still have the original's shape, as the children are walked by
    // index. Name, tag and collider are not written again, so they too must be as they were when
    // the copy was made.
    copy.destroyed_ = false;
    ++copy.generation_;
    copy.active_ = original.active_;
    copy.local_position = original.local_position;
    copy.local_rotation = original.local_rotation;
    copy.local_scale = original.local_scale;
    // The mesh and material are mostly those the copy holds: only the colour is set again.
    if (copy.renderer && original.renderer && copy.renderer->mesh == original.renderer->mesh &&
        copy.renderer->material == original.renderer->material)
        copy.renderer->color_override = original.renderer->color_override;
    else
        copy.renderer = original.renderer;
    for (std::size_t i = 0; i < original.children_.size(); ++i)
        restore_copy(*copy.children_[i], *original.children_[i]);
}

void Scene::remake_copies(const Object& original, Object& parent, std::size_t count) {
    auto record = std::find_if(remakes_.begin(), remakes_.end(),
                               [&parent](const RemakeRecord& r) { return r.parent == &parent; });
    if (record == remakes_.end()) {
        // Records whose parent is gone are dropped when a new parent comes in, which keeps the
        // list from growing with every parent that ever had copies.
        std::erase_if(remakes_, [](const RemakeRecord& r) { return !r.parent; });
        remakes_.push_back({&parent, nullptr, 0});
        record = std::prev(remakes_.end());
    }
    const bool is_plain = plain(original);
    // True when the original still equals the snapshot taken for the last making. Only then may
    // copies be restored rather than filled anew.
    const bool as_then =
        is_plain && record->original_then && same_state(*record->original_then, original);
    // Copies carry the number of the making that made them. If the last call was making 1, this
    // call restores only copies stamped 1 and stamps its own 2. Copies left over from 1 no longer
    // match in the call after that, so they get a full copy.
    const std::uint32_t then = record->making;
    const std::uint32_t making = ++makings_;
    for (std::size_t i = 0; i < count; ++i) {
        Object* copy = nullptr;
        // Checked for each copy, since set-aside children of mixed age can lie in one list. A
        // child that fails is still taken by reuse_or_clone, so the next round sees the one after
        // it.
        if (as_then && !parent.set_aside_.empty() && parent.set_aside_.back()->made_in_ == then &&
            parent.set_aside_.back()->children_.size() == original.children_.size()) {
            std::shared_ptr<Object> kept = std::move(parent.set_aside_.back());
            parent.set_aside_.pop_back();
            restore_copy(*kept, original);
            kept->parent_ = &parent;
            copy = kept.get();
            parent.children_.push_back(std::move(kept));
            hierarchy_changed();
        } else {
            copy = &reuse_or_clone(original, parent);
        }
        // Has to follow the copying, because copy_into resets the stamp to zero.
        copy->made_in_ = making;
    }
    // The original as these copies were made of it, for the next making to compare with.
    if (!is_plain) {
        // Without this, a snapshot from before the original gained other components could match
        // again later, though the copies made in between were not made from it.
        record->original_then.reset();
    } else if (!as_then) {
        // The snapshot belongs to the record alone and never enters the hierarchy. While the
        // original is unchanged the old snapshot is still right and is not copied again.
        if (!record->original_then) record->original_then = make_object({});
        CloneMap unused;
        copy_into(*record->original_then, original, unused);
    }
    record->making = making;
}

void Scene::free_set_aside(Object& parent) {
    for (auto& c : parent.set_aside_) destroyed_.push_back(std::move(c));
    parent.set_aside_.clear();
}

void Scene::flush_destroyed() {
    // Passes hold raw pointers to objects and behaviours, so this must not run while one of them
    // is under way. frame calls it last.
    destroyed_.clear();
    retired_behaviours_.clear();
}

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

std::vector<Object*> Scene::all_objects(bool active_only) const {
    // Only the active list is cached. The stored mark starts at the largest value, so the first
    // call never takes the empty cache for a valid one.
    if (active_only && active_objects_at_ == hierarchy_changes_) return active_objects_;
    std::vector<Object*> out;
    for (auto& r : roots_) {
        if (active_only && !r->active_) continue;
        out.push_back(r.get());
        r->collect(out, active_only);
    }
    if (active_only) {
        active_objects_ = out;
        active_objects_at_ = hierarchy_changes_;
    }
    return out;
}

Object* Scene::find(std::string_view name) const {
    for (auto& r : roots_) {
        // An inactive root hides its whole subtree, whatever the flags of the objects below it.
        if (!r->active_) continue;
        if (r->name_ == name) return r.get();
        if (Object* o = r->find_descendant(name, true)) return o;
    }
    return nullptr;
}

Object* Scene::find_any(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->name_ == name) return r.get();
        if (Object* o = r->find_descendant(name, false)) return o;
    }
    return nullptr;
}

Object* Scene::find_with_tag(std::string_view tag) const {
    for (Object* o : all_objects(true))
        if (o->tag_ == tag) return o;
    return nullptr;
}

std::vector<Object*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    for (Object* o : all_objects(true))
        if (o->tag_ == tag) out.push_back(o);
    return out;
}

bool Scene::kept_across_reload(const Object& object) const {
    // A weak pointer to a freed object locks to null, which equals no object's address, so stale
    // entries do no harm.
    return std::any_of(kept_.begin(), kept_.end(),
                       [&](const std::weak_ptr<Object>& w) { return w.lock().get() == &object; });
}

void Scene::unload() {
    // Walks a copy of the list, since destroy takes entries out of the real one. Only roots are
    // asked, so a kept object below a root that is not kept goes with it.
    for (Object* r : roots())
        if (!kept_across_reload(*r)) destroy(*r);
}

// [SECTION] Frame loop

void Scene::run_pending_starts() {
    if (!began_) return;
    // Nothing can have become startable since a pass that saw no change; one made while this
    // pass runs (a start that builds objects) brings the next pass back.
    if (starts_checked_at_ == hierarchy_changes_) return;
    // Noted before the pass rather than after it, so that a change made by a start hook leaves the
    // counter ahead of the mark.
    starts_checked_at_ = hierarchy_changes_;
    for (Object* o : all_objects(true))
        for (auto& b : o->behaviours_) {
            // Asked again for each behaviour, because an earlier start hook in this pass may have
            // destroyed or switched off the object.
            if (b->started_ || !o->alive() || !o->active_in_hierarchy()) continue;
            b->started_ = true;
            // A start changes no hierarchy, so this second counter is what makes
            // started_behaviours build its list anew.
            ++starts_made_;
            b->start();
        }
}

std::vector<Behaviour*> Scene::started_behaviours() const {
    // A snapshot, so behaviours may create and destroy objects while the pass runs.
    const std::pair<std::uint64_t, std::uint64_t> now{hierarchy_changes_, starts_made_};
    if (started_at_ == now) return started_;
    std::vector<Behaviour*> out;
    for (Object* o : all_objects(true))
        for (auto& b : o->behaviours_)
            if (b->started_) out.push_back(b.get());
    started_ = out;
    started_at_ = now;
    return out;
}

void Scene::begin() {
    began_ = true;
    // Canvases are laid out first, so start hooks that read positions find them already fitted to
    // the screen.
    layout_canvases();
    run_pending_starts();
}

void Scene::frame(float dt) {
    ++frame_count_;
    delta_time_ = dt;
    time_ += dt;
    input_ = input_queue_.next_frame();
    layout_canvases();
    run_pending_starts();

    int steps = 0;
    // Time left over carries into the next frame: with steps of 0.02, a first frame of 0.05 runs
    // two steps and leaves 0.01.
    while (fixed_time_ + fixed_dt_ <= time_ + time_epsilon) {
        if (steps == max_fixed_steps_per_frame) {
            // Gives up the backlog. A first frame of 1 second with steps of 0.02 runs 8 of them,
            // covering 0.16, and the other 0.84 seconds are never simulated.
            fixed_time_ = time_;
            break;
        }
        fixed_time_ += fixed_dt_;
        ++steps;
        ++fixed_steps_;
        // The list is a snapshot, so each owner is checked again just before its call: an earlier
        // behaviour may have destroyed it or switched it off.
        for (Behaviour* b : started_behaviours())
            if (b->owner_->alive() && b->owner_->active_in_hierarchy()) b->fixed_update(fixed_dt_);
    }

    // Objects built during the fixed steps start here and so get their first update in this same
    // frame.
    run_pending_starts();
    for (Behaviour* b : started_behaviours())
        if (b->owner_->alive() && b->owner_->active_in_hierarchy()) b->update();

    routines_.run(time_);
    advance_fades(dt);
    // Laid out a second time because the updates and routines above may have changed the canvases,
    // and drawing follows this frame.
    layout_canvases();
    flush_destroyed();
}

void Scene::advance_fades(float dt) {
    // Goes over active objects only, so the fade of a hidden widget stands still until it is shown
    // again.
    for (Object* o : all_objects(true))
        if (o->widget) o->widget->advance_fade(dt);
}

void Scene::layout_canvases() {
    for (auto& r : roots_) {
        if (!r->canvas) continue;
        Canvas& c = *r->canvas;
        const Vec2 ref = c.reference;
        // The smaller ratio fits the whole reference area on the screen. A 300 by 200 screen with
        // a 100 by 200 reference gives a scale of 1 and a left margin of 100.
        const float s = std::min(screen_.x / ref.x, screen_.y / ref.y);
        // A taller screen gives its extra height to the canvas rather than to empty margins.
        const float room = s > 0 ? screen_.y / s - ref.y : 0;
        // In canvas units. A 100 by 240 screen with a 100 by 200 reference has scale 1 and room
        // 40. If the growth limit allows all of it, extra is 40 and below is 20, the root sits at
        // y 20, tops at 20 and middles at 0. Standing on the bottom, the root is at 0, tops at 40
        // and middles at 20.
        c.extra = std::clamp(room, 0.0f, ref.y * most_canvas_growth);
        c.below = c.stands_on_bottom ? 0 : c.extra * 0.5f;
        r->local_scale = {s, s, 1};
        r->local_position = {(screen_.x - ref.x * s) * 0.5f,
                             (screen_.y - (ref.y + c.extra) * s) * 0.5f + c.below * s, 0};
        r->local_rotation = {};
        for (const Handle& m : c.tops)
            if (m) m->local_position.y = c.extra - c.below;
        for (const Handle& m : c.middles)
            if (m) m->local_position.y = c.extra * 0.5f - c.below;
    }
}

// [SECTION] Timed routines

void Scene::start_routine(Object& owner, Routine routine) {
    routines_.start(owner, std::move(routine), time_);
}

void RoutineRunner::start(Object& owner, Routine routine, double now) {
    if (routine.done()) return;
    // The first stretch runs at once, inside the call. The value returned is the wait in seconds,
    // and a routine that ends before its first wait is never stored.
    double w = routine.resume();
    if (routine.done()) return;
    entries_.push_back({Handle(&owner), std::move(routine), now + w});
}

void RoutineRunner::run(double now) {
    // Routines may start others while they run; those wait for the next frame.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A routine whose owner is gone is not resumed again; the erase at the end drops it.
        if (!entries_[i].owner || entries_[i].routine.done()) continue;
        if (now + time_epsilon < entries_[i].wake_at) continue;
        // Held in a local while it runs, because a routine it starts is appended to entries_,
        // which can move the entries in memory. For the same reason the entry is looked up again
        // by index afterwards.
        Routine r = std::move(entries_[i].routine);
        double w = r.resume();
        // Counted from now and not from the time it was due: a wait of 0.1 due at 0.10 but resumed
        // at 0.12 comes up next at 0.22. Even a wait of zero runs only once per frame.
        entries_[i].wake_at = now + w;
        entries_[i].routine = std::move(r);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.owner || e.routine.done(); });
}

// [SECTION] Services

PrefStore& Scene::prefs() {
    // Made on first use, so a store set beforehand means the default path is never asked for.
    if (!prefs_) prefs_ = std::make_shared<PrefStore>(PrefStore::default_path());
    return *prefs_;
}

FileExporter& Scene::file_exporter() {
    if (!file_exporter_) file_exporter_ = std::make_shared<RecordingExporter>();
    return *file_exporter_;
}

ProblemShelf& Scene::problem_shelf() {
    if (!problem_shelf_) problem_shelf_ = std::make_shared<MemoryShelf>();
    return *problem_shelf_;
}

UrlOpener& Scene::url_opener() {
    if (!url_opener_) url_opener_ = std::make_shared<RecordingUrlOpener>();
    return *url_opener_;
}

// [SECTION] Cameras and ray casts

Object* Scene::active_camera() const {
    Object* best = nullptr;
    // At equal depth the first in hierarchy order wins, as a later camera has to be strictly
    // higher.
    for (Object* o : all_objects(true))
        if (o->camera && (!best || o->camera->depth > best->camera->depth)) best = o;
    return best;
}

std::optional<RayHit> Scene::raycast(Vec3 origin, Vec3 direction, float length) const {
    Vec3 d = normalized(direction);
    std::optional<RayHit> best;
    for (Object* o : all_objects(true)) {
        if (!o->collider) continue;
        Mat4 to_local = inverse(o->world_matrix());
        Vec3 lo = to_local.transform_point(origin);
        // The local direction is not normalized, so t measures world distance in both spaces. Take
        // a unit box at the origin scaled by 2 and a ray from z -5 along +z: locally it starts at
        // -2.5 with direction 0.5, and t = (-0.5 + 2.5) / 0.5 = 4, the distance to the face at z
        // -1.
        Vec3 ld = to_local.transform_vector(d);
        Vec3 half = o->collider->size * 0.5f;
        Vec3 c = o->collider->center;
        // The stretch of ray still inside every slab so far. Starting at 0 ignores what lies
        // behind the origin and gives a ray that begins inside the box a distance of 0.
        float t0 = 0, t1 = length;
        const float lo_v[3] = {lo.x - c.x, lo.y - c.y, lo.z - c.z};
        const float ld_v[3] = {ld.x, ld.y, ld.z};
        const float h_v[3] = {half.x, half.y, half.z};
        bool hit = true;
        for (int axis = 0; axis < 3 && hit; ++axis) {
            // Parallel to this pair of faces, the ray is either between them all along or never.
            // Dividing by so small a direction would give no usable bounds.
            if (std::abs(ld_v[axis]) < 1e-12f) {
                hit = std::abs(lo_v[axis]) <= h_v[axis];
                continue;
            }
            float a = (-h_v[axis] - lo_v[axis]) / ld_v[axis];
            float b = (h_v[axis] - lo_v[axis]) / ld_v[axis];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            // An empty stretch means the ray leaves one slab before it enters another, so it
            // misses the box.
            hit = t0 <= t1;
        }
        if (hit && (!best || t0 < best->distance)) best = RayHit{o, t0, origin + d * t0};
    }
    return best;
}

std::string object_address(const Scene& scene, const Object& object) {
    int k = 0;
    // Counts the namesakes that come before the object: of three active objects called "Slice",
    // the first is "Slice" and the third "Slice#2". Creating, destroying or switching off an
    // earlier one changes the address.
    for (const Object* o : scene.all_objects(true)) {
        if (o == &object) break;
        if (o->name() == object.name()) ++k;
    }
    return k == 0 ? object.name() : object.name() + "#" + std::to_string(k);
}

} // namespace tv
