/*
 * Pins down the geometry that make_tube_mesh builds and the colours that vertical_gradient
 * computes, down to vertex order and, in places, exact float values. The fixture cases share one
 * 24-sided tube and read it as four blocks of vertex pairs: bottom cap, top cap, outer wall, inner
 * wall. Block offsets are written as literal numbers, so a change to the vertex or index layout
 * must be carried through them together. The winding and no-sides cases build their own meshes.
 */
#include "render/tube_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace {

using tv::Vec3;

class TubeMeshTest : public ::testing::Test {
  protected:
    // The tube sample's proportions: outer radius 0.5, 24 sides, unit height.
    tv::TubeMeshData mesh = tv::make_tube_mesh(0.5f, 0.05f, 1.0f, 24);
    // Two vertices for each of 25 pairs: one pair per side plus the repeated seam pair, 2 * (24 +
    // 1) = 50.
    static constexpr std::size_t m = 50; // vertices per block

    // first_index is an offset into the index array, not a triangle number, so the second triangle
    // starts at 3.
    void expect_triangle(std::size_t first_index, uint32_t a, uint32_t b, uint32_t c) const {
        EXPECT_EQ(mesh.indices[first_index], a) << "triangle at " << first_index;
        EXPECT_EQ(mesh.indices[first_index + 1], b) << "triangle at " << first_index;
        EXPECT_EQ(mesh.indices[first_index + 2], c) << "triangle at " << first_index;
    }
};

TEST_F(TubeMeshTest, Counts) {
    EXPECT_EQ(mesh.positions.size(), 200u);
    EXPECT_EQ(mesh.normals.size(), 200u);
    EXPECT_EQ(mesh.uv.size(), 200u);
    EXPECT_EQ(mesh.indices.size(), 576u);
    for (const uint32_t i : mesh.indices) EXPECT_LT(i, 200u);
}

TEST_F(TubeMeshTest, FirstTrianglesOfEachBlock) {
    // Each block holds 6 * 24 = 144 indices: bottom, top, outer wall, inner wall.
    expect_triangle(0, 3, 2, 0);
    expect_triangle(3, 1, 3, 0);
    // The top cap starts at vertex 50 and winds opposite to the bottom: offsets 0, 2, 3 here
    // against 3, 2, 0 there. The two walls differ in the same way.
    expect_triangle(144, 50, 52, 53);
    expect_triangle(147, 50, 53, 51);
    expect_triangle(288, 100, 102, 103);
    expect_triangle(291, 100, 103, 101);
    expect_triangle(432, 153, 152, 150);
    expect_triangle(435, 151, 153, 150);
}

TEST_F(TubeMeshTest, SeamRepeatsTheFirstPairWithUvAtOne) {
    for (std::size_t block = 0; block < 4; ++block) {
        const std::size_t first = block * m, last = first + m - 2;
        for (std::size_t j = 0; j < 2; ++j) {
            // Compared exactly: the sine of a full turn in float is not quite 0, so a recomputed
            // seam could leave a hairline gap.
            EXPECT_EQ(mesh.positions[last + j], mesh.positions[first + j]) << block << "/" << j;
            EXPECT_EQ(mesh.normals[last + j], mesh.normals[first + j]) << block << "/" << j;
        }
    }
    // Caps run the uv fraction along v, walls along u.
    EXPECT_EQ(mesh.uv[0].x, 0.0f);
    EXPECT_EQ(mesh.uv[0].y, 0.0f);
    EXPECT_EQ(mesh.uv[1].x, 1.0f);
    EXPECT_EQ(mesh.uv[48].x, 0.0f);
    EXPECT_EQ(mesh.uv[48].y, 1.0f);
    EXPECT_EQ(mesh.uv[49].x, 1.0f);
    EXPECT_EQ(mesh.uv[49].y, 1.0f);
    EXPECT_EQ(mesh.uv[2 * m + 48].x, 1.0f);
    EXPECT_EQ(mesh.uv[2 * m + 49].y, 1.0f);
}

TEST_F(TubeMeshTest, RadiiAndHeights) {
    EXPECT_EQ(mesh.inner_radius, 0.5f - 0.05f);
    for (std::size_t block = 0; block < 4; ++block) {
        for (std::size_t v = 0; v < m; ++v) {
            const Vec3 p = mesh.positions[block * m + v];
            // Caps alternate inner and outer radius within a pair, while a wall keeps one radius
            // and alternates top and bottom.
            const bool outer = block == 2 || (block < 2 && v % 2 == 1);
            const float height = block == 0 ? 0.0f : block == 1 ? 1.0f : (v % 2 ? 0.0f : 1.0f);
            EXPECT_NEAR(std::hypot(p.x, p.z), outer ? 0.5f : 0.45f, 1e-6f) << block << "/" << v;
            EXPECT_EQ(p.y, height) << block << "/" << v;
        }
    }
}

TEST_F(TubeMeshTest, AngleIsTheFractionOfATurnInFloat) {
    // At k = 7 of 24 the quotient-then-product order gives a different float angle than
    // k * 2pi / n would; the mesh must be reproducible to the bit.
    const float theta = (7.0f / 24.0f) * 6.2831855f;
    // Pair 7 of the bottom cap, outer vertex: index 15.
    const Vec3 p = mesh.positions[2 * 7 + 1];
    const float ro = mesh.positions[1].x; // cos 0 = 1
    EXPECT_EQ(p.x, ro * std::cos(theta));
    EXPECT_EQ(p.z, ro * std::sin(theta));
}

// Every triangle's (b - a) x (c - a) must point the way its vertex normals do, or the tube is
// drawn inside out with back-face culling on.
TEST(TubeMeshWinding, EveryTriangleFacesItsNormals) {
    for (const int sides : {3, 7, 24}) {
        const tv::TubeMeshData mesh = tv::make_tube_mesh(0.5f, 0.05f, 1.0f, sides);
        ASSERT_EQ(mesh.indices.size(), 24u * static_cast<std::size_t>(sides));
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            // A pair's normals serve both neighbouring sides, so they cannot match either flat
            // face exactly; only a positive dot product is asked for.
            const Vec3 face = tv::cross(mesh.positions[b] - mesh.positions[a],
                                        mesh.positions[c] - mesh.positions[a]);
            for (const uint32_t v : {a, b, c})
                EXPECT_GT(tv::dot(face, mesh.normals[v]), 0.0f)
                    << "sides " << sides << ", triangle " << i / 3 << ", vertex " << v;
        }
    }
}

// The inner radius is still filled in when there is nothing to draw.
TEST(TubeMeshEdges, NoSidesGivesAnEmptyMesh) {
    const tv::TubeMeshData mesh = tv::make_tube_mesh(0.5f, 0.1f, 1.0f, 0);
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_TRUE(mesh.indices.empty());
    EXPECT_FLOAT_EQ(mesh.inner_radius, 0.4f);
}

TEST(VerticalGradient, BlendsBottomToTopOverOneUnit) {
    const tv::Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    // Only y counts, clamped to 0..1: y = 0.25 gives red plus a quarter of the way to white, y =
    // -2 gives plain red. The top colour is passed first.
    const auto colours = tv::vertical_gradient(
        {{0, 0.25f, 0}, {5, -2, 1}, {0, 3, 0}, {0, 0, 0}, {0, 1, 0}}, white, red);
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours[0], (tv::Color{1, 0.25f, 0.25f, 1}));
    EXPECT_EQ(colours[1], red);
    EXPECT_EQ(colours[2], white);
    EXPECT_EQ(colours[3], red);
    EXPECT_EQ(colours[4], white);

    const auto alpha = tv::vertical_gradient({{0, 0.5f, 0}}, {0, 0, 0, 0}, {1, 1, 1, 1});
    EXPECT_EQ(alpha[0], (tv::Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

} // namespace
