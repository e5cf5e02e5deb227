#include "scene/beam_content.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "render/tube_behaviours.h"
#include "scene/build_helpers.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tv {

namespace {

using build::part;

// Sizes of the start problem, so that every sample looks right before its first shaping:
// one slice of a 0.4 m beam in 100 slices, a 5 cm section with 5 mm walls, a 10 cm radius.
constexpr float slice = 0.004f, b0 = 0.05f, h0 = 0.05f, t0 = 0.005f, r0 = 0.1f;

// The tube sample's mesh: unit diameter (the shaping scales it by 2R), 2 high so that the
// shaping's L / N x 0.5 along its axis gives one slice.
constexpr float tube_outer_radius = 0.5f, tube_height = 2, tube_wall = 0.05f;
constexpr int tube_sides = 24;

// Adds one flat face (a triangle or a convex quad) whose triangles face along `normal`.
void add_face(Mesh& m, std::vector<Vec3> corners, Vec3 normal) {
    if (dot(cross(corners[1] - corners[0], corners[2] - corners[0]), normal) < 0)
        std::reverse(corners.begin(), corners.end());
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (Vec3 c : corners) {
        m.positions.push_back(c);
        m.normals.push_back(normal);
        m.uv.push_back({c.x, c.z});
    }
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        for (std::uint32_t k : {0u, i, i + 1}) m.indices.push_back(base + k);
}

// The head of the force arrow: a wedge pointing along +z with its tip edge at z = 0, as deep
// along y (0 to 0.15) as the shaft, so a uniform load's stretched arrow becomes a long blade.
std::shared_ptr<Mesh> arrow_head_mesh() {
    auto m = std::make_shared<Mesh>();
    constexpr float w = 0.2f, back = -0.35f, depth = 0.15f;
    const Vec3 tip0{0, 0, 0}, tip1{0, depth, 0};
    const Vec3 l0{-w, 0, back}, l1{-w, depth, back}, r0{w, 0, back}, r1{w, depth, back};
    add_face(*m, {tip0, l0, r0}, {0, -1, 0});
    add_face(*m, {tip1, r1, l1}, {0, 1, 0});
    add_face(*m, {l0, l1, r1, r0}, {0, 0, -1});
    add_face(*m, {tip0, tip1, l1, l0}, normalized(Vec3{-0.35f, 0, 0.2f}));
    add_face(*m, {tip0, r0, r1, tip1}, normalized(Vec3{0.35f, 0, 0.2f}));
    m->recalculate_bounds();
    return m;
}

// A 3D caption. Captions of the symbols are sized for the start problem (symbol unit 5 cm):
// about 2 cm high in the world.
Object& caption(Scene& s, Object& parent, const char* name, Vec3 position, Vec3 euler, Vec3 scale) {
    Object& c = s.create(name, &parent);
    c.text_mesh = TextMesh{};
    c.text_mesh->character_size = 2.5f;
    c.local_position = position;
    c.set_local_euler_angles(euler);
    c.local_scale = scale;
    return c;
}

Object& sample(Scene& s, Object& holder, const char* name) { return s.create(name, &holder); }

// Box pieces of the plated shapes, placed for the start sizes (the shaping moves them).
Object& box(Scene& s, Object& parent, const char* name, const MainScript& ms, Vec3 position,
            Vec3 scale) {
    return part(s, &parent, name, builtin_cube(), ms.metalmat, position, scale);
}

void build_samples(Scene& s, Object& holder, MainScript& ms) {
    const float off_y = (h0 - t0) * 0.5f, off_z = (b0 - t0) * 0.5f;
    const Vec3 plate{slice, t0, b0}, wall{slice, h0, t0};

    ms.squaresample = &sample(s, holder, "squaresample");
    ms.squarechild = &box(s, *ms.squaresample, "squarechild", ms, {}, {slice, h0, b0});

    ms.ushapesample = &sample(s, holder, "ushapesample");
    ms.ushape1 = &box(s, *ms.ushapesample, "ushape1", ms, {0, -off_y, 0}, plate);
    ms.ushape2 = &box(s, *ms.ushapesample, "ushape2", ms, {0, 0, -off_z}, wall);
    ms.ushape3 = &box(s, *ms.ushapesample, "ushape3", ms, {0, 0, off_z}, wall);

    ms.hshapesample = &sample(s, holder, "hshapesample");
    ms.hshape1 = &box(s, *ms.hshapesample, "hshape1", ms, {}, plate);
    ms.hshape2 = &box(s, *ms.hshapesample, "hshape2", ms, {0, 0, -off_z}, wall);
    ms.hshape3 = &box(s, *ms.hshapesample, "hshape3", ms, {0, 0, off_z}, wall);

    ms.ishapesample = &sample(s, holder, "ishapesample");
    ms.ishape1 = &box(s, *ms.ishapesample, "ishape1", ms, {0, -off_y, 0}, plate);
    ms.ishape2 = &box(s, *ms.ishapesample, "ishape2", ms, {}, wall);
    ms.ishape3 = &box(s, *ms.ishapesample, "ishape3", ms, {0, off_y, 0}, plate);

    ms.shshapesample = &sample(s, holder, "shshapesample");
    ms.shshape1 = &box(s, *ms.shshapesample, "shshape1", ms, {0, -off_y, 0}, plate);
    ms.shshape2 = &box(s, *ms.shshapesample, "shshape2", ms, {0, 0, -off_z}, wall);
    ms.shshape3 = &box(s, *ms.shshapesample, "shshape3", ms, {0, 0, off_z}, wall);
    ms.shshape4 = &box(s, *ms.shshapesample, "shshape4", ms, {0, off_y, 0}, plate);

    // Round pieces: axis (local y) along +x, see the header.
    const Vec3 round_scale{r0 + r0, slice * 0.5f, r0 + r0};
    const Vec3 axis_along_x{0, 0, -90};
    ms.rshapesample = &sample(s, holder, "rshapesample");
    Object& rod = part(s, ms.rshapesample.get(), "rshapechild", builtin_cylinder(), ms.metalmat, {},
                       round_scale);
    rod.set_local_euler_angles(axis_along_x);
    ms.rshapechild = &rod;

    ms.rhshapesample = &sample(s, holder, "rhshapesample");
    // The tube's copies share this mesh, so rebuilding it here reshapes every copy.
    Object& tube = part(s, ms.rhshapesample.get(), "Sample tube OG", std::make_shared<Mesh>(),
                        ms.metalmat, {}, round_scale);
    tube.set_local_euler_angles(axis_along_x);
    Tubetest& maker = tube.add<Tubetest>();
    maker.outerradius = tube_outer_radius;
    maker.height = tube_height;
    maker.nbSides = tube_sides;
    maker.thickness = tube_wall;
    maker.maketube();
    ms.rhshapechild = &tube;
}

// [SECTION] Force-symbol templates

void build_weight(Scene& s, Object& holder, MainScript& ms,
                  const std::shared_ptr<RenderMaterial>& body,
                  const std::shared_ptr<RenderMaterial>& trim) {
    Object& w = s.create("weight", &holder);
    part(s, &w, "Weight block", builtin_cube(), body, {0, 0.5f, 0}, {1, 1, 1});
    part(s, &w, "Weight handle", builtin_cube(), trim, {0, 1.04f, 0}, {0.34f, 0.08f, 0.34f});
    // On the block's front face, towards the cameras on the -z side.
    caption(s, w, "Weight caption", {0, 0.5f, -0.56f}, {}, {0.16f, 0.16f, 0.16f});
    ms.weight = &w;
}

void build_arrow(Scene& s, Object& holder, MainScript& ms,
                 const std::shared_ptr<RenderMaterial>& body,
                 const std::shared_ptr<RenderMaterial>& trim) {
    Object& a = s.create("arrowweight", &holder);
    part(s, &a, "Arrow shaft", builtin_cube(), body, {0, 0.075f, -0.675f}, {0.12f, 0.15f, 0.65f});
    part(s, &a, "Arrow head", arrow_head_mesh(), trim, {}, {1, 1, 1});
    // Behind the tail, facing +x and reading upright for a leftward arrow; its thickness axis
    // is the arrow's y, so a uniform load's stretch along the beam does not distort it.
    caption(s, a, "Arrow caption", {-0.166f, 0.15f, -1.05f}, {90, 90, 0}, {0.16f, 0.16f, 0.16f});
    ms.arrowweight = &a;
}

void build_uniform_block(Scene& s, Object& holder, MainScript& ms,
                         const std::shared_ptr<RenderMaterial>& body) {
    Object& u = s.create("uniformweight", &holder);
    part(s, &u, "Uniform block", builtin_cube(), body, {}, {1, 1, 1});
    // The set-up rescales x to 0.008 / L; y and z give the same 0.008 for the start problem
    // (block scale (0.4, 0.025, 0.05)).
    caption(s, u, "Uniform caption", {0, 0, -0.56f}, {}, {0.02f, 0.32f, 0.16f});
    ms.uniformweight = &u;
}

// [SECTION] Dimension arrows

// One arrow of a marker. The sprite sits on a child: the layout scales a head by (b + h) / 40
// and the bar by a quarter of its dimension, i.e. it expects pictures 4 units across. The
// child is offset 3 units up so the marker clears the section's edge.
Object& dimension_arrow(Scene& s, Object& marker, const char* name, SpriteShape shape,
                        Vec3 position, Vec3 euler, Vec3 scale) {
    Object& arrow = s.create(name, &marker);
    arrow.local_position = position;
    arrow.set_local_euler_angles(euler);
    arrow.local_scale = scale;
    Object& picture = s.create(std::string(name) + " sprite", &arrow);
    picture.sprite = Sprite{};
    picture.sprite->shape = shape;
    picture.sprite->color = {0.95f, 0.52f, 0.12f, 1};
    const bool head = shape == SpriteShape::Arrowhead;
    // A head's tip (the picture's +x edge) sits on the arrow's origin.
    picture.local_position = {head ? -2.0f : 0.0f, 3, 0};
    picture.local_scale = {4, head ? 4.0f : 1.2f, 1};
    // The arrowhead picture points along its own +y; a quarter turn lays it along +x.
    if (head) picture.set_local_euler_angles({0, 0, -90});
    return arrow;
}

struct Marker {
    Object* parent;
    Object *right, *left, *middle;
};

// A marker of a dimension `across` on a section `along` high, laid out for the start section
// (the set-up lays it out anew for every section).
Marker dimension_marker(Scene& s, Object& arparent, const char* parent_name, const char* r,
                        const char* l, const char* m, float across, float along) {
    Object& p = s.create(parent_name, &arparent);
    const float sa = (across + along) * 0.5f, k = sa / 20;
    Marker mk{&p, nullptr, nullptr, nullptr};
    mk.right = &dimension_arrow(s, p, r, SpriteShape::Arrowhead, {0, along * 0.5f, across * 0.5f},
                                {0, -90, 0}, {k, k, k});
    mk.left = &dimension_arrow(s, p, l, SpriteShape::Arrowhead, {0, along * 0.5f, -across * 0.5f},
                               {0, 90, 0}, {k, k, k});
    // The bar keeps this turn for good: its x runs across the marker, its face towards +x.
    mk.middle = &dimension_arrow(s, p, m, SpriteShape::Quad, {0, along * 0.5f, 0}, {0, -90, 0},
                                 {across * 0.25f, k, k});
    return mk;
}

// A block of the clamp's wall, shaded darker towards its foot.
Object& wall_part(Scene& s, Object* parent, const char* name, Vec3 position, Vec3 scale) {
    auto concrete = build::material("clampmat", Shading::Lit, {1, 1, 1, 1});
    Object& wall =
        part(s, parent, name, std::make_shared<Mesh>(*builtin_cube()), concrete, position, scale);
    Shadertest& shade = wall.add<Shadertest>();
    shade.colorTop = {0.88f, 0.89f, 0.91f, 1};
    shade.colorBottom = {0.62f, 0.64f, 0.67f, 1};
    return wall;
}

} // namespace

void build_templates(Scene& s, MainScript& ms) {
    Object& holder = s.create("OGObjectsParent");
    ms.OGObjectsParent = &holder;
    build_samples(s, holder, ms);

    auto body = build::material("symbolmat", Shading::Lit, {0.55f, 0.60f, 0.70f, 1});
    auto trim = build::material("symboltrim", Shading::Lit, {0.22f, 0.24f, 0.28f, 1});
    Object& templates = s.create("Templates", &holder);
    templates.set_active(false);
    build_weight(s, templates, ms, body, trim);
    build_arrow(s, templates, ms, body, trim);
    build_uniform_block(s, templates, ms, body);

    // The selection falls back to this when a render replaces the slices; parked with the
    // templates, so recolouring or rescaling it shows nothing.
    Object& placeholder =
        part(s, &holder, "emptyselectedslice", builtin_cube(), ms.metalmat, {}, {slice, h0, b0});
    ms.emptyselectedslice = &placeholder;
    ms.selectedslice = &placeholder;
    ms.rendselectedslices = {Handle(&placeholder)};
}

void build_beam_parents(Scene& s, MainScript& ms) {
    ms.parentundeformedbeam = &s.create("parentundeformedbeam");
    ms.parentsim = &s.create("parentsim");
    ms.parentweights = &s.create("parentweights");

    // Holds the look of the current material; never drawn itself.
    Object& look = part(s, nullptr, "rendereroverall", builtin_cube(), ms.metalmat, {}, {1, 1, 1});
    look.set_active(false);
    ms.rendereroverall = &look;

    // The clamp the beam is built into, just behind x = 0, shaded darker towards its foot.
    Object& clamp = wall_part(s, nullptr, "Clamp wall", {-0.011f, 0, 0}, {0.02f, 0.3f, 0.3f});
    // The free camera's rays see the clamp block.
    clamp.collider = Collider{};
}

void build_dimension_arrows(Scene& s, MainScript& ms) {
    // Seen only through the orthographic camera (x = 998, looking along -x), so the markers
    // stand well in front of the beam: they project onto the section without ever being
    // hidden by it.
    Object& arparent = s.create("arparent");
    arparent.local_position = {990, 0, 0};
    ms.arparent = &arparent;
    // The front view sees the section on the wall it is clamped to, across the whole view
    // whatever the section's size: a wide face between the clamp block and the beam's start,
    // shown with the arrows only.
    // Drawn unlit in a colour the look step picks against the material, so that every
    // section reads on it; a see-through one also gets a backing of the other colour behind it
    // (the look step fills "Front_view_backing" with a flat copy of the section).
    Object& wall =
        wall_part(s, &arparent, "Front_view_wall", {-990.0005f, 0, 0}, {0.0002f, 1000, 1000});
    wall.renderer->set_material(build::material("frontwallmat", Shading::Unlit, {1, 1, 1, 1}));
    s.create("Front_view_backing", &arparent);

    // Width marker: across z, on top of the section.
    Marker w = dimension_marker(s, arparent, "arbreedteparent", "arbreedter", "arbreedtel",
                                "arbreedtem", b0, h0);
    ms.arbreedteparent = w.parent;
    ms.arbreedter = w.right;
    ms.arbreedtel = w.left;
    ms.arbreedtem = w.middle;

    // Height marker: the same layout with b and h exchanged, turned a quarter about x so that
    // its "across" runs down y and its "up" points to +z, beside the section.
    Marker h = dimension_marker(s, arparent, "arhoogteparent", "arhoogter", "arhoogtel",
                                "arhoogtem", h0, b0);
    h.parent->set_local_euler_angles({90, 0, 0});
    ms.arhoogteparent = h.parent;
    ms.arhoogter = h.right;
    ms.arhoogtel = h.left;
    ms.arhoogtem = h.middle;

    arparent.set_active(false);
}

} // namespace tv
