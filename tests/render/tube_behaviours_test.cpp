// The tube behaviour filling the mesh its clones share, and the vertex gradient behaviour.
#include "platform/scene.h"
#include "render/tube_behaviours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tv {
namespace {

TEST(TubeBehaviour, BuildsIntoTheMeshItsClonesShare) {
    Scene scene;
    Object& sample = scene.create("Sample tube OG");
    auto mesh = std::make_shared<Mesh>();
    sample.renderer = Renderer{mesh, std::make_shared<RenderMaterial>(), std::nullopt};
    Tubetest& tube = sample.add<Tubetest>();
    Object& copy = scene.clone(sample, nullptr);

    tube.thickness = 0.05f;
    tube.maketube();
    ASSERT_EQ(copy.renderer->mesh, mesh);
    EXPECT_EQ(mesh->positions.size(), 200u);
    EXPECT_EQ(mesh->normals.size(), 200u);
    EXPECT_EQ(mesh->uv.size(), 200u);
    EXPECT_EQ(mesh->indices.size(), 576u);
    // Pair 0 of the bottom cap: inner then outer radius, on the x axis at the bottom.
    EXPECT_NEAR(mesh->positions[0].x, 0.45f, 1e-6f);
    EXPECT_NEAR(mesh->positions[1].x, 0.5f, 1e-6f);
    EXPECT_NEAR(mesh->bounds.center.y, 0.5f, 1e-6f);
    EXPECT_NEAR(mesh->bounds.extents.x, 0.5f, 1e-6f);

    // A rebuild from the clone reshapes the one mesh: the samples never drift apart.
    const auto version = mesh->version;
    mesh->colors.assign(200, Color{});
    Tubetest* copied = copy.get<Tubetest>();
    ASSERT_NE(copied, nullptr);
    copied->thickness = 0.25f;
    copied->nbSides = 8;
    copied->maketube();
    EXPECT_EQ(mesh->positions.size(), 72u);
    EXPECT_TRUE(mesh->colors.empty()) << "old vertex colours no longer match the vertices";
    EXPECT_NEAR(mesh->positions[0].x, 0.25f, 1e-6f);
    EXPECT_GT(mesh->version, version);
}

TEST(TubeBehaviour, FindsOrMakesItsOwnMesh) {
    Scene scene;
    // No renderer at all: the build gives the object one.
    Object& bare = scene.create("bare");
    bare.add<Tubetest>().maketube();
    ASSERT_TRUE(bare.renderer && bare.renderer->mesh);
    EXPECT_EQ(bare.renderer->mesh->positions.size(), 200u);

    // The built-in cylinder is every cylinder of the scene: it must stay a cylinder.
    Object& round = scene.create("round");
    round.renderer = Renderer{builtin_cylinder(), nullptr, std::nullopt};
    const auto cylinder_vertices = builtin_cylinder()->positions.size();
    round.add<Tubetest>().maketube();
    EXPECT_NE(round.renderer->mesh, builtin_cylinder());
    EXPECT_EQ(builtin_cylinder()->positions.size(), cylinder_vertices);

    // A holder given by the scene wins over the renderer's mesh.
    Object& held = scene.create("held");
    held.renderer = Renderer{std::make_shared<Mesh>(), nullptr, std::nullopt};
    Tubetest& tube = held.add<Tubetest>();
    tube.filter = std::make_shared<Mesh>();
    tube.maketube();
    EXPECT_EQ(tube.filter->positions.size(), 200u);
    EXPECT_TRUE(held.renderer->mesh->positions.empty());
}

TEST(ShaderBehaviour, ColoursVerticesByHeightEveryFrame) {
    Scene scene;
    Object& o = scene.create("gradient");
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0.25f, 0}, {0, -2, 0}, {0, 3, 0}, {0, 1, 0}};
    o.renderer = Renderer{mesh, nullptr, std::nullopt};
    o.add<Shadertest>();
    scene.begin();
    scene.frame(1.0f / 60);

    ASSERT_EQ(mesh->colors.size(), 4u);
    EXPECT_EQ(mesh->colors[0], (Color{1, 0.25f, 0.25f, 1}));
    EXPECT_EQ(mesh->colors[1], (Color{1, 0, 0, 1}));
    EXPECT_EQ(mesh->colors[2], (Color{1, 1, 1, 1}));
    EXPECT_EQ(mesh->colors[3], (Color{1, 1, 1, 1}));

    // The mesh moves: the next frame follows it.
    mesh->positions[1].y = 0.5f;
    scene.frame(1.0f / 60);
    EXPECT_EQ(mesh->colors[1], (Color{1, 0.5f, 0.5f, 1}));
}

TEST(ShaderBehaviour, LeavesTheSharedBuiltInMeshesAlone) {
    Scene scene;
    Object& o = scene.create("box");
    o.renderer = Renderer{builtin_cube(), nullptr, std::nullopt};
    o.add<Shadertest>().colorTop = {0, 0, 1, 1};
    scene.begin();
    scene.frame(1.0f / 60);
    EXPECT_TRUE(builtin_cube()->colors.empty());
    ASSERT_NE(o.renderer->mesh, builtin_cube());
    EXPECT_EQ(o.renderer->mesh->colors.size(), builtin_cube()->positions.size());
}

} // namespace
} // namespace tv
