// The scene: every object of the app, the clock and the frame loop, and the services the app
// reaches through it (input, bindings, fields, log, random numbers, preferences, URL opener).
//
// Owns: root objects, cloning and destruction (and making set-aside copies again), lookups,
// the frame order, the routine runner.
// Must not touch: drawing (the desktop layer reads the scene after each frame) or app logic.
//
// Order inside a frame: input snapshot -> pending start hooks -> fixed steps -> pending start
// hooks -> per-frame behaviours -> timed routines whose wait has elapsed -> fades and canvas
// layout -> freeing what was destroyed. Rendering follows, outside the scene.
#pragma once

#include "platform/bindings.h"
#include "platform/fields.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class PrefStore;
class UrlOpener;
class FileExporter;
class ProblemShelf;
class ProblemPassing;

/// Pairs original objects with their copies while a clone is made.
class CloneMap {
  public:
    /// The copy of `original`, or `original` itself when it lies outside the cloned subtree.
    Object* map(Object* original) const;
    Handle map(const Handle& original) const { return map(original.get()); }
    /// Pairs are added in hierarchy order, which is also the order the copy is walked in.
    void add(const Object* original, Object* copy) { pairs_.emplace_back(original, copy); }
    void clear() { pairs_.clear(); }

  private:
    // Templates are small (a slice is a handful of objects): a flat list beats a hash map.
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

struct RayHit {
    Object* object = nullptr;
    float distance = 0;
    Vec3 point;
};

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // [SECTION] Objects
    /// A new, active object at the origin, as the last child of `parent` (or a root).
    Object& create(std::string name, Object* parent = nullptr);
    /// Deep copy of `original` (subtree, components, behaviours) named "<name>(Clone)", as the
    /// last child of `parent`, at a world position and rotation. Start hooks of the copy's
    /// behaviours run before its first frame.
    Object& clone(const Object& original, Object* parent, Vec3 world_position, Quat world_rotation);
    /// Deep copy keeping the original's local placement under the new parent.
    Object& clone(const Object& original, Object* parent);
    /// Takes the object and its subtree out of the hierarchy and every lookup now; frees the
    /// memory after the frame.
    void destroy(Object& object);
    /// Destroys every child of `parent`.
    void destroy_children(Object& parent);
    /// Destroys every child of `parent` as destroy_children does, but keeps their memory aside
    /// for `reuse_or_clone` instead of freeing it: the slices of a run, made again by the next.
    void set_aside_children(Object& parent);
    /// clone(original, &parent), made in a child set aside from `parent` while one is kept, in
    /// the order they were set aside. The result is exactly what a new copy would be, and a new
    /// object to every handle.
    Object& reuse_or_clone(const Object& original, Object& parent);
    /// `count` copies of `original` as the last children of `parent`, each made as
    /// reuse_or_clone makes one, for copies that nothing changes after they are made but their
    /// place, turn, size, activity and renderer colour (the slices of a run). While `original`
    /// stands as it did for the copies set aside (it and its subtree carry no components but
    /// renderers and colliders, and no behaviours), those five alone are made again: the copies
    /// are then exactly what new ones would be, and new objects to every handle.
    void remake_copies(const Object& original, Object& parent, std::size_t count);
    /// Frees what is still set aside from `parent`, with the frame's destroyed objects.
    void free_set_aside(Object& parent);
    std::vector<Object*> roots() const;
    /// The first active object in hierarchy order with this name.
    Object* find(std::string_view name) const;
    /// The first object with this name, active or not.
    Object* find_any(std::string_view name) const;
    /// The first active object with this tag.
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    /// Every object in hierarchy order.
    std::vector<Object*> all_objects(bool active_only = false) const;
    /// Keeps the object alive across `unload`.
    void keep_across_reload(Object& object) { kept_.push_back(object.weak_from_this()); }
    bool kept_across_reload(const Object& object) const;
    /// Destroys every root object that is not kept across a reload.
    void unload();

    // [SECTION] Frame loop
    /// Runs the start hooks of every active behaviour; call once after building the scene.
    void begin();
    /// One whole frame of `dt` seconds.
    void frame(float dt);
    double time() const { return time_; }
    float delta_time() const { return delta_time_; }
    float fixed_delta_time() const { return fixed_dt_; }
    void set_fixed_delta_time(float dt) { fixed_dt_ = dt; }
    long frame_count() const { return frame_count_; }
    long fixed_step_count() const { return fixed_steps_; }
    /// Frees destroyed objects now (the frame loop does it at the end of each frame).
    void flush_destroyed();

    // [SECTION] Timed routines
    void start_routine(Object& owner, Routine routine);
    std::size_t running_routines() const { return routines_.size(); }

    // [SECTION] Input
    InputQueue& input_queue() { return input_queue_; }
    const InputSnapshot& input() const { return input_; }

    // [SECTION] Services
    BindingTable& bindings() { return bindings_; }
    const BindingTable& bindings() const { return bindings_; }
    FieldRegistry& fields() { return fields_; }
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    Random& random() { return random_; }
    PrefStore& prefs();
    void set_prefs(std::shared_ptr<PrefStore> prefs) { prefs_ = std::move(prefs); }
    UrlOpener& url_opener();
    void set_url_opener(std::shared_ptr<UrlOpener> opener) { url_opener_ = std::move(opener); }
    /// Where exported files go; keeps them in memory unless the program sets another.
    FileExporter& file_exporter();
    void set_file_exporter(std::shared_ptr<FileExporter> e) { file_exporter_ = std::move(e); }
    /// Where the problems a person saves by name are kept; in memory unless the program sets
    /// another.
    ProblemShelf& problem_shelf();
    void set_problem_shelf(std::shared_ptr<ProblemShelf> s) { problem_shelf_ = std::move(s); }
    /// Where a problem comes from a picked file and goes out as a link; none unless the program
    /// offers them (set before the scene is built: its controls are made only where it is).
    ProblemPassing* problem_passing() const { return problem_passing_.get(); }
    void set_problem_passing(std::shared_ptr<ProblemPassing> p) { problem_passing_ = std::move(p); }
    /// Takes a picture of the screen as it is drawn next and hands `done` the PNG bytes, or
    /// false and the reason. The window answers after its next frame, headless runs at once.
    /// Unset where the program has no renderer.
    using PictureDone = std::function<void(bool ok, const std::string& png_or_error)>;
    using PictureSource = std::function<void(PictureDone done)>;
    const PictureSource& picture_source() const { return picture_source_; }
    void set_picture_source(PictureSource source) { picture_source_ = std::move(source); }
    /// Extra sections of the headless dump (e.g. the help panel's state), by name.
    void add_dump_section(std::string name, std::function<Json()> section) {
        dump_sections_.emplace_back(std::move(name), std::move(section));
    }
    const std::vector<std::pair<std::string, std::function<Json()>>>& dump_sections() const {
        return dump_sections_;
    }

    // [SECTION] Platform
    Vec2 screen_size() const { return screen_; }
    void set_screen_size(Vec2 pixels) { screen_ = pixels; }
    const std::string& platform_name() const { return platform_; }
    void set_platform_name(std::string name) { platform_ = std::move(name); }
    /// The input field that took the focus last (ui::set_focus), while it keeps it.
    Object* focused_field() const {
        Object* f = focused_field_.get();
        return f && f->widget && f->widget->focused && f->active_in_hierarchy() ? f : nullptr;
    }
    void set_focused_field(Object* field) { focused_field_ = field; }
    /// Whether the platform can end the app; a browser page cannot close itself.
    bool can_end_app() const { return can_end_app_; }
    void set_can_end_app(bool can) { can_end_app_ = can; }
    void quit() { quit_requested_ = true; }
    /// Takes back a quit request (the exerciser sends escape and carries on).
    void clear_quit() { quit_requested_ = false; }
    bool quit_requested() const { return quit_requested_; }

    // [SECTION] Cameras and ray casts
    /// The active camera with the highest depth, or nullptr.
    Object* active_camera() const;
    /// The nearest collider hit by a ray from `origin` along `direction` within `length`.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float length) const;

  private:
    friend class Object;
    std::shared_ptr<Object> make_object(std::string name);
    bool copy_into(Object& copy, const Object& original, CloneMap& map);
    Object& place_copy(std::shared_ptr<Object> copy, const Object& original, Object* parent);
    void retire_behaviours(Object& copy);
    static bool plain(const Object& original);
    static bool same_state(const Object& a, const Object& b);
    void restore_copy(Object& copy, const Object& original);
    void run_pending_starts();
    std::vector<Behaviour*> started_behaviours() const;
    void layout_canvases();
    void advance_fades(float dt);
    std::vector<std::shared_ptr<Object>>& siblings_of(Object* parent);
    // Every change to which objects are active, where they hang or which behaviours they
    // carry counts here; the frame's walks over the whole scene are done again only after one.
    void hierarchy_changed() { ++hierarchy_changes_; }

    std::vector<std::shared_ptr<Object>> roots_;
    std::vector<std::shared_ptr<Object>> destroyed_;
    std::vector<std::unique_ptr<Behaviour>> retired_behaviours_;
    std::shared_ptr<Object> retired_owner_;
    // The pairs of the last clone, kept so that the next one finds the room already made.
    CloneMap clone_map_;
    // Per parent of remade copies: a copy of the original as the last copies were made of it,
    // and that making's number, which those copies carry.
    struct RemakeRecord {
        Handle parent;
        std::shared_ptr<Object> original_then;
        std::uint32_t making = 0;
    };
    std::vector<RemakeRecord> remakes_;
    std::uint32_t makings_ = 0;
    std::vector<std::weak_ptr<Object>> kept_;
    RoutineRunner routines_;
    InputQueue input_queue_;
    InputSnapshot input_;
    BindingTable bindings_;
    FieldRegistry fields_;
    Log log_;
    Random random_;
    std::shared_ptr<PrefStore> prefs_;
    std::shared_ptr<UrlOpener> url_opener_;
    std::shared_ptr<FileExporter> file_exporter_;
    std::shared_ptr<ProblemShelf> problem_shelf_;
    std::shared_ptr<ProblemPassing> problem_passing_;
    PictureSource picture_source_;
    std::vector<std::pair<std::string, std::function<Json()>>> dump_sections_;
    Vec2 screen_{540, 960};
    std::string platform_ = "headless";
    bool can_end_app_ = true;
    bool quit_requested_ = false;
    Handle focused_field_;
    bool began_ = false;
    double time_ = 0;
    double fixed_time_ = 0;
    float delta_time_ = 0;
    float fixed_dt_ = 0.02f;
    long frame_count_ = 0;
    long fixed_steps_ = 0;
    std::uint64_t hierarchy_changes_ = 0;
    std::uint64_t starts_checked_at_ = UINT64_MAX;
    std::uint64_t starts_made_ = 0;
    mutable std::vector<Object*> active_objects_;
    mutable std::uint64_t active_objects_at_ = UINT64_MAX;
    mutable std::vector<Behaviour*> started_;
    mutable std::pair<std::uint64_t, std::uint64_t> started_at_{UINT64_MAX, UINT64_MAX};
};

/// How scripts address `object` among the scene's active objects: its name, or "name#k" when
/// it is the k-th (from 0) of that name in hierarchy order.
std::string object_address(const Scene& scene, const Object& object);

} // namespace tv
