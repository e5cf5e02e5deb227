// The scene contract: the objects, names and bindings the code relies on exist in the built
// app scene, and the templates have the parts and poses the drawing code assumes.
#include "scene/app_scene.h"

#include "model/load_list.h"
#include "model/main_script.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "render/tube_behaviours.h"
#include "shell/help_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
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

    void SetUp() override {
        build_app_scene(scene);
        Object* script = scene.find("Script(empty)");
        ASSERT_NE(script, nullptr);
        ms = script->get<MainScript>();
        ASSERT_NE(ms, nullptr);
    }
};

// [SECTION] Handles

struct NamedHandle {
    const char* name;
    Handle MainScript::*field;
};

TEST_F(AppSceneTest, EveryHandleOfTheAnalysisRenderAndResultsIsSet) {
    const NamedHandle handles[] = {
        {"containersubmenuBS", &MainScript::containersubmenuBS},
        {"containersubmenuBS_originalstore", &MainScript::containersubmenuBS_originalstore},
        {"BSsubmenuendofbeam", &MainScript::BSsubmenuendofbeam},
        {"BSsubmenumidbeam", &MainScript::BSsubmenumidbeam},
        {"BSsubmenuuniform", &MainScript::BSsubmenuuniform},
        {"inertiafield", &MainScript::inertiafield},
        {"emodfield", &MainScript::emodfield},
        {"Cameraiso", &MainScript::Cameraiso},
        {"Cameraort", &MainScript::Cameraort},
        {"Camerauser", &MainScript::Camerauser},
        {"camerauserparentT", &MainScript::camerauserparentT},
        {"center", &MainScript::center},
        {"arparent", &MainScript::arparent},
        {"volumetext", &MainScript::volumetext},
        {"masstext", &MainScript::masstext},
        {"currentsample", &MainScript::currentsample},
        {"parentundeformedbeam", &MainScript::parentundeformedbeam},
        {"rendereroverall", &MainScript::rendereroverall},
        {"arbreedter", &MainScript::arbreedter},
        {"arbreedtel", &MainScript::arbreedtel},
        {"arbreedtem", &MainScript::arbreedtem},
        {"arhoogter", &MainScript::arhoogter},
        {"arhoogtel", &MainScript::arhoogtel},
        {"arhoogtem", &MainScript::arhoogtem},
        {"arbreedteparent", &MainScript::arbreedteparent},
        {"arhoogteparent", &MainScript::arhoogteparent},
        {"weight", &MainScript::weight},
        {"arrowweight", &MainScript::arrowweight},
        {"uniformweight", &MainScript::uniformweight},
        {"parentweights", &MainScript::parentweights},
        {"resultsslider", &MainScript::resultsslider},
        {"parentsim", &MainScript::parentsim},
        {"selectedslice", &MainScript::selectedslice},
        {"emptyselectedslice", &MainScript::emptyselectedslice},
        {"locationtext", &MainScript::locationtext},
        {"deflectionytext", &MainScript::deflectionytext},
        {"rotationytext", &MainScript::rotationytext},
        {"deflectionztext", &MainScript::deflectionztext},
        {"rotationztext", &MainScript::rotationztext},
        {"exa_toggle", &MainScript::exa_toggle},
        {"exaggeratedtoggle", &MainScript::exaggeratedtoggle},
        {"sigmayield", &MainScript::sigmayield},
        {"gradientimage", &MainScript::gradientimage},
        {"helpscriptobject", &MainScript::helpscriptobject},
        {"OGObjectsParent", &MainScript::OGObjectsParent},
        {"antwoordenddeflection", &MainScript::antwoordenddeflection},
        {"antwoordendrotation", &MainScript::antwoordendrotation},
        {"imageloadingcircle", &MainScript::imageloadingcircle},
        {"fillloadingcircle", &MainScript::fillloadingcircle},
    };
    for (const NamedHandle& h : handles) EXPECT_TRUE(ms->*h.field) << h.name << " is not set";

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
}

TEST_F(AppSceneTest, EveryBoundOperationIsRegistered) {
    scene.begin();
    std::set<std::string> missing;
    for (Object* o : scene.all_objects())
        if (o->widget)
            for (const Binding& b : o->widget->bindings)
                if (!scene.bindings().contains(b.operation)) missing.insert(b.operation);
    std::string list;
    for (const std::string& name : missing) list += " " + name;
    EXPECT_TRUE(missing.empty()) << "bound in the scene but not registered:" << list;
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
        EXPECT_EQ(unit->widget->options, (std::vector<std::string>{"N", "KN", "Kg", "g"}));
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
                      (std::vector<std::string>{"m", "dm", "cm", "mm"}));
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

TEST_F(AppSceneTest, StackedTemplatesDoNotOverlap) {
    struct Box {
        float lo, hi;
        std::string name;
    };
    std::vector<Box> boxes;
    for (const SubmenuRow& r : submenu_rows) {
        Object& m = *(ms->*r.field);
        const float y = m.local_position.y, half = m.widget->size.y * 0.5f;
        boxes.push_back({y - half, y + half, r.name});
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.lo < b.lo; });
    for (std::size_t i = 1; i < boxes.size(); ++i)
        EXPECT_LE(boxes[i - 1].hi, boxes[i].lo)
            << boxes[i - 1].name << " overlaps " << boxes[i].name;
    // And the list area holds them.
    const float half = ms->containersubmenuBS->widget->size.y * 0.5f;
    EXPECT_GE(boxes.front().lo, -half);
    EXPECT_LE(boxes.back().hi, half);
}

} // namespace
} // namespace tv
