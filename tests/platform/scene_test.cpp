// The engine semantics the app leans on: cloning, destruction during walks, lookups,
// transforms, behaviours and their order, timed routines, the fixed step and ray casts.
#include "../support/object_text.h"
#include "platform/pointer.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tv {
namespace {

constexpr float frame_dt = 1.0f / 60.0f;

// Compares each component with an absolute tolerance. Angles on either side of the wrap, such as 0
// and 359.9999, count as far apart.
void expect_near(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Records the order of its callbacks, and points at another object to check remapping.
struct Recorder : BehaviourOf<Recorder> {
    // Must be set before the first callback, since the callbacks use it unchecked. A clone copies
    // the pointer and so logs to the same vector.
    std::vector<std::string>* calls = nullptr;
    std::string label;
    Handle target;
    void start() override { calls->push_back(label + ".start"); }
    void update() override { calls->push_back(label + ".update"); }
    void fixed_update(float) override { calls->push_back(label + ".fixed"); }
    // Swaps a handle to an object in the cloned subtree for one to its copy. Without this the
    // copied behaviour would still point at the original piece.
    void remap(const CloneMap& map) override { target = map.map(target); }
};

TEST(SceneObjects, CloneIsADeepIndependentCopy) {
    Scene scene;
    Object& parent = scene.create("parent");
    Object& tmpl = scene.create("template");
    Object& piece = scene.create("piece", &tmpl);
    piece.renderer = Renderer{builtin_cube(), std::make_shared<RenderMaterial>(), std::nullopt};
    piece.local_scale = {2, 3, 4};
    std::vector<std::string> calls;
    auto& rec = tmpl.add<Recorder>();
    rec.calls = &calls;
    rec.target = &piece;

    Object& copy = scene.clone(tmpl, &parent, {1, 2, 3}, Quat::from_euler({0, 90, 0}));
    EXPECT_EQ(copy.name(), "template(Clone)");
    EXPECT_EQ(copy.parent(), &parent);
    expect_near(copy.position(), {1, 2, 3});
    ASSERT_EQ(copy.child_count(), 1u);
    Object* copied_piece = copy.child(0);
    EXPECT_EQ(copied_piece->name(), "piece");
    EXPECT_NE(copied_piece, &piece);

    // Changing the copy leaves the original alone.
    copied_piece->local_scale = {9, 9, 9};
    copied_piece->renderer->set_color({1, 0, 0, 1});
    EXPECT_EQ(piece.local_scale, (Vec3{2, 3, 4}));
    // The material is held by a shared_ptr, which a copy can share, so a colour set on one object
    // must not reach another through it.
    EXPECT_FALSE(piece.renderer->color_override.has_value());

    // The behaviour was copied and its handle into the subtree now points at the copy.
    auto* copied_rec = copy.get<Recorder>();
    ASSERT_NE(copied_rec, nullptr);
    EXPECT_NE(copied_rec, &rec);
    EXPECT_EQ(copied_rec->target.get(), copied_piece);
    EXPECT_EQ(rec.target.get(), &piece);
}

TEST(SceneObjects, DestroyDuringAWalkIsSafeAndImmediate) {
    Scene scene;
    Object& parent = scene.create("parent");
    for (int i = 0; i < 5; ++i) scene.create("child" + std::to_string(i), &parent);
    Handle third = parent.child(2);

    int visited = 0;
    // Destroying the current child must not upset the walk, and five visits show that none is
    // skipped. The object is still read after destroy, so its storage has to outlast that call.
    for (Object* c : parent.children()) {
        ++visited;
        scene.destroy(*c);
        EXPECT_FALSE(c->alive());
    }
    EXPECT_EQ(visited, 5);
    EXPECT_EQ(parent.child_count(), 0u);
    // The handle turns false at the destroy, before the flush, and must still be false after it
    // instead of dangling.
    EXPECT_FALSE(third);
    EXPECT_EQ(scene.find("child3"), nullptr);
    scene.flush_destroyed();
    EXPECT_FALSE(third);
}

TEST(SceneObjects, LookupsSkipInactiveObjects) {
    Scene scene;
    Object& a = scene.create("a");
    Object& hidden = scene.create("hidden", &a);
    // This object is active itself but sits under a parent that is switched off below, and that is
    // enough to hide it from find and the tag lookups.
    scene.create("target", &hidden).set_tag("T");
    Object& visible = scene.create("target", &a);
    visible.set_tag("T");
    hidden.set_active(false);

    EXPECT_EQ(scene.find("target"), &visible);
    EXPECT_EQ(scene.find("hidden"), nullptr);
    EXPECT_NE(scene.find_any("hidden"), nullptr);
    EXPECT_EQ(scene.find_with_tag("T"), &visible);
    EXPECT_EQ(scene.find_all_with_tag("T").size(), 1u);
    // With true, only the visible target counts. With false, the hidden object, its child and the
    // visible target make three.
    EXPECT_EQ(a.descendants(true).size(), 1u);
    EXPECT_EQ(a.descendants(false).size(), 3u);
}

TEST(SceneObjects, SiblingOrderAndReload) {
    Scene scene;
    Object& p = scene.create("p");
    Object& x = scene.create("x", &p);
    Object& y = scene.create("y", &p);
    // The order goes from x, y to y, x and then back to x, y.
    y.set_as_first_sibling();
    EXPECT_EQ(p.child(0), &y);
    y.set_as_last_sibling();
    EXPECT_EQ(p.child(1), &y);
    EXPECT_EQ(x.sibling_index(), 0);

    Object& kept = scene.create("kept");
    scene.keep_across_reload(kept);
    // Unloading destroys p but spares the marked root, which is then the one root left.
    scene.unload();
    EXPECT_TRUE(kept.alive());
    EXPECT_FALSE(p.alive());
    EXPECT_EQ(scene.roots().size(), 1u);
}

// [SECTION] Copies set aside and made again

// A template of two pieces, one with a hidden part, and a behaviour pointing into it.
struct TemplateScene {
    Scene scene;
    std::vector<std::string> calls;
    Object& parent = scene.create("parent");
    Object& tmpl = scene.create("template");

    TemplateScene() {
        tmpl.set_tag("T");
        Object& piece = scene.create("piece", &tmpl);
        piece.renderer = Renderer{builtin_cube(), std::make_shared<RenderMaterial>(), std::nullopt};
        piece.local_scale = {2, 3, 4};
        scene.create("hidden", &piece).set_active(false);
        scene.create("other", &tmpl);
        auto& rec = tmpl.add<Recorder>();
        rec.calls = &calls;
        rec.label = "t";
        rec.target = &piece;
        scene.begin();
    }
};

TEST(SetAsideCopies, AreGoneToEveryHandleAndComeBackAsNewCopies) {
    TemplateScene t;
    Scene& scene = t.scene;
    Object& first = scene.clone(t.tmpl, &t.parent);
    scene.frame(0.01f);
    // What a run does to its slices, and a little more.
    first.set_name("renamed");
    first.local_position = {1, 2, 3};
    first.set_local_euler_angles({0, 0, 30});
    first.child(0)->renderer->set_color({1, 0, 0, 1});
    first.child(0)->local_scale = {4.5f, 1.2f, 1.2f};
    first.child(0)->child(0)->set_active(true);
    first.child(1)->set_tag("changed");
    first.add<Recorder>().calls = &t.calls;
    const Handle old_copy = &first, old_piece = first.child(0);
    const std::weak_ptr<Object> memory = first.weak_from_this();

    scene.set_aside_children(t.parent);
    EXPECT_EQ(t.parent.child_count(), 0u);
    EXPECT_FALSE(old_copy);
    EXPECT_FALSE(old_piece);
    EXPECT_EQ(scene.find("renamed"), nullptr);
    EXPECT_EQ(scene.find("hidden"), nullptr);
    scene.flush_destroyed();
    ASSERT_FALSE(memory.expired()) << "kept aside, not freed";

    t.calls.clear();
    Object& again = scene.reuse_or_clone(t.tmpl, t.parent);
    EXPECT_EQ(&again, memory.lock().get());
    // The memory is the old copy's, the object is new: the old handles stay empty.
    EXPECT_FALSE(old_copy);
    EXPECT_FALSE(old_piece);
    EXPECT_EQ(Handle(&again).get(), &again);
    EXPECT_EQ(Handle(again.child(0)).get(), again.child(0));

    Object& fresh = scene.clone(t.tmpl, &t.parent);
    EXPECT_EQ(testing::object_text(again), testing::object_text(fresh));
    EXPECT_EQ(again.get<Recorder>()->target.get(), again.child(0));
    EXPECT_EQ(t.parent.child(0), &again);
    EXPECT_EQ(scene.find_with_tag("changed"), nullptr);
    // Its behaviour starts again before its first frame, as a new copy's does.
    scene.frame(0.001f);
    EXPECT_EQ(t.calls,
              (std::vector<std::string>{"t.start", "t.start", "t.update", "t.update", "t.update"}));
}

TEST(SetAsideCopies, OnlyTheDifferenceIsMadeOrFreed) {
    TemplateScene t;
    Scene& scene = t.scene;
    auto memory_of_children = [&] {
        std::vector<std::weak_ptr<Object>> out;
        for (Object* c : t.parent.children()) out.push_back(c->weak_from_this());
        return out;
    };
    for (int i = 0; i < 3; ++i) scene.clone(t.tmpl, &t.parent);
    const std::vector<std::weak_ptr<Object>> three = memory_of_children();

    // More copies: the three come back first, in their order, then two new ones.
    scene.set_aside_children(t.parent);
    for (int i = 0; i < 5; ++i) scene.reuse_or_clone(t.tmpl, t.parent);
    ASSERT_EQ(t.parent.child_count(), 5u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(t.parent.child(i), three[i].lock().get());
    const std::vector<std::weak_ptr<Object>> five = memory_of_children();

    // Fewer copies: two come back, the other three are freed with the frame's destroyed objects.
    scene.set_aside_children(t.parent);
    for (int i = 0; i < 2; ++i) scene.reuse_or_clone(t.tmpl, t.parent);
    scene.free_set_aside(t.parent);
    scene.flush_destroyed();
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(five[i].expired(), i >= 2) << i;

    // A template of another shape: the copy set aside is made over to it, child for child.
    Object& other = scene.create("other template");
    scene.create("only piece", &other).collider = Collider{};
    scene.set_aside_children(t.parent);
    Object& remade = scene.reuse_or_clone(other, t.parent);
    EXPECT_EQ(&remade, five[0].lock().get());
    EXPECT_EQ(testing::object_text(remade), testing::object_text(scene.clone(other, nullptr)));
    scene.free_set_aside(t.parent);
    scene.flush_destroyed();
    EXPECT_TRUE(five[1].expired());
}

// A sample of plain pieces, remade as a run remakes its slices: whatever the last copies went
// through in their place, turn, size, activity and colour, and whatever changed in the sample
// since, each copy made again is what a new copy of the sample is now, in the same memory, and
// a new object to every handle.
TEST(SetAsideCopies, RemadeCopiesAreNewCopiesOfTheSampleAsItIsNow) {
    Scene scene;
    Object& parent = scene.create("slices");
    Object& sample = scene.create("sample");
    sample.set_active(false);
    const auto material = std::make_shared<RenderMaterial>();
    for (const char* name : {"flange", "web"}) {
        Object& piece = scene.create(name, &sample);
        piece.renderer = Renderer{builtin_cube(), material, std::nullopt};
        piece.local_scale = {0.01f, 0.2f, 0.1f};
    }
    sample.child(1)->collider = Collider{};
    auto text_of_children = [&] {
        std::string out;
        for (Object* c : parent.children()) out += testing::object_text(*c);
        return out;
    };
    auto fresh_copies = [&](std::size_t n) {
        Object& elsewhere = scene.create("elsewhere");
        for (std::size_t i = 0; i < n; ++i) scene.clone(sample, &elsewhere);
        std::string out;
        for (Object* c : elsewhere.children()) out += testing::object_text(*c);
        scene.destroy(elsewhere);
        return out;
    };
    // What a run and the slider's selection do to slices.
    auto live_a_run = [&] {
        int i = 0;
        for (Object* slice : parent.children()) {
            slice->set_active(true);
            slice->local_position = {0.1f * static_cast<float>(++i), -0.01f, 0};
            slice->set_local_euler_angles({0, 1, 2});
            slice->local_scale = {4.5f, 1.2f, 1.2f};
            for (Object* piece : slice->children()) piece->renderer->set_color({1, 0, 0.5f, 1});
        }
    };
    auto remake = [&](std::size_t n) {
        scene.set_aside_children(parent);
        scene.remake_copies(sample, parent, n);
        scene.free_set_aside(parent);
        scene.flush_destroyed();
    };

    scene.remake_copies(sample, parent, 3);
    EXPECT_EQ(text_of_children(), fresh_copies(3));
    live_a_run();
    const Handle old_slice = parent.child(0), old_piece = parent.child(0)->child(1);
    const std::weak_ptr<Object> memory = parent.child(0)->weak_from_this();
    remake(3);
    EXPECT_EQ(parent.child(0), memory.lock().get()) << "made again in the same memory";
    EXPECT_FALSE(old_slice);
    EXPECT_FALSE(old_piece);
    EXPECT_EQ(Handle(parent.child(0)->child(1)).get(), parent.child(0)->child(1));
    EXPECT_EQ(text_of_children(), fresh_copies(3));

    using Change = void (*)(Object & sample);
    const std::pair<const char*, Change> changes[] = {
        {"a piece's size", [](Object& o) { o.child(0)->local_scale.y = 0.3f; }},
        {"a zero's sign", [](Object& o) { o.child(0)->local_position.x = -0.0f; }},
        {"a piece's turn",
         [](Object& o) {
             o.child(1)->set_local_euler_angles({0, 0, 90});
         }},
        {"the material",
         [](Object& o) { o.child(1)->renderer->set_material(std::make_shared<RenderMaterial>()); }},
        {"the mesh", [](Object& o) { o.child(0)->renderer->mesh = builtin_cylinder(); }},
        {"a colour",
         [](Object& o) {
             o.child(0)->renderer->set_color({0, 1, 0, 1});
         }},
        {"a collider", [](Object& o) { o.child(1)->collider->size.x = 2; }},
        {"no collider", [](Object& o) { o.child(1)->collider.reset(); }},
        {"a name", [](Object& o) { o.child(0)->set_name("top flange"); }},
        {"a tag", [](Object& o) { o.set_tag("sample"); }},
        {"a hidden piece", [](Object& o) { o.child(1)->set_active(false); }},
        {"one more piece", [](Object& o) { o.scene().create("lip", o.child(1)); }},
        {"a caption", [](Object& o) { o.child(0)->text_mesh = TextMesh{"1 kN"}; }},
    };
    for (const auto& [what, change] : changes) {
        change(sample);
        live_a_run();
        remake(3);
        EXPECT_EQ(text_of_children(), fresh_copies(3)) << what;
        remake(3);
        EXPECT_EQ(text_of_children(), fresh_copies(3)) << what << ", again";
    }
    // More copies, then fewer: the difference is made or freed.
    remake(5);
    EXPECT_EQ(text_of_children(), fresh_copies(5));
    remake(2);
    EXPECT_EQ(text_of_children(), fresh_copies(2));
}

// A behaviour that remakes the copies under its parent in its first update, as a run remakes
// slices.
struct Remaker : BehaviourOf<Remaker> {
    Handle parent, tmpl;
    bool done = false;
    void update() override {
        if (std::exchange(done, true)) return;
        scene().set_aside_children(*parent);
        scene().reuse_or_clone(*tmpl, *parent);
    }
};

TEST(SetAsideCopies, APassThatRemakesThemCallsNothingOfTheirOldBehaviours) {
    TemplateScene t;
    Scene& scene = t.scene;
    // First in the hierarchy, so that the copy's old behaviour is still ahead in the pass.
    t.parent.set_as_first_sibling();
    Object& remaker = scene.create("remaker");
    remaker.set_as_first_sibling();
    scene.clone(t.tmpl, &t.parent);
    scene.frame(0.001f);
    t.calls.clear();
    auto& r = remaker.add<Remaker>();
    r.parent = &t.parent;
    r.tmpl = &t.tmpl;
    scene.frame(0.001f);
    // The template's update only: the remade copy's behaviour starts next frame.
    EXPECT_EQ(t.calls, (std::vector<std::string>{"t.update"}));
    t.calls.clear();
    scene.frame(0.001f);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"t.start", "t.update", "t.update"}));
}

// [SECTION] Transforms

TEST(Transforms, EulerAnglesRoundTrip) {
    // Different angle triples can describe the same turn, for instance when x lies beyond a
    // quarter turn, as 300 does. The test therefore compares rotations, not the angles themselves.
    const Vec3 cases[] = {{0, 0, 0},  {10, 20, 30},    {0, 359, 1}, {0, 357.5f, 2.5f},
                          {45, 0, 0}, {300, 200, 100}, {0, 90, 0},  {89, 10, 20}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::from_euler(e).euler();
        Quat again = Quat::from_euler(back);
        Quat orig = Quat::from_euler(e);
        // A quaternion and its negation are the same rotation, so the absolute value of the dot
        // product is taken; for unit quaternions 1 means equal.
        float d =
            std::abs(orig.w * again.w + orig.x * again.x + orig.y * again.y + orig.z * again.z);
        EXPECT_NEAR(d, 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
    // A slice's angles (0, -a, b) read back as (0, 360 - a, b).
    Vec3 slice = Quat::from_euler({0, -3.0f, 2.0f}).euler();
    expect_near(slice, {0, 357.0f, 2.0f}, 1e-3f);
}

// The turns are made by the book, every sine taken, to the last bit: a slice turned by the
// quicker way must be the very slice the pictures and dumps always had.
TEST(Transforms, EulerTurnsAreThoseOfTheThreeSinesToTheBit) {
    const auto by_the_book = [](Vec3 d) {
        const auto turn = [](Vec3 n, float degrees) {
            const double half = degrees * (3.14159265358979323846 / 180.0) * 0.5;
            const auto s = static_cast<float>(std::sin(half));
            return Quat{static_cast<float>(std::cos(half)), n.x * s, n.y * s, n.z * s};
        };
        const auto times = [](Quat a, Quat b) {
            return Quat{a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
                        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                        a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
        };
        const Quat q =
            times(times(turn({0, 1, 0}, d.y), turn({1, 0, 0}, d.x)), turn({0, 0, 1}, d.z));
        const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
        return !(n > 0) || !std::isfinite(n) ? Quat{} : Quat{q.w / n, q.x / n, q.y / n, q.z / n};
    };
    const auto bits = [](Quat q) {
        return std::vector<std::uint32_t>{
            std::bit_cast<std::uint32_t>(q.w), std::bit_cast<std::uint32_t>(q.x),
            std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z)};
    };
    const float zero = 0, tiny = 1e-30f, small = 3.7e-6f;
    const Vec3 cases[] = {{0, 0, 0},          {-zero, -zero, -zero}, {0, -zero, 2.5f},
                          {0, -small, small}, {0, tiny, -tiny},      {0, -3, 2},
                          {10, 20, 30},       {0, 180, -180},        {-45, 359.5f, 720},
                          {0, 1e30f, 0},      {0, NAN, 1},           {INFINITY, 0, 0}};
    for (Vec3 d : cases)
        EXPECT_EQ(bits(Quat::from_euler(d)), bits(by_the_book(d)))
            << d.x << " " << d.y << " " << d.z;
}

TEST(Transforms, RotationConventions) {
    expect_near(Quat::from_euler({0, 0, 90}).rotate({1, 0, 0}), {0, 1, 0});
    expect_near(Quat::from_euler({0, 90, 0}).rotate({1, 0, 0}), {0, 0, -1});
    // z first, then x, then y.
    Quat q = Quat::from_euler({90, 90, 0});
    // The right-hand factor acts first, so this turns about x and then about y. The x turn moves
    // the z axis onto the y axis, where the y turn leaves it. In the other order it would end on
    // the x axis, so the check tells the two apart.
    Quat manual = Quat::from_euler({0, 90, 0}) * Quat::from_euler({90, 0, 0});
    expect_near(q.rotate({0, 0, 1}), manual.rotate({0, 0, 1}));
}

TEST(Transforms, ReparentingKeepsTheWorldPose) {
    Scene scene;
    Object& a = scene.create("a");
    a.local_position = {10, 0, 0};
    a.local_rotation = Quat::from_euler({0, 0, 90});
    a.local_scale = {2, 2, 2};
    Object& b = scene.create("b");
    b.local_position = {-5, 3, 1};
    b.local_rotation = Quat::from_euler({0, 45, 0});
    Object& c = scene.create("c", &a);
    // In the world this is a's position plus the offset scaled by 2 and turned by 90 degrees about
    // z: (10, 0, 0) + (0, 2, 0) = (10, 2, 0).
    c.local_position = {1, 0, 0};
    Vec3 before = c.position();
    Vec3 euler_before = c.euler_angles();

    // Reparenting has to recompute the local position, rotation and scale against the new parent
    // for the world pose to stay put.
    c.set_parent(&b);
    expect_near(c.position(), before);
    expect_near(c.euler_angles(), euler_before, 1e-3f);
    expect_near(c.lossy_scale(), {2, 2, 2});
    c.set_parent(nullptr);
    expect_near(c.position(), before);
}

TEST(Transforms, TurningInOwnFrame) {
    Scene scene;
    Object& o = scene.create("o");
    o.set_local_euler_angles({0, 90, 0});
    o.rotate({0, 0, 90}); // about the object's own z axis, after its own turn
    // The z turn takes x to y, and the earlier y turn leaves y alone, so the result is (0, 1, 0).
    // Turning about the world z axis instead would give (0, 0, -1).
    expect_near(o.rotation().rotate({1, 0, 0}), Quat::from_euler({0, 90, 0}).rotate({0, 1, 0}));
}

// [SECTION] Behaviours and the clock

TEST(FrameLoop, StartsOnceThenFixedThenUpdateInHierarchyOrder) {
    Scene scene;
    std::vector<std::string> calls;
    for (const char* n : {"first", "second"}) {
        auto& r = scene.create(n).add<Recorder>();
        r.calls = &calls;
        r.label = n;
    }
    scene.begin();
    // A frame of 0.02 s holds exactly one fixed step, so each callback appears once per object.
    // All objects finish one phase before the next phase begins.
    scene.frame(0.02f);
    std::vector<std::string> want = {"first.start",  "second.start", "first.fixed",
                                     "second.fixed", "first.update", "second.update"};
    EXPECT_EQ(calls, want);
}

TEST(FrameLoop, CloneStartsBeforeItsFirstFrameAndInactiveObjectsSleep) {
    Scene scene;
    std::vector<std::string> calls;
    Object& tmpl = scene.create("tmpl");
    // The template is inactive, so its behaviour must stay silent through the first frame, start
    // included.
    tmpl.set_active(false);
    auto& r = tmpl.add<Recorder>();
    r.calls = &calls;
    r.label = "t";
    scene.begin();
    scene.frame(0.01f);
    EXPECT_TRUE(calls.empty());
    Object& copy = scene.clone(tmpl, nullptr);
    // Activated after the scene has begun, so the next frame has to run start on the copy before
    // any other callback.
    copy.set_active(true);
    scene.frame(0.01f);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "t.start");
}

// The frame keeps what it knows of the hierarchy between frames; every kind of change must
// reach the starts and the updates of the very next frame.
TEST(FrameLoop, EveryChangeOfTheHierarchyReachesTheNextFrame) {
    Scene scene;
    std::vector<std::string> calls;
    Object& shown = scene.create("shown");
    Object& hidden = scene.create("hidden");
    hidden.set_active(false);
    auto record = [&](Object& o, const char* label) {
        auto& r = o.add<Recorder>();
        r.calls = &calls;
        r.label = label;
    };
    scene.begin();
    auto next_frame = [&] {
        calls.clear();
        scene.frame(0.001f); // shorter than the fixed step: starts and updates only
        return calls;
    };
    next_frame();
    record(shown, "attached");
    EXPECT_EQ(next_frame(), (std::vector<std::string>{"attached.start", "attached.update"}));
    Object& moved = scene.create("moved", &hidden);
    record(moved, "moved");
    EXPECT_EQ(next_frame(), (std::vector<std::string>{"attached.update"}));
    moved.set_parent(&shown, false);
    EXPECT_EQ(next_frame(),
              (std::vector<std::string>{"moved.start", "attached.update", "moved.update"}));
    record(hidden, "woken");
    hidden.set_active(true);
    EXPECT_EQ(next_frame(), (std::vector<std::string>{"woken.start", "attached.update",
                                                      "moved.update", "woken.update"}));
    hidden.set_as_first_sibling();
    EXPECT_EQ(next_frame(),
              (std::vector<std::string>{"woken.update", "attached.update", "moved.update"}));
    scene.destroy_children(shown);
    shown.set_active(false);
    EXPECT_EQ(next_frame(), (std::vector<std::string>{"woken.update"}));
    scene.destroy(hidden);
    EXPECT_TRUE(next_frame().empty());
}

TEST(FrameLoop, FixedStepsFollowTheClock) {
    struct Case {
        float dt;
        int frames;
        long fixed_steps;
    };
    // The expected counts follow from a step of 0.02 s: 60 frames of 1/60 s make 1 s and 50 steps.
    // A frame of 0.05 s holds two and a half steps, so the remainder must carry over for ten
    // frames to give 25. The single frame of 1 s would need 50 but gets 8, since the catch-up
    // within one frame is limited.
    const Case cases[] = {{1.0f / 60, 60, 50}, {0.02f, 100, 100}, {0.05f, 10, 25}, {1.0f, 1, 8}};
    for (const Case& c : cases) {
        Scene scene;
        scene.begin();
        for (int i = 0; i < c.frames; ++i) scene.frame(c.dt);
        EXPECT_EQ(scene.fixed_step_count(), c.fixed_steps) << "dt " << c.dt;
    }
}

// [SECTION] Timed routines

struct Waiter : BehaviourOf<Waiter> {
    int* steps = nullptr;
    // The coroutine uses the behaviour's members each time it resumes, so it must not be resumed
    // once the behaviour is destroyed. Its steps fall at 0, 0.4 and 0.5 s.
    Routine run() {
        ++*steps;
        co_await wait(0.4);
        ++*steps;
        co_await wait(0.1);
        ++*steps;
    }
};

TEST(Routines, FirstStepAtOnceThenAfterEachWait) {
    Scene scene;
    Object& o = scene.create("o");
    int steps = 0;
    auto& w = o.add<Waiter>();
    w.steps = &steps;
    scene.begin();
    scene.start_routine(o, w.run());
    // The first step has already run when start_routine returns, before any frame.
    EXPECT_EQ(steps, 1);
    for (int i = 0; i < 23; ++i) scene.frame(frame_dt); // 0.383 s
    EXPECT_EQ(steps, 1);
    // 24 frames of 1/60 s make 0.4 s, and the wait must end on that very frame.
    scene.frame(frame_dt); // 0.4 s
    EXPECT_EQ(steps, 2);
    // The second wait of 0.1 s takes six frames: five are too few, and the next one ends it.
    for (int i = 0; i < 5; ++i) scene.frame(frame_dt);
    EXPECT_EQ(steps, 2);
    scene.frame(frame_dt);
    EXPECT_EQ(steps, 3);
    // A routine that has run to its end is no longer counted.
    EXPECT_EQ(scene.running_routines(), 0u);
}

TEST(Routines, DieWithTheirObject) {
    Scene scene;
    Object& o = scene.create("o");
    int steps = 0;
    auto& w = o.add<Waiter>();
    w.steps = &steps;
    scene.begin();
    scene.start_routine(o, w.run());
    scene.destroy(o);
    // 60 frames make 1 s, well past both waits, so a surviving routine would have raised the count
    // to 3.
    for (int i = 0; i < 60; ++i) scene.frame(frame_dt);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(scene.running_routines(), 0u);
}

// [SECTION] Input, controls, ray casts

TEST(InputQueue, AQuickTapIsSeenBeganThenEnded) {
    InputQueue q;
    // Both events arrive before a frame is taken. The release has to be held over to the next
    // snapshot, or the tap would never be seen as begun.
    q.pointer_down(0, {10, 20});
    q.pointer_up(0, {10, 20});
    InputSnapshot s1 = q.next_frame();
    ASSERT_EQ(s1.touch_count(), 1);
    EXPECT_EQ(s1.touches[0].phase, TouchPhase::Began);
    InputSnapshot s2 = q.next_frame();
    ASSERT_EQ(s2.touch_count(), 1);
    EXPECT_EQ(s2.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(q.next_frame().touch_count(), 0);

    q.pointer_down(1, {0, 0});
    // Takes the press in a frame of its own, so that the move shows up as Moved in the next one.
    q.next_frame();
    q.pointer_move(1, {5, 7});
    InputSnapshot moved = q.next_frame();
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(moved.touches[0].delta.x, 5);
    // The pointer is still down but had no new event, so the touch stays listed.
    EXPECT_EQ(q.next_frame().touches[0].phase, TouchPhase::Stationary);
}

TEST(Controls, EventsFireBindingsOnlyForUsersAndOnChange) {
    Scene scene;
    std::vector<std::string> got;
    // Widgets name this handler by its string, and each event is logged as text, index and flag.
    scene.bindings().add("record", [&](const ControlEvent& e) {
        got.push_back(e.text() + "|" + std::to_string(e.index()) + "|" + std::to_string(e.flag()));
    });
    Object& field = scene.create("field");
    field.widget = Widget{};
    field.widget->kind = WidgetKind::InputField;
    Object& label = scene.create("Text_field", &field);
    label.widget = Widget{};
    label.widget->kind = WidgetKind::Label;
    // Text set on the field is shown by this separate label object, which is why text_of is asked
    // about the label below.
    field.widget->text_label = &label;
    field.widget->bindings.push_back({"record", {}, {}});

    ui::set_text(field, "12"); // code: nothing fires
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(ui::text_of(label), "12");
    ui::set_focus(field, true);
    ASSERT_TRUE(ui::submit_text(field, "3,5"));
    // The text arrives just as typed, comma included, and one submission fires the binding once.
    EXPECT_EQ(got, std::vector<std::string>{"3,5|0|0"});
    EXPECT_FALSE(field.widget->focused);
    // Starting from the label, the lookup finds the input field that encloses it.
    EXPECT_EQ(ui::control_of(label, WidgetKind::InputField), &field);

    Object& t = scene.create("toggle");
    t.widget = Widget{};
    t.widget->kind = WidgetKind::Toggle;
    t.widget->bindings.push_back({"record", {}, {}});
    // The toggle starts off, so this call fires nothing. The next one adds the second entry, after
    // the one from the text field.
    ui::toggle(t, false); // unchanged
    ui::toggle(t, true);
    EXPECT_EQ(got.size(), 2u);
    t.set_active(false);
    // An inactive control refuses the change and returns false.
    EXPECT_FALSE(ui::toggle(t, false));
}

TEST(RayCasts, HitTheNearestColliderWithinTheLength) {
    Scene scene;
    Object& near_box = scene.create("near");
    near_box.collider = Collider{};
    near_box.local_position = {0, 2, 0};
    Object& far_box = scene.create("far");
    far_box.collider = Collider{};
    far_box.local_position = {0, 5, 0};
    far_box.local_scale = {4, 4, 4};

    auto hit = scene.raycast({0, 0, 0}, {0, 1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &near_box);
    // The box is centred at 2 and reaches half a unit down, so the ray meets it at 1.5. That also
    // puts it out of reach of the next ray, whose length is 1.
    EXPECT_NEAR(hit->distance, 1.5f, 1e-5f);
    EXPECT_FALSE(scene.raycast({0, 0, 0}, {0, 1, 0}, 1.0f));
    EXPECT_FALSE(scene.raycast({0, 0, 0}, {1, 0, 0}, 10));
    near_box.set_active(false);
    // With the near box inactive, the ray passes on to the far one, whose scale of 4 brings its
    // lower face down to 3.
    EXPECT_EQ(scene.raycast({0, 0, 0}, {0, 1, 0}, 10)->object, &far_box);
}

// A canvas shows only within its own box: on a screen taller than the canvas grows, a button
// parked just above it is neither placed nor hit in the margin, and is hit where it reaches into
// the box.
TEST(Pointer, NothingOfACanvasShowsOrIsHitInTheMargins) {
    Scene scene;
    // The canvas grown to twice its height, 540 x 1920, with 105 px of margin above and below.
    scene.set_screen_size({540, 1920 + 210});
    Object& root = scene.create("canvas");
    root.canvas = Canvas{};
    auto button = [&](const char* name, float y) -> Object& {
        Object& b = scene.create(name, &root);
        b.local_position = {540, y, 0};
        b.widget = Widget{};
        b.widget->kind = WidgetKind::Button;
        b.widget->size = {400, 144};
        return b;
    };
    // Standing in the middle, the canvas's top edge is half its growth above the reference.
    Object& parked = button("parked", 2880 + 200);    // wholly above the canvas
    Object& reaching = button("reaching", 2880 + 40); // its lower 32 px inside
    scene.frame(frame_dt);

    const auto placed = ui::place_widgets(scene);
    auto is_placed = [&](const Object& o) {
        for (const ui::PlacedWidget& p : placed)
            if (p.object == &o) return true;
        return false;
    };
    EXPECT_FALSE(is_placed(parked));
    EXPECT_TRUE(is_placed(reaching));
    EXPECT_EQ(ui::control_at(scene, {270, 2015}), &reaching); // inside the box
    EXPECT_EQ(ui::control_at(scene, {270, 2035}), nullptr);   // in the margin above it
    EXPECT_EQ(ui::control_at(scene, {270, 2110}), nullptr);
}

} // namespace
} // namespace tv
