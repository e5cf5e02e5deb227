// The scene contract: the objects, names and bindings the code relies on exist in the built
// app scene, and the templates have the parts and poses the drawing code assumes.
#include "scene/app_scene.h"

#include "model/controller_fields.h"
#include "model/load_kinds.h"
#include "model/load_list.h"
#include "model/main_script.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "render/tube_behaviours.h"
#include "scene/layout_behaviours.h"
#include "scene/material_screen.h"
#include "scene/wizard_screens.h"
#include "screens/material_catalogue.h"
#include "shell/collision_camera.h"
#include "shell/help_panel.h"
#include "shell/help_texts.h"
#include "shell/press_highlight.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv {
namespace {

void expect_near(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct Extent {
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    void add(Vec3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
};

// Where a mesh's vertices end up under `m`.
Extent mesh_extent(const Mesh& mesh, const Mat4& m) {
    Extent e;
    for (Vec3 p : mesh.positions) e.add(m.transform_point(p));
    return e;
}

// A unit sprite quad (local x-y, centred) under `m`.
Extent quad_extent(const Mat4& m) {
    Extent e;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f}) e.add(m.transform_point({x, y, 0}));
    return e;
}

struct AppSceneTest : ::testing::Test {
    Scene scene;
    MainScript* ms = nullptr;
    std::filesystem::path prefs_file =
        std::filesystem::temp_directory_path() /
        ("trelvane-scene-contract-" + std::to_string(::getpid()) + ".prefs");

    void SetUp() override {
        // Never the user's own preferences.
        scene.set_prefs(std::make_shared<PrefStore>(prefs_file));
        build_app_scene(scene);
        Object* script = scene.find("Script(empty)");
        ASSERT_NE(script, nullptr);
        ms = script->get<MainScript>();
        ASSERT_NE(ms, nullptr);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove(prefs_file, ec);
    }

    /// The controls bound to `operation`, anywhere in the scene.
    std::vector<Object*> bound(std::string_view operation) const {
        std::vector<Object*> out;
        for (Object* o : scene.all_objects())
            if (o->widget)
                for (const Binding& b : o->widget->bindings)
                    if (b.operation == operation) {
                        out.push_back(o);
                        break;
                    }
        return out;
    }
};

// [SECTION] Handles

// Every handle the controller's code dereferences and the scene provides: the field table's
// bound rows, the ones the start-up check asks for.
TEST_F(AppSceneTest, EveryHandleTheCodeUsesIsSet) {
    for (const std::string& name : unbound_handles(*ms)) ADD_FAILURE() << name << " is not set";

    for (auto* mat : {&ms->metalmat, &ms->woodmat, &ms->carbonmat, &ms->transparentplastic,
                      &ms->transparentmat})
        EXPECT_TRUE(*mat);
    EXPECT_EQ(ms->metalmat->shading, Shading::Metal);
    EXPECT_EQ(ms->transparentmat->shading, Shading::Ghost);
    EXPECT_LT(ms->transparentmat->color.a, 0.5f);
    EXPECT_EQ(ms->exa_toggle, ms->exaggeratedtoggle);
    EXPECT_FALSE(ms->rendereroverall->active_self());
    EXPECT_TRUE(ms->rendereroverall->renderer.has_value());
    EXPECT_TRUE(ms->emptyselectedslice->renderer.has_value());
}

// The start-up check names each handle a scene leaves empty, so a scene that forgets one fails
// at once instead of skipping what the handle was for.
TEST_F(AppSceneTest, AHandleLeftEmptyIsNamed) {
    ms->parentsim = nullptr;
    ms->swipescreens[3] = nullptr;
    EXPECT_EQ(unbound_handles(*ms), (std::vector<std::string>{"parentsim", "swipescreens[3]"}));
    try {
        require_bound_handles(*ms);
        ADD_FAILURE() << "a scene with empty handles was let through";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("parentsim, swipescreens[3]"), std::string::npos)
            << e.what();
    }
}

struct KindRow {
    const char* name;
    Handle MainScript::*field;
    WidgetKind kind;
};

// The operations treat these handles as widgets of one kind (texts, images with an alpha or
// a fill, slider values, toggle states, field focus).
TEST_F(AppSceneTest, HandledWidgetsAreOfTheKindTheCodeTreatsThemAs) {
    using M = MainScript;
    using K = WidgetKind;
    const KindRow rows[] = {
        {"inertiafield", &M::inertiafield, K::InputField},
        {"emodfield", &M::emodfield, K::InputField},
        {"breedtefield", &M::breedtefield, K::InputField},
        {"hoogtefield", &M::hoogtefield, K::InputField},
        {"breedtefieldduplicaat", &M::breedtefieldduplicaat, K::InputField},
        {"hoogtefieldduplicaat", &M::hoogtefieldduplicaat, K::InputField},
        {"volumetext", &M::volumetext, K::Label},
        {"masstext", &M::masstext, K::Label},
        {"locationtext", &M::locationtext, K::Label},
        {"deflectionytext", &M::deflectionytext, K::Label},
        {"rotationytext", &M::rotationytext, K::Label},
        {"deflectionztext", &M::deflectionztext, K::Label},
        {"rotationztext", &M::rotationztext, K::Label},
        {"sigmayield", &M::sigmayield, K::Label},
        {"antwoordenddeflection", &M::antwoordenddeflection, K::Label},
        {"antwoordendrotation", &M::antwoordendrotation, K::Label},
        {"resultsslider", &M::resultsslider, K::Slider},
        {"exa_toggle", &M::exa_toggle, K::Toggle},
        {"fillloadingcircle", &M::fillloadingcircle, K::Image},
        {"logo_quorvell", &M::logo_quorvell, K::Image},
        {"arrow", &M::arrow, K::Image},
        {"invisiblequitmainmenubutton", &M::invisiblequitmainmenubutton, K::Button},
    };
    for (const KindRow& r : rows) {
        Object* o = (ms->*r.field).get();
        ASSERT_NE(o, nullptr) << r.name;
        ASSERT_TRUE(o->widget.has_value()) << r.name;
        EXPECT_EQ(o->widget->kind, r.kind) << r.name;
    }
    EXPECT_TRUE(ms->fillloadingcircle->widget->radial_fill);
    EXPECT_TRUE(ms->text_logo_quorvell->widget.has_value()) << "the wordmark fades in";
    EXPECT_EQ(ms->text_logo_quorvell->widget->alpha, 0) << "and starts transparent";
    // Over everything at launch, the help canvas aside.
    auto roots = scene.roots();
    Object* logo_root = ms->whole_logo_quorvell.get();
    while (logo_root->parent()) logo_root = logo_root->parent();
    EXPECT_EQ(roots[roots.size() - 2], logo_root);
}

struct SampleRow {
    Handle MainScript::*sample;
    const char* sample_name;
    std::vector<std::pair<Handle MainScript::*, const char*>> pieces;
};

TEST_F(AppSceneTest, SamplesCarryThePiecesOfTheShapingTable) {
    using M = MainScript;
    const SampleRow rows[] = {
        {&M::squaresample, "squaresample", {{&M::squarechild, "squarechild"}}},
        {&M::ushapesample,
         "ushapesample",
         {{&M::ushape1, "ushape1"}, {&M::ushape2, "ushape2"}, {&M::ushape3, "ushape3"}}},
        {&M::hshapesample,
         "hshapesample",
         {{&M::hshape1, "hshape1"}, {&M::hshape2, "hshape2"}, {&M::hshape3, "hshape3"}}},
        {&M::ishapesample,
         "ishapesample",
         {{&M::ishape1, "ishape1"}, {&M::ishape2, "ishape2"}, {&M::ishape3, "ishape3"}}},
        {&M::shshapesample,
         "shshapesample",
         {{&M::shshape1, "shshape1"},
          {&M::shshape2, "shshape2"},
          {&M::shshape3, "shshape3"},
          {&M::shshape4, "shshape4"}}},
        {&M::rshapesample, "rshapesample", {{&M::rshapechild, "rshapechild"}}},
        {&M::rhshapesample, "rhshapesample", {{&M::rhshapechild, "Sample tube OG"}}},
    };
    for (const SampleRow& r : rows) {
        Object* sample = (ms->*r.sample).get();
        ASSERT_NE(sample, nullptr) << r.sample_name;
        EXPECT_EQ(sample->name(), r.sample_name);
        EXPECT_EQ(sample->parent(), ms->OGObjectsParent.get()) << r.sample_name;
        // A run overwrites a copy's own position and rotation, and the undeformed beam its scale.
        EXPECT_EQ(sample->local_position, (Vec3{})) << r.sample_name;
        EXPECT_EQ(sample->local_scale, (Vec3{1, 1, 1})) << r.sample_name;
        EXPECT_EQ(sample->child_count(), r.pieces.size()) << r.sample_name;
        for (auto& [field, name] : r.pieces) {
            Object* piece = (ms->*field).get();
            ASSERT_NE(piece, nullptr) << name;
            EXPECT_EQ(piece->name(), name);
            EXPECT_EQ(piece->parent(), sample) << name;
            ASSERT_TRUE(piece->renderer.has_value()) << name;
            EXPECT_EQ(piece->renderer->material, ms->metalmat) << name;
            EXPECT_FALSE(piece->collider.has_value()) << name;
        }
    }
    EXPECT_EQ(ms->squarechild->renderer->mesh, builtin_cube());
    EXPECT_EQ(ms->rshapechild->renderer->mesh, builtin_cylinder());
    EXPECT_NE(ms->rhshapechild->renderer->mesh, builtin_cylinder());
    EXPECT_EQ(ms->currentsample, ms->squaresample);
    EXPECT_TRUE(ms->squarecurrent);
}

// [SECTION] Poses the drawing code relies on

TEST_F(AppSceneTest, RoundPiecesAreOneSliceLongAlongTheBeam) {
    const float L = 0.4f, N = 100, R = 0.1f, slice = L / N;
    for (Object* piece : {ms->rshapechild.get(), ms->rhshapechild.get()}) {
        // The shaping of the solid circle and the tube.
        piece->local_scale = {R + R, slice * 0.5f, R + R};
        Extent e = mesh_extent(*piece->renderer->mesh, piece->local_matrix());
        EXPECT_NEAR(e.hi.x - e.lo.x, slice, 1e-6f) << piece->name();
        EXPECT_NEAR(e.hi.y - e.lo.y, R + R, 1e-5f) << piece->name();
        EXPECT_NEAR(e.hi.z - e.lo.z, R + R, 1e-5f) << piece->name();
    }
    // The tube's copy stands at x = 0 and must cover the beam from there, forwards.
    Extent tube = mesh_extent(*ms->rhshapechild->renderer->mesh, ms->rhshapechild->local_matrix());
    EXPECT_NEAR(tube.lo.x, 0, 1e-6f);
    EXPECT_NEAR(tube.hi.x, slice, 1e-6f);
    // The solid circle is centred like the boxes.
    Extent rod = mesh_extent(*ms->rshapechild->renderer->mesh, ms->rshapechild->local_matrix());
    EXPECT_NEAR(rod.lo.x + rod.hi.x, 0, 1e-6f);

    Tubetest* maker = ms->rhshapechild->get<Tubetest>();
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->outerradius, 0.5f);
    EXPECT_EQ(maker->height, 2.0f);
}

TEST_F(AppSceneTest, ForceArrowPointsAlongTheForceAndLiesAlongTheBeam) {
    struct Row {
        const char* orientation;
        Vec3 euler, direction;
    };
    // The symbol table's angles and the direction of the force each stands for.
    const Row rows[] = {
        {"To the right", {0, 0, -90}, {0, 0, 1}},
        {"Upwards", {-90, 0, -90}, {0, 1, 0}},
        {"To the left", {-180, 0, -90}, {0, 0, -1}},
    };
    Object& arrow = *ms->arrowweight;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.orientation);
        Quat q = Quat::from_euler(r.euler);
        expect_near(q.rotate({0, 0, 1}), r.direction);
        // Local y is the arrow's depth, which a uniform load stretches over the beam.
        expect_near(q.rotate({0, 1, 0}), {1, 0, 0});
    }
    // Tip on the origin, the rest behind it; depth 0 to 0.15 so that a stretch of L / 0.15
    // from x = 0 covers the whole beam.
    Extent e;
    int parts = 0;
    for (Object* o : arrow.descendants()) {
        if (!o->renderer) continue;
        ++parts;
        Extent p = mesh_extent(*o->renderer->mesh, o->local_matrix());
        e.add(p.lo);
        e.add(p.hi);
    }
    EXPECT_GE(parts, 1);
    EXPECT_NEAR(e.hi.z, 0, 1e-5f);
    EXPECT_NEAR(e.lo.z, -1, 1e-5f);
    EXPECT_NEAR(e.lo.y, 0, 1e-5f);
    EXPECT_NEAR(e.hi.y, 0.15f, 1e-5f);
}

TEST_F(AppSceneTest, SymbolTemplatesCloneActiveWithCaptionAndColourPart) {
    for (Object* t : {ms->weight.get(), ms->arrowweight.get(), ms->uniformweight.get()}) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->active_in_hierarchy()) << t->name() << " must stay out of sight";
        Object& copy = scene.clone(*t, ms->parentweights.get(), {}, {});
        EXPECT_TRUE(copy.active_in_hierarchy()) << t->name();
        auto all = copy.descendants();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](Object* o) {
            return o->text_mesh.has_value();
        })) << t->name();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](Object* o) {
            return o->renderer.has_value();
        })) << t->name();
    }
}

TEST_F(AppSceneTest, DimensionMarkersLieAboveAndBesideTheSection) {
    // The arrow layout for a section 5 cm wide and 2 cm high (heads pointing outwards).
    const float b = 0.05f, h = 0.02f, sa = (b + h) * 0.5f, k = sa / 20;
    auto place = [&](Handle& o, Vec3 pos, Vec3 scale) {
        o->local_position = pos;
        o->local_scale = scale;
    };
    place(ms->arbreedter, {0, h * 0.5f, b * 0.5f}, {k, k, k});
    place(ms->arbreedtel, {0, h * 0.5f, -b * 0.5f}, {k, k, k});
    place(ms->arbreedtem, {0, h * 0.5f, 0}, {b * 0.25f, k, k});
    place(ms->arhoogter, {0, b * 0.5f, h * 0.5f}, {k, k, k});
    place(ms->arhoogtel, {0, b * 0.5f, -h * 0.5f}, {k, k, k});
    place(ms->arhoogtem, {0, b * 0.5f, 0}, {h * 0.25f, k, k});

    // Seen along the beam's axis, so compare in the section's plane (y, z) relative to arparent.
    const Vec3 origin = ms->arparent->position();
    auto sprite_extent = [&](Handle& arrow) {
        Object* picture = nullptr;
        for (Object* o : arrow->self_and_descendants())
            if (o->sprite) picture = o;
        EXPECT_NE(picture, nullptr) << arrow->name();
        Extent e = quad_extent(picture->world_matrix());
        e.lo -= origin;
        e.hi -= origin;
        return e;
    };
    Extent width_bar = sprite_extent(ms->arbreedtem);
    EXPECT_NEAR(width_bar.lo.z, -b * 0.5f, 1e-5f);
    EXPECT_NEAR(width_bar.hi.z, b * 0.5f, 1e-5f);
    EXPECT_GT(width_bar.lo.y, h * 0.5f);
    Extent height_bar = sprite_extent(ms->arhoogtem);
    EXPECT_NEAR(height_bar.lo.y, -h * 0.5f, 1e-5f);
    EXPECT_NEAR(height_bar.hi.y, h * 0.5f, 1e-5f);
    EXPECT_GT(height_bar.lo.z, b * 0.5f);
    for (Handle* head : {&ms->arbreedter, &ms->arbreedtel}) {
        Extent e = sprite_extent(*head);
        EXPECT_GT(e.lo.y, h * 0.5f) << (*head)->name();
        EXPECT_LE(std::max(std::abs(e.lo.z), std::abs(e.hi.z)), b * 0.5f + 1e-5f)
            << (*head)->name();
    }
    for (Handle* head : {&ms->arhoogter, &ms->arhoogtel}) {
        Extent e = sprite_extent(*head);
        EXPECT_GT(e.lo.z, b * 0.5f) << (*head)->name();
        EXPECT_LE(std::max(std::abs(e.lo.y), std::abs(e.hi.y)), h * 0.5f + 1e-5f)
            << (*head)->name();
    }
    // The pictures face the orthographic camera, which looks along -x.
    for (Handle* a : {&ms->arbreedtem, &ms->arhoogtem, &ms->arbreedter, &ms->arhoogtel}) {
        Extent e = sprite_extent(*a);
        EXPECT_NEAR(e.hi.x - e.lo.x, 0, 1e-5f) << (*a)->name();
    }
    EXPECT_FALSE(ms->arparent->active_self());
}

TEST_F(AppSceneTest, CamerasFrameTheStartBeam) {
    scene.begin();
    EXPECT_EQ(scene.active_camera(), ms->Cameraiso.get());

    // The middle of the 0.4 m start beam is in front of the iso camera and in the upper half
    // of its picture, above the controls.
    Object& iso = *ms->Cameraiso;
    Vec3 v = iso.rotation().conjugate().rotate(Vec3{0.2f, 0, 0} - iso.position());
    ASSERT_GT(v.z, 0);
    const float half_fov = std::tan(iso.camera->field_of_view * 0.5f * pi_f / 180);
    EXPECT_GT(v.y / v.z, 0.2f * half_fov);
    EXPECT_LT(v.y / v.z, half_fov);
    EXPECT_LT(std::abs(v.x / v.z), half_fov * 9 / 16);

    Object& ort = *ms->Cameraort;
    EXPECT_TRUE(ort.camera->orthographic);
    expect_near(ort.rotation().rotate({0, 0, 1}), {-1, 0, 0});
    EXPECT_NEAR(ort.position().x, 998, 1e-3f);

    EXPECT_EQ(ms->Camerauser->parent(), ms->camerauserparentT.get());
    EXPECT_EQ(ms->camerauserparentT->parent(), ms->center.get());
    EXPECT_FALSE(ms->Camerauser->active_self());
}

TEST_F(AppSceneTest, FreeCameraRaysSeeTheGroundAndTheClampButNotTheResting) {
    auto* nudger = ms->Camerauser->get<Collisioncamera>();
    ASSERT_NE(nudger, nullptr);
    EXPECT_EQ(nudger->center, ms->center);
    // The ground lies well below the beam and the clamp block behind its root.
    auto ground = scene.raycast({0.2f, 0, 0}, {0, -1, 0}, 5);
    ASSERT_TRUE(ground.has_value());
    EXPECT_GT(ground->distance, 0.6f) << "a sagging beam must not reach the ground";
    auto clamp = scene.raycast({0.3f, 0, 0}, {-1, 0, 0}, 1);
    ASSERT_TRUE(clamp.has_value());
    EXPECT_LT(clamp->point.x, 0);
    // Where the free camera waits for the start beam, none of its three rays hits anything,
    // so the pivot does not turn by itself.
    scene.begin();
    const Vec3 at = ms->Camerauser->position();
    for (Vec3 dir : {Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{-1, 0, 0}})
        EXPECT_FALSE(scene.raycast(at, dir, 0.8f).has_value()) << dir.x << "," << dir.y;
}

// [SECTION] Names and bindings after the scene has begun

TEST_F(AppSceneTest, NamesTheCodeLooksUpExist) {
    scene.begin();
    EXPECT_NE(scene.find_any("Dont_destroy_on_load(empty)"), nullptr);
    EXPECT_NE(scene.find("Script(empty)"), nullptr);
    // Found by name among the copies that carry the same name: the sample must come first.
    EXPECT_EQ(scene.find("Sample tube OG"), ms->rhshapechild.get());
    EXPECT_NE(ms->rhshapechild->get<Tubetest>(), nullptr);

    // The help panel's start runs before the controller's, which may raise a message.
    auto roots = scene.roots();
    auto at = [&](const Object* o) {
        return std::find(roots.begin(), roots.end(), o) - roots.begin();
    };
    ASSERT_NE(ms->help(), nullptr);
    EXPECT_LT(at(ms->helpscriptobject.get()), at(scene.find("Script(empty)")));
    EXPECT_EQ(roots.back(), ms->help()->canvashelp.get()) << "the help canvas must draw last";
    EXPECT_NE(ms->help()->canvashelpempty, nullptr);
    EXPECT_NE(ms->help()->helptext, nullptr);

    // The press highlight's graveyard is found by its tag when the buttons start, and lies
    // behind the material buttons.
    Object* graveyard = scene.find_with_tag("Graveyard");
    ASSERT_NE(graveyard, nullptr);
    EXPECT_EQ(graveyard->parent(), ms->parentmaterialbuttons->parent());
    EXPECT_LT(graveyard->sibling_index(), ms->parentmaterialbuttons->sibling_index());
    int highlighted = 0;
    for (Object* b : ms->parentmaterialbuttons->children()) {
        auto* h = b->get<Spawnwhitebackground>();
        ASSERT_NE(h, nullptr) << b->name();
        EXPECT_EQ(h->slidedependentParentgraveyard, graveyard) << b->name();
        EXPECT_TRUE(h->whitebackgroundprefab) << b->name();
        ++highlighted;
    }
    EXPECT_EQ(highlighted, static_cast<int>(material_catalogue().size()));
    // The custom material template: tagged, one text label, its two press operations.
    Object& custom = *ms->button_new_material_prefab;
    EXPECT_EQ(custom.tag(), "Button_new_material(Clone)");
    EXPECT_FALSE(custom.active_in_hierarchy());
    EXPECT_FALSE(custom.is_descendant_of(*ms->parentmaterialbuttons));
    int labels = 0;
    for (Object* o : custom.self_and_descendants())
        if (o->widget && o->widget->kind == WidgetKind::Label) ++labels;
    EXPECT_EQ(labels, 1);
    std::vector<std::string> ops;
    for (const Binding& b : custom.widget->bindings) ops.push_back(b.operation);
    EXPECT_EQ(ops,
              (std::vector<std::string>{"spawnwhitebackgroundbtn", "getnewmaterialproperties"}));
    EXPECT_NE(custom.get<Spawnwhitebackground>(), nullptr);
}

TEST_F(AppSceneTest, EveryBoundOperationIsRegistered) {
    scene.begin();
    std::set<std::string> missing;
    std::vector<std::string> dead;
    for (Object* o : scene.all_objects()) {
        if (!o->widget) continue;
        for (const Binding& b : o->widget->bindings)
            if (!scene.bindings().contains(b.operation)) missing.insert(b.operation);
        if (o->widget->kind == WidgetKind::Button && o->widget->bindings.empty())
            dead.push_back(o->name());
    }
    std::string list;
    for (const std::string& name : missing) list += " " + name;
    EXPECT_TRUE(missing.empty()) << "bound in the scene but not registered:" << list;
    EXPECT_TRUE(dead.empty()) << "a button that does nothing: "
                              << (dead.empty() ? "" : dead.front());
}

// [SECTION] Help buttons, unit drop-downs, the wizard and its indicator

struct HelpPlace {
    const char* operation;
    Handle MainScript::*page; ///< where the text belongs
    const char* material;     ///< for the information texts: the material button it sits on
};

// Every text of the help panel that a help button shows, and the page that button belongs on;
// the other eight texts are warnings the app raises itself.
TEST_F(AppSceneTest, EveryHelpButtonSitsWhereItsTextBelongs) {
    using M = MainScript;
    const HelpPlace places[] = {
        {"materialhelp", nullptr, nullptr},
        {"shapehelp", nullptr, nullptr},
        {"dimensionshelp", nullptr, nullptr},
        {"belastinghelp", &M::canvasbelasting, nullptr},
        {"lengthhelp", nullptr, nullptr},
        {"forcehelp", nullptr, nullptr},
        {"resultshelp", nullptr, nullptr},
        {"differentsimulationshelp", nullptr, nullptr},
        {"freecamerasensitivityhelp", &M::ssmparent, nullptr},
        {"renderqualityhelp", &M::ssmparent, nullptr},
        {"engineeringbuttonhelp", &M::mmparent, nullptr},
        {"easymodebuttonhelp", &M::mmparent, nullptr},
        {"aramidbuttonhelp", nullptr, "aramidbutton"},
        {"polypropylenebuttonhelp", nullptr, "polypropylenebutton"},
        {"abs", nullptr, "ABSbutton"},
        {"pet", nullptr, "PETbutton"},
        {"ps", nullptr, "polystyrenebutton"},
    };
    // Screens of the wizard, by the help text of their header.
    const std::pair<const char*, int> screen_of[] = {
        {"materialhelp", 1}, {"shapehelp", 2},   {"dimensionshelp", 3},           {"lengthhelp", 4},
        {"forcehelp", 5},    {"resultshelp", 6}, {"differentsimulationshelp", 6},
    };
    scene.begin();
    std::set<std::string> covered;
    for (const HelpPlace& p : places) {
        SCOPED_TRACE(p.operation);
        ASSERT_NE(find_help_text(p.operation), nullptr);
        std::vector<Object*> buttons = bound(p.operation);
        ASSERT_FALSE(buttons.empty()) << "no button shows " << p.operation;
        covered.insert(p.operation);
        for (Object* b : buttons) EXPECT_EQ(b->widget->kind, WidgetKind::Button) << b->name();
        const Object* where = p.page ? (ms->*p.page).get() : nullptr;
        for (auto [op, screen] : screen_of)
            if (std::string_view(op) == p.operation)
                where = ms->swipescreens[static_cast<std::size_t>(screen)].get();
        if (p.material) {
            // Next to its material: on the material's own button in the wizard's grid.
            where = nullptr;
            for (Object* m : bound(p.material))
                if (m->is_descendant_of(*ms->parentmaterialbuttons)) where = m;
        }
        ASSERT_NE(where, nullptr);
        EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                                [&](Object* b) { return b->is_descendant_of(*where); }))
            << "not on " << where->name();
    }
    // Every help text is either shown by a button or raised by the app itself.
    std::size_t help_buttons = 0;
    for (const HelpText& t : help_texts())
        if (!bound(t.operation).empty()) ++help_buttons;
    EXPECT_EQ(help_buttons, covered.size()) << "a warning has a button, or a help text has none";
}

TEST_F(AppSceneTest, LengthUnitDropDownsOfferTheUnitTableInItsOrder) {
    struct Row {
        const char* operation;
        int start_index;
        std::size_t at_least; ///< the wizard's and the engineering page's
    };
    const Row rows[] = {
        {"dropdownunitbreedte", 2, 2},   {"dropdownunithoogte", 2, 2},
        {"dropdownunitdikte", 2, 2},     {"dropdownunitouterradius", 2, 2},
        {"dropdownunitdiktetube", 2, 2}, {"dropdownunitlengte", 0, 2},
        {"dropdownunitlocforce", 0, 1},
    };
    const std::vector<std::string> units{"m", "dm", "cm", "mm", "in", "ft"};
    for (const Row& r : rows) {
        std::vector<Object*> dropdowns = bound(r.operation);
        EXPECT_GE(dropdowns.size(), r.at_least) << r.operation;
        for (Object* d : dropdowns) {
            SCOPED_TRACE(d->name());
            ASSERT_EQ(d->widget->kind, WidgetKind::Dropdown);
            EXPECT_EQ(d->widget->options, units);
            EXPECT_EQ(d->widget->index, r.start_index);
            ASSERT_TRUE(d->widget->caption_label);
            EXPECT_EQ(ui::text_of(*d->widget->caption_label),
                      units[static_cast<std::size_t>(r.start_index)]);
        }
    }
    // Each typed length has its field on the wizard and on the engineering page.
    for (const char* op : {"inputbreedte", "inputhoogte", "inputdikte", "inputouterradius",
                           "inputdiktetube", "inputlength"}) {
        std::vector<Object*> fields = bound(op);
        ASSERT_EQ(fields.size(), 2u) << op;
        for (Object* f : fields) {
            EXPECT_EQ(f->widget->kind, WidgetKind::InputField) << op;
            EXPECT_TRUE(f->widget->numeric) << op;
        }
        EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [&](Object* f) {
            return f->is_descendant_of(*ms->canvasberekening);
        })) << op;
    }
}

TEST_F(AppSceneTest, WizardHasItsNineScreensAndAnIndicatorButtonForEach) {
    Object& row = *ms->spinningarrowsparent;
    ASSERT_EQ(row.child_count(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        Object& screen = *ms->swipescreens[i];
        EXPECT_EQ(screen.name(), "swipe0" + std::to_string(i));
        EXPECT_EQ(screen.parent(), ms->canvaseasymode.get());
        EXPECT_FALSE(row.is_descendant_of(screen));

        Object* arrow = row.child(i);
        EXPECT_EQ(arrow->name(), indicator_names[i]);
        EXPECT_EQ(row.find_child(indicator_names[i]), arrow);
        ASSERT_TRUE(arrow->widget.has_value());
        EXPECT_EQ(arrow->widget->kind, WidgetKind::Image) << "the screen flow colours its image";
        int taps = 0;
        for (Object* o : arrow->descendants()) {
            if (!o->widget || o->widget->kind != WidgetKind::Button) continue;
            ASSERT_EQ(o->widget->bindings.size(), 1u);
            EXPECT_EQ(o->widget->bindings[0].operation, "arrowbtn");
            EXPECT_EQ(o->widget->bindings[0].int_arg, static_cast<int>(i));
            ++taps;
        }
        EXPECT_EQ(taps, 1);
    }
    // A tap on an arrow reaches the screen of that arrow (here from screen 0 to screen 2).
    scene.begin();
    for (int i = 0; i < 60; ++i) scene.frame(1.0f / 60);
    ASSERT_TRUE(ui::click(*row.child(2)->find_child("Button_arrow")));
    EXPECT_EQ(ms->currentswipescreen, 2);
    EXPECT_EQ(ms->currentslide, ms->swipescreens[2]);
}

// The markers are UI objects on a canvas, so their world positions follow the canvas scale,
// and they do not sit inside what they move.
TEST_F(AppSceneTest, SlideMarkersLieOnACanvasOutsideWhatTheyMove) {
    using M = MainScript;
    struct Row {
        Handle M::*marker;
        Handle M::*moved;
    };
    const Row rows[] = {
        {&M::spawnlinks, &M::canvaseasymode},
        {&M::spawnrechts, &M::canvaseasymode},
        {&M::targetlocationslide, &M::canvaseasymode},
        {&M::mmpos1T, &M::mmparent},
        {&M::mmpos2T, &M::mmparent},
        {&M::mm2ndpos, &M::mainmenu2},
        {&M::ssmpos1T, &M::ssmparent},
        {&M::ssmpos2T, &M::ssmparent},
        {&M::smpos1T, &M::smparent},
        {&M::smpos2T, &M::smparent},
    };
    for (const Row& r : rows) {
        Object* m = (ms->*r.marker).get();
        Object* root = m;
        while (root->parent()) root = root->parent();
        EXPECT_TRUE(root->canvas.has_value()) << m->name();
        EXPECT_FALSE(m->is_descendant_of(*(ms->*r.moved)) || m == (ms->*r.moved).get())
            << m->name();
    }
    for (Handle* h : {&ms->help()->shpos1T, &ms->help()->shpos2T})
        EXPECT_FALSE((*h)->is_descendant_of(*ms->help()->canvashelpempty));
}

// [SECTION] Force sub-menu templates

struct SubmenuRow {
    Handle MainScript::*field;
    const char* name;
    const char* value_label;
    const char* unit_label;
    bool with_location;
};

const SubmenuRow submenu_rows[] = {
    {&MainScript::BSsubmenuendofbeam, "Sub-menu-force-end-of-beam", "Text_endforce",
     "Label_endforce", false},
    {&MainScript::BSsubmenumidbeam, "Sub-menu-force-middle", "Text_middleforce",
     "Label_middleforce", true},
    {&MainScript::BSsubmenuuniform, "Sub-menu-force-uniform", "Text_uniformforce",
     "Label_uniformforce", false},
};

// The control that shows `label_name` through its text or caption label.
Object* control_showing(Object& submenu, const char* label_name, WidgetKind kind) {
    Object* l = submenu.find_descendant(label_name, false);
    if (!l || !l->widget || l->widget->kind != WidgetKind::Label) return nullptr;
    Object* c = ui::control_of(*l, kind);
    if (!c) return nullptr;
    const Handle& wired =
        kind == WidgetKind::InputField ? c->widget->text_label : c->widget->caption_label;
    return wired == l && l->widget->drawn_by_parent ? c : nullptr;
}

float middle_height(const Object& m) { return m.widget->size.y; }

bool bound_to(const Object& control, const char* operation) {
    const auto& b = control.widget->bindings;
    return std::any_of(b.begin(), b.end(),
                       [&](const Binding& x) { return x.operation == operation; });
}

TEST_F(AppSceneTest, SubmenuTemplatesHaveTheirNamedParts) {
    for (const SubmenuRow& r : submenu_rows) {
        Object* m = (ms->*r.field).get();
        ASSERT_NE(m, nullptr) << r.name;
        EXPECT_EQ(m->name(), r.name);
        EXPECT_EQ(m->parent(), ms->containersubmenuBS.get()) << r.name;

        Object* value = control_showing(*m, r.value_label, WidgetKind::InputField);
        ASSERT_NE(value, nullptr) << r.name;
        EXPECT_EQ(value->widget->text, "") << r.name;
        EXPECT_TRUE(value->widget->numeric) << r.name;

        Object* unit = control_showing(*m, r.unit_label, WidgetKind::Dropdown);
        ASSERT_NE(unit, nullptr) << r.name;
        EXPECT_EQ(unit->widget->options,
                  (std::vector<std::string>{"N", "KN", "Kg", "g", "lbf", "kip", "lb"}));
        // The screen writes the units as SI does; the caption stays what readings and dumps see.
        EXPECT_EQ(unit->widget->option_symbols,
                  (std::vector<std::string>{"N", "kN", "kg", "g", "lbf", "kip", "lb"}));
        EXPECT_TRUE(bound_to(*unit, "dropdownunitforce")) << r.name;

        Object* orientation = control_showing(*m, "Label_orientation", WidgetKind::Dropdown);
        ASSERT_NE(orientation, nullptr) << r.name;
        EXPECT_EQ(
            orientation->widget->options,
            (std::vector<std::string>{"Downwards", "Upwards", "To the right", "To the left"}));

        Object* location = control_showing(*m, "Text_loca", WidgetKind::InputField);
        Object* location_unit = control_showing(*m, "Label_loca", WidgetKind::Dropdown);
        EXPECT_EQ(location != nullptr, r.with_location) << r.name;
        EXPECT_EQ(location_unit != nullptr, r.with_location) << r.name;
        if (location) {
            EXPECT_TRUE(bound_to(*location, "inputlocforce"));
        }
        if (location_unit) {
            EXPECT_EQ(location_unit->widget->options,
                      (std::vector<std::string>{"m", "dm", "cm", "mm", "in", "ft"}));
            EXPECT_TRUE(bound_to(*location_unit, "dropdownunitlocforce"));
        }

        EXPECT_NE(m->find_child("Image_color_indicator"), nullptr) << r.name;
        int removers = 0;
        for (Object* o : m->descendants())
            if (o->widget && o->widget->kind == WidgetKind::Button)
                for (const Binding& b : o->widget->bindings)
                    if (b.operation == "DestroyThisGameObject") {
                        ++removers;
                        EXPECT_EQ(b.object_arg, m) << r.name;
                    }
        EXPECT_EQ(removers, 1) << r.name;
    }
}

// Every kind of the table has a template with the parts it names, an add-force choice that
// adds a clone read as that kind, and its line on the theory screen.
TEST_F(AppSceneTest, EveryLoadKindHasTheTemplateChoiceAndFormulaItsRowNames) {
    for (const LoadKindRow& row : load_kinds) {
        const std::string name(row.name);
        Object* tmpl = ms->containersubmenuBS->find_child(name);
        ASSERT_NE(tmpl, nullptr) << name;
        EXPECT_EQ(load_kind(name + std::string(clone_suffix)), row.kind) << name;
        EXPECT_FALSE(load_kind(name)) << name; // only a clone is in the list
        EXPECT_NE(tmpl->find_descendant("Caption_kind", false), nullptr) << name;
        EXPECT_EQ(tmpl->find_descendant("Caption_kind", false)->widget->text, row.caption);
        for (const LoadField& f : row.fields) {
            Object* field =
                control_showing(*tmpl, std::string(f.text).c_str(), WidgetKind::InputField);
            ASSERT_NE(field, nullptr) << name << " " << f.text;
            EXPECT_EQ(field->name(), f.input);
            if (f.unit_label.empty()) continue;
            Object* unit =
                control_showing(*tmpl, std::string(f.unit_label).c_str(), WidgetKind::Dropdown);
            ASSERT_NE(unit, nullptr) << name << " " << f.unit_label;
            EXPECT_EQ(unit->name(), f.unit_dropdown);
            EXPECT_EQ(unit->widget->options, unit_captions(f.units)) << f.unit_label;
        }
        const std::vector<Object*> choices = bound(row.operation);
        ASSERT_EQ(choices.size(), 1u) << row.operation;
        EXPECT_EQ(choices[0]->name(), row.button);
        EXPECT_EQ(choices[0]->find_child("Title")->widget->text, row.title);
    }
    std::vector<std::string> formulas;
    for (Object* o : scene.all_objects())
        if (o->name().rfind("Formula_", 0) == 0 && o->widget) formulas.push_back(o->widget->text);
    for (const LoadKindRow& row : load_kinds)
        EXPECT_NE(std::find(formulas.begin(), formulas.end(), row.formula), formulas.end())
            << row.name;

    scene.begin();
    for (const LoadKindRow& row : load_kinds) scene.bindings().call(row.operation, {});
    std::vector<LoadKind> added;
    for (Object* m : load_list(*ms->containersubmenuBS)) added.push_back(*load_kind(m->name()));
    EXPECT_EQ(added,
              (std::vector<LoadKind>{LoadKind::EndOfBeam, LoadKind::Middle, LoadKind::Uniform,
                                     LoadKind::Moment, LoadKind::Partial}));
}

TEST_F(AppSceneTest, ClonedSubmenuIsReadAsItsKindAndRemovesItself) {
    scene.begin();
    // Start-up parks the templates in the store, out of the load list.
    for (const SubmenuRow& r : submenu_rows) {
        Object* m = (ms->*r.field).get();
        EXPECT_EQ(m->parent(), ms->containersubmenuBS_originalstore.get()) << r.name;
        EXPECT_FALSE(m->active_self()) << r.name;
    }
    EXPECT_TRUE(load_list(*ms->containersubmenuBS).empty());

    // What adding a middle force does: a clone in the container with the template's placement.
    Object& tmpl = *ms->BSsubmenumidbeam;
    Object& m = scene.clone(tmpl, ms->containersubmenuBS.get());
    m.set_active(true);
    expect_near(m.position(), tmpl.position());
    ASSERT_EQ(load_list(*ms->containersubmenuBS).size(), 1u);
    for (Object* o : m.descendants()) {
        if (!o->widget) continue;
        for (const Binding& b : o->widget->bindings) {
            if (b.operation == "DestroyThisGameObject") {
                EXPECT_EQ(b.object_arg, &m);
            }
        }
    }

    // Typed and chosen through the controls, read back by the load readings.
    Object* value = control_showing(m, "Text_middleforce", WidgetKind::InputField);
    Object* unit = control_showing(m, "Label_middleforce", WidgetKind::Dropdown);
    Object* orientation = control_showing(m, "Label_orientation", WidgetKind::Dropdown);
    Object* location = control_showing(m, "Text_loca", WidgetKind::InputField);
    Object* location_unit = control_showing(m, "Label_loca", WidgetKind::Dropdown);
    ASSERT_TRUE(value && unit && orientation && location && location_unit);
    ui::set_text(*value, "10");
    ui::set_index(*unit, 2);        // Kg
    ui::set_index(*orientation, 1); // Upwards
    ui::set_text(*location, "25");
    ui::set_index(*location_unit, 2); // cm
    ASSERT_TRUE(read_submenu(*ms, snapshot_submenu(m, LoadKind::Middle), Reading::Run));
    EXPECT_FLOAT_EQ(ms->force, 10 * 9.81f);
    EXPECT_EQ(ms->plusofmin1, 1);
    ASSERT_TRUE(ms->yofz.has_value());
    EXPECT_EQ(*ms->yofz, "y");
    EXPECT_FLOAT_EQ(ms->a, 0.25f);
}

TEST_F(AppSceneTest, AddedForcesStackWithoutOverlapping) {
    scene.begin();
    for (const char* op : {"BSmidden", "BSstandaard", "BSuniformforce"})
        scene.bindings().call(op, {});
    scene.frame(1.0f / 60);
    std::vector<Object*> entries = load_list(*ms->containersubmenuBS);
    ASSERT_EQ(entries.size(), 3u);
    // In the order they were added, from the top of the list down, each below the one before.
    float above = ms->containersubmenuBS->position().y + 1e-3f;
    for (Object* m : entries) {
        const float half = m->widget->size.y * 0.5f * m->lossy_scale().y;
        EXPECT_LE(m->position().y + half, above) << m->name();
        above = m->position().y - half;
    }
    // Removing one closes the gap.
    ms->DestroyThisGameObject(entries[1]);
    scene.frame(1.0f / 60);
    EXPECT_NEAR(entries[2]->local_position.y,
                -(middle_height(*entries[0]) + 14 + entries[2]->widget->size.y * 0.5f), 1e-3f);
}

} // namespace
} // namespace tv
