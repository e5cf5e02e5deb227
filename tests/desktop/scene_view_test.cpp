// What the camera sees, without GL: the left-handed picture, the orthographic size, and how
// the scene is sorted into instanced batches and far-to-near see-through steps.
#include "desktop/gl/scene_view.h"

#include "platform/scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tv::desktop {
namespace {

// A 9:16 portrait picture, so its centre is at (270, 480). Projected points are in these pixels,
// with y counted upwards from the bottom edge.
constexpr Vec2 viewport{540, 960};

// Returns the new object so that a test can go on to scale, turn, hide or recolour it. Boxes given
// the same material pointer and mesh start out alike, so whatever splits them into batches is what
// the test changed afterwards.
Object& box(Scene& s, const char* name, Vec3 pos, std::shared_ptr<RenderMaterial> m,
            Object* parent = nullptr, std::shared_ptr<Mesh> mesh = builtin_cube()) {
    Object& o = s.create(name, parent);
    o.renderer = Renderer{std::move(mesh), std::move(m), std::nullopt};
    o.local_position = pos;
    return o;
}

// Each call makes a material of its own. An alpha below 1 is enough to make a Lit material
// see-through, which the far-to-near test uses.
std::shared_ptr<RenderMaterial> material(Shading shading, Color c = {0.5f, 0.5f, 0.5f, 1}) {
    auto m = std::make_shared<RenderMaterial>();
    m->shading = shading;
    m->color = c;
    return m;
}

// Each case places one point and asks on which side of the picture's centre it lands. The margin
// of one pixel keeps rounding from deciding for a point that lies on a centre line; false
// therefore means "on the line or on the other side". In the last case the camera is pitched 90
// degrees down, so world +z becomes the picture's up and the point at z = 0.5 lies above the
// centre.
TEST(SceneView, TheCameraSeesALeftHandedPicture) {
    struct Case {
        const char* what;
        Vec3 camera_position, camera_euler, point;
        bool right_of_centre, above_centre;
    };
    const Case cases[] = {
        {"+x is right for a camera at -z looking +z",
         {0, 0, -5},
         {0, 0, 0},
         {1, 0, 0},
         true,
         false},
        {"+y is up", {0, 0, -5}, {0, 0, 0}, {0, 1, 0}, false, true},
        {"turned to look along +x, -z is on its right",
         {0, 0, 0},
         {0, 90, 0},
         {5, 0, -1},
         true,
         false},
        {"looking down from above, +x still right",
         {0, 5, 0},
         {90, 0, 0},
         {1, 0, 0.5f},
         true,
         true},
    };
    for (const Case& c : cases) {
        Scene scene;
        Object& cam = scene.create("camera");
        cam.camera = Camera{};
        cam.local_position = c.camera_position;
        cam.set_local_euler_angles(c.camera_euler);
        CameraView v = camera_view(cam, viewport);
        Vec3 p = project_to_viewport(v, c.point, viewport);
        EXPECT_EQ(p.x > viewport.x * 0.5f + 1, c.right_of_centre) << c.what << " x=" << p.x;
        EXPECT_EQ(p.y > viewport.y * 0.5f + 1, c.above_centre) << c.what << " y=" << p.y;
        // Depth must stay strictly between -1 and 1, or the point would be outside the near and
        // far limits and its x and y would prove nothing.
        EXPECT_GT(p.z, -1) << c.what << ": in front of the camera";
        EXPECT_LT(p.z, 1) << c.what;
    }
}

// Only the order of the depths matters here, not their values: the default view looks towards +z,
// so z = 3 is farther away than z = -1.
TEST(SceneView, FartherPointsAreDeeper) {
    CameraView v = default_view(viewport);
    EXPECT_LT(project_to_viewport(v, {0, 0, -1}, viewport).z,
              project_to_viewport(v, {0, 0, 3}, viewport).z);
}

TEST(SceneView, OrthographicSizeIsHalfTheVisibleHeight) {
    Scene scene;
    Object& cam = scene.create("camera");
    cam.camera = Camera{};
    cam.camera->orthographic = true;
    cam.camera->orthographic_size = 2;
    cam.local_position = {0, 0, -10};
    CameraView v = camera_view(cam, viewport);
    // Size 2 puts y = 2 on the top edge, at 960, and y = 1 halfway between the centre and that
    // edge, at 480 + 240 = 720.
    EXPECT_NEAR(project_to_viewport(v, {0, 2, 0}, viewport).y, viewport.y, 1e-3);
    EXPECT_NEAR(project_to_viewport(v, {0, 1, 0}, viewport).y, viewport.y * 0.75f, 1e-3);
    // Width follows the aspect ratio; distance changes nothing.
    EXPECT_NEAR(project_to_viewport(v, {2 * viewport.x / viewport.y, 0, 30}, viewport).x,
                viewport.x, 1e-2);
}

// A camera framed for 9:16 shows the same width on a taller screen, its picture in the middle
// of the screen at the same size, more seen above and below; on its own shape, and on a wider
// one, the height stays.
TEST(SceneView, ACameraKeepsItsWidthOnATallerScreen) {
    // The expected value is how much more height is seen than in the 9:16 picture. For 412 x 915
    // it is 915 / 412 * 9 / 16, about 1.25; for 9:16 itself and for landscape it is 1.
    struct Case {
        const char* what;
        bool orthographic;
        Vec2 viewport;
        float half_height_seen; // in units of the 9:16 picture's half height
    };
    const Case cases[] = {
        {"perspective, 9:16", false, {540, 960}, 1},
        {"perspective, 412 x 915", false, {412, 915}, 915.0f / 412 * 9 / 16},
        {"perspective, landscape", false, {960, 540}, 1},
        {"orthographic, 9:16", true, {540, 960}, 1},
        {"orthographic, 412 x 915", true, {412, 915}, 915.0f / 412 * 9 / 16},
        {"orthographic, landscape", true, {960, 540}, 1},
    };
    for (const Case& c : cases) {
        Scene scene;
        Object& cam = scene.create("camera");
        cam.camera = Camera{};
        cam.camera->orthographic = c.orthographic;
        cam.camera->orthographic_size = 2;
        // The width is held only for aspect ratios below this one, 0.5625: 412 / 915 is about 0.45
        // and falls under it, while 540 / 960 equals it and 960 / 540 exceeds it.
        cam.camera->keeps_width_below = 9.0f / 16;
        cam.local_position = {0, 0, -10};
        const CameraView v = camera_view(cam, c.viewport);
        // At 10 units ahead, a 60 degree view sees tan(30 degrees) x 10 above the middle.
        const float half = c.orthographic ? 2 : 10 * std::tan(30 * 3.14159265f / 180);
        const Vec3 top = project_to_viewport(v, {0, half, 0}, c.viewport);
        // The point on the 9:16 picture's top edge is measured as a share of the half height. At
        // 412 x 915 it lands at 1 / 1.25 = 0.80 of the way up from the centre, and at 1 where the
        // height is kept.
        EXPECT_NEAR((top.y - c.viewport.y * 0.5f) / (c.viewport.y * 0.5f), 1 / c.half_height_seen,
                    1e-3)
            << c.what;
        // Landscape is left out because there the height is kept and the screen is wider, so the
        // 9:16 picture's side edge falls inside the screen.
        if (c.viewport.x < c.viewport.y) {
            // Its picture keeps the 9:16 width: the edge it showed there is at the screen's edge.
            const Vec3 edge = project_to_viewport(v, {half * 9 / 16, 0, 0}, c.viewport);
            EXPECT_NEAR(edge.x, c.viewport.x, 0.05f) << c.what;
        }
    }
}

// All boxes stand at the origin, so distance cannot reorder them and the batches can be checked in
// creation order. Of the ten boxes, seven are drawn: the flat one, the inactive one and the one
// under the canvas are left out.
TEST(SceneView, RenderersAreBatchedByMeshShadingAndWinding) {
    Scene scene;
    auto metal = material(Shading::Metal);
    Object& slice = scene.create("slice");
    for (const char* piece : {"flange_bottom", "web", "flange_top"})
        box(scene, piece, {}, metal, &slice);
    box(scene, "round", {}, metal, nullptr, builtin_cylinder());
    box(scene, "wood", {}, material(Shading::Wood));
    // A negative scale on one axis turns every triangle's winding round. Since the winding is kept
    // per batch, this box cannot join the other metal cubes.
    box(scene, "mirrored", {}, metal).local_scale = {-1, 1, 1};
    // A zero scale squashes the box to no volume, and it is expected to be skipped altogether.
    box(scene, "flat", {}, metal).local_scale = {1, 0, 1};
    box(scene, "hidden", {}, metal).set_active(false);
    // Colour belongs to the instance and not to the batch, so this box joins the three pieces as
    // the fourth instance and keeps its own red.
    Object& coloured = box(scene, "coloured", {}, metal);
    coloured.renderer->set_color({1, 0, 0, 1});
    Object& canvas = scene.create("Canvas");
    canvas.canvas = Canvas{};
    box(scene, "in_canvas", {}, metal, &canvas);

    FrameContents f = collect_frame(scene, default_view(viewport));
    ASSERT_EQ(f.opaque.size(), 4u);
    EXPECT_EQ(f.opaque[0].mesh, builtin_cube());
    EXPECT_EQ(f.opaque[0].shading, Shading::Metal);
    EXPECT_TRUE(f.opaque[0].front_clockwise);
    EXPECT_EQ(f.opaque[0].instances.size(), 4u); // three pieces and the coloured box
    EXPECT_EQ(f.opaque[0].instances[3].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(f.opaque[1].mesh, builtin_cylinder());
    EXPECT_EQ(f.opaque[2].shading, Shading::Wood);
    EXPECT_FALSE(f.opaque[3].front_clockwise)
        << "a mirrored model shows its faces the other way round";
    // 4 + 1 + 1 + 1 instances over the four batches.
    EXPECT_EQ(f.renderer_count, 7u);
    EXPECT_TRUE(f.blended.empty());
}

// The things are created out of depth order, so only sorting can give z = 4, 2, 1, -1. Ghost
// shading counts as see-through even with the material's alpha of 1, and the caption goes to a
// list of its own, not among the blended steps.
TEST(SceneView, SeeThroughThingsComeFarToNearAfterTheSolids) {
    Scene scene;
    auto ghost = material(Shading::Ghost);
    box(scene, "near", {0, 0, -1}, ghost);
    box(scene, "far", {0, 0, 4}, ghost);
    box(scene, "middle", {0, 0, 1}, material(Shading::Lit, {0, 0, 1, 0.5f}));
    box(scene, "solid", {0, 0, 0}, material(Shading::Lit));
    Object& sprite = scene.create("sprite");
    sprite.sprite = Sprite{};
    sprite.sprite->tint = {1, 1, 1, 0.5f};
    sprite.local_position = {0, 0, 2};
    Object& caption = scene.create("caption");
    caption.text_mesh = TextMesh{};
    caption.text_mesh->text = "12 N";

    FrameContents f = collect_frame(scene, default_view(viewport));
    ASSERT_EQ(f.opaque.size(), 1u);
    ASSERT_EQ(f.blended.size(), 4u);
    // far ghost, sprite, middle (a see-through colour), near ghost
    EXPECT_EQ(f.blended[0].kind, BlendStep::Kind::Mesh);
    EXPECT_EQ(f.blended[1].kind, BlendStep::Kind::Sprite);
    // A step's index points into the list for its kind, here the blended meshes. Element (2, 3) of
    // the model matrix is the z of its translation.
    EXPECT_EQ(f.blended_meshes[f.blended[0].index].instances[0].model.at(2, 3), 4);
    EXPECT_EQ(f.blended_meshes[f.blended[2].index].shading, Shading::Lit);
    EXPECT_EQ(f.blended_meshes[f.blended[3].index].instances[0].model.at(2, 3), -1);
    ASSERT_EQ(f.captions.size(), 1u);
    EXPECT_EQ(f.captions[0].text->text, "12 N");
}

// With nothing else between them in depth, five ghosts need one step and not five. Their instances
// must still run from z = 4 down to z = 0, because blending inside the batch depends on that order
// too.
TEST(SceneView, NeighboursAlongTheWayShareOneBatch) {
    Scene scene;
    auto ghost = material(Shading::Ghost);
    for (int i = 0; i < 5; ++i) box(scene, "slice", {0, 0, static_cast<float>(i)}, ghost);
    FrameContents f = collect_frame(scene, default_view(viewport));
    ASSERT_EQ(f.blended.size(), 1u);
    const MeshBatch& b = f.blended_meshes[0];
    ASSERT_EQ(b.instances.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b.instances[static_cast<std::size_t>(i)].model.at(2, 3), 4 - i);
}

TEST(SceneView, AMergedBatchIsItsCopiesInTheWorld) {
    Scene scene;
    auto metal = material(Shading::Metal);
    // Hierarchy order far, then near: a merged batch keeps it while the camera moves.
    box(scene, "far", {0, 0, 5}, metal);
    // The turn, the stretch and the colour make this copy differ from the first in every attribute
    // that merging has to carry over.
    Object& near = box(scene, "near", {2, 0, 0}, metal);
    near.set_local_euler_angles({0, 90, 0});
    near.local_scale = {2, 1, 1};
    near.renderer->set_color({1, 0, 0, 1});
    const CameraView view = default_view(viewport);
    // Transforming the origin gives the box's position. Without a third argument the instances
    // come sorted by distance, so the second box created is first.
    EXPECT_EQ(collect_frame(scene, view).opaque[0].instances[0].model.transform_point({}),
              (Vec3{2, 0, 0}))
        << "near to far";
    const MeshBatch batch = collect_frame(scene, view, 2).opaque[0];
    ASSERT_EQ(batch.instances.size(), 2u);
    EXPECT_EQ(batch.instances[0].model.transform_point({}), (Vec3{0, 0, 5}))
        << "hierarchy order kept";

    const Mesh& cube = *builtin_cube();
    // Copy k takes the vertices from k * n up to (k + 1) * n, so n + i below is vertex i of the
    // second copy.
    const std::size_t n = cube.positions.size();
    const Mesh m = merged_mesh(batch);
    ASSERT_EQ(m.positions.size(), 2 * n);
    ASSERT_EQ(m.indices.size(), 2 * cube.indices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 p = m.positions[n + i],
                   want = batch.instances[1].model.transform_point(cube.positions[i]);
        EXPECT_NEAR(p.x, want.x, 1e-5f);
        EXPECT_NEAR(p.z, want.z, 1e-5f);
        // Turned a quarter about y: a normal along x now points along -z (or +z), y stays.
        const Vec3 a = normalized(m.normals[n + i]), b = cube.normals[i];
        // The absolute values leave open which way the quarter turn goes. The normal is normalized
        // first, so its length is not checked.
        EXPECT_NEAR(std::abs(a.z), std::abs(b.x), 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_EQ(m.colors[n + i], (Color{1, 0, 0, 1}));
        EXPECT_EQ(m.colors[i], batch.instances[0].color);
    }
    EXPECT_EQ(m.indices[cube.indices.size()], cube.indices[0] + n)
        << "the second copy's triangles use its vertices";

    // A triangle pointing past the vertices is left out of every copy.
    MeshBatch broken = batch;
    auto bad = std::make_shared<Mesh>(cube);
    // Valid indices end at n - 1. Left in, index n of the first copy would name the second copy's
    // first vertex and draw a stray triangle between the two.
    bad->indices.insert(bad->indices.end(), {0, 1, static_cast<std::uint32_t>(n)});
    broken.mesh = bad;
    EXPECT_EQ(merged_mesh(broken).indices.size(), 2 * cube.indices.size());
}

} // namespace
} // namespace tv::desktop
