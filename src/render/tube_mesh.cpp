#include "render/tube_mesh.h"

#include <cmath>
#include <cstddef>

namespace tv {

namespace {

constexpr float kTwoPi = 6.2831855f;

struct Block {
    std::size_t first; // index of the block's first vertex
    bool flipped;      // bottom cap and inner wall face the other way
};

// Appends the 6 n indices of one block; the winding makes each triangle face its normals.
void add_block_triangles(std::vector<uint32_t>& indices, Block block, int sides) {
    for (int e = 0; e < sides; ++e) {
        const auto p = static_cast<uint32_t>(block.first + 2 * static_cast<std::size_t>(e));
        if (block.flipped) {
            indices.insert(indices.end(), {p + 3, p + 2, p, p + 1, p + 3, p});
        } else {
            indices.insert(indices.end(), {p, p + 2, p + 3, p, p + 3, p + 1});
        }
    }
}

} // namespace

TubeMeshData make_tube_mesh(float outer_radius, float thickness, float height, int sides) {
    TubeMeshData mesh;
    const float r = outer_radius - thickness;
    mesh.inner_radius = r;
    if (sides < 1) return mesh;

    // Round-tripping through the mean radius and half wall keeps the drawn radii equal to the
    // stored ones up to rounding; the exact float steps are part of the mesh's identity.
    const float mid = (outer_radius + r) * 0.5f;
    const float half = ((mid + mid) - (r + r)) * 0.5f;
    const float ri = mid - half;
    const float ro = mid + half;

    const int n = sides;
    const std::size_t m = 2 * static_cast<std::size_t>(n) + 2;
    mesh.positions.resize(4 * m);
    mesh.normals.resize(4 * m);
    mesh.uv.resize(4 * m);

    for (int k = 0; k <= n; ++k) {
        // The last pair closes the seam exactly on the first one.
        const float theta = k < n ? (static_cast<float>(k) / static_cast<float>(n)) * kTwoPi : 0.0f;
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        const float f = static_cast<float>(k) / static_cast<float>(n);
        const std::size_t i = 2 * static_cast<std::size_t>(k);

        const std::size_t bottom = i, top = m + i, outer = 2 * m + i, inner = 3 * m + i;

        mesh.positions[bottom] = {ri * c, 0.0f, ri * s};
        mesh.positions[bottom + 1] = {ro * c, 0.0f, ro * s};
        mesh.normals[bottom] = mesh.normals[bottom + 1] = {0.0f, -1.0f, 0.0f};
        mesh.uv[bottom] = {0.0f, f};
        mesh.uv[bottom + 1] = {1.0f, f};

        mesh.positions[top] = {ri * c, height, ri * s};
        mesh.positions[top + 1] = {ro * c, height, ro * s};
        mesh.normals[top] = mesh.normals[top + 1] = {0.0f, 1.0f, 0.0f};
        mesh.uv[top] = {0.0f, f};
        mesh.uv[top + 1] = {1.0f, f};

        mesh.positions[outer] = {ro * c, height, ro * s};
        mesh.positions[outer + 1] = {ro * c, 0.0f, ro * s};
        mesh.normals[outer] = mesh.normals[outer + 1] = {c, 0.0f, s};
        mesh.uv[outer] = {f, 0.0f};
        mesh.uv[outer + 1] = {f, 1.0f};

        mesh.positions[inner] = {ri * c, height, ri * s};
        mesh.positions[inner + 1] = {ri * c, 0.0f, ri * s};
        mesh.normals[inner] = mesh.normals[inner + 1] = {-c, 0.0f, -s};
        mesh.uv[inner] = {f, 0.0f};
        mesh.uv[inner + 1] = {f, 1.0f};
    }

    mesh.indices.reserve(24 * static_cast<std::size_t>(n));
    add_block_triangles(mesh.indices, {0, true}, n);
    add_block_triangles(mesh.indices, {m, false}, n);
    add_block_triangles(mesh.indices, {2 * m, false}, n);
    add_block_triangles(mesh.indices, {3 * m, true}, n);
    return mesh;
}

std::vector<Color> vertical_gradient(const std::vector<Vec3>& positions, Color top, Color bottom) {
    std::vector<Color> colours;
    colours.reserve(positions.size());
    for (const Vec3& p : positions) {
        const float t = p.y < 0.0f ? 0.0f : (p.y > 1.0f ? 1.0f : p.y);
        colours.push_back({bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                           bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t});
    }
    return colours;
}

} // namespace tv
