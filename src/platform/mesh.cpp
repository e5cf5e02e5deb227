/*
 * Maintains a mesh's stored geometry and builds two shared shapes. The makers fill positions,
 * normals and uv in step, so one index addresses all three, add triangles wound counter-clockwise
 * as seen from outside, and finish with recalculate_bounds. The builtin functions run their maker
 * once, on first use, and return that same mesh afterwards.
 */
#include "platform/components.h"

#include <algorithm>
#include <cmath>

namespace tv {

void Mesh::clear() {
    positions.clear();
    normals.clear();
    uv.clear();
    indices.clear();
    colors.clear();
    bounds = {};
    touch();
}

void Mesh::recalculate_bounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starts from a real vertex instead of zero, so a mesh away from the origin doesn't get a box
    // stretched to include it.
    Vec3 lo = positions.front(), hi = positions.front();
    for (Vec3 p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
    touch();
}

namespace {

std::shared_ptr<Mesh> make_cube() {
    auto m = std::make_shared<Mesh>();
    // Each face: normal, and two axes spanning it (u x v = normal, so triangles face outwards).
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (auto& f : faces) {
        Vec3 n = f[0], u = f[1], v = f[2];
        // A table row with its axes reversed would wind inwards; swapping them turns it back.
        if (dot(cross(u, v), n) < 0) std::swap(u, v);
        auto base = static_cast<std::uint32_t>(m->positions.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto& c : corners) {
            // Faces don't share corners because each needs its own normal: 24 vertices and 36
            // indices for a cube of edge 1.
            m->positions.push_back((n + u * c[0] + v * c[1]) * 0.5f);
            m->normals.push_back(n);
            m->uv.push_back({(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
    }
    m->recalculate_bounds();
    return m;
}

std::shared_ptr<Mesh> make_cylinder(int sides) {
    auto m = std::make_shared<Mesh>();
    const float two_pi = 6.2831855f;
    // Side wall: a seam pair at the end so the uv wraps cleanly.
    for (int k = 0; k <= sides; ++k) {
        // The last step repeats the first position with t = 1. Reusing the first pair would run u
        // from 31/32 back to 0 across the last of 32 strips.
        float t = static_cast<float>(k) / static_cast<float>(sides);
        float a = t * two_pi;
        Vec3 n{std::cos(a), 0, std::sin(a)};
        m->positions.push_back({n.x * 0.5f, 1, n.z * 0.5f});
        m->positions.push_back({n.x * 0.5f, -1, n.z * 0.5f});
        m->normals.push_back(n);
        m->normals.push_back(n);
        m->uv.push_back({t, 1});
        m->uv.push_back({t, 0});
    }
    for (int k = 0; k < sides; ++k) {
        auto p = static_cast<std::uint32_t>(2 * k);
        for (std::uint32_t i : {p, p + 2, p + 3, p, p + 3, p + 1}) m->indices.push_back(i);
    }
    // Caps.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? 1.0f : -1.0f;
        Vec3 n{0, y, 0};
        // The caps need their own rim vertices, since the wall's normals point sideways.
        auto centre = static_cast<std::uint32_t>(m->positions.size());
        m->positions.push_back({0, y, 0});
        m->normals.push_back(n);
        m->uv.push_back({0.5f, 0.5f});
        for (int k = 0; k < sides; ++k) {
            float a = static_cast<float>(k) / static_cast<float>(sides) * two_pi;
            m->positions.push_back({std::cos(a) * 0.5f, y, std::sin(a) * 0.5f});
            m->normals.push_back(n);
            m->uv.push_back({0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
        }
        for (int k = 0; k < sides; ++k) {
            auto a = centre + 1 + static_cast<std::uint32_t>(k);
            // The modulo closes the fan: with 32 sides, the last triangle joins rim vertex 31 to
            // 0.
            auto b = centre + 1 + static_cast<std::uint32_t>((k + 1) % sides);
            m->indices.push_back(centre);
            // Seen from below, the rim runs the other way round, so the bottom cap takes the
            // opposite order to face outwards.
            m->indices.push_back(cap == 0 ? b : a);
            m->indices.push_back(cap == 0 ? a : b);
        }
    }
    m->recalculate_bounds();
    return m;
}

} // namespace

// Callers share one mutable mesh, so an edit through one pointer shows up for all holders.
std::shared_ptr<Mesh> builtin_cube() {
    static const std::shared_ptr<Mesh> cube = make_cube();
    return cube;
}

std::shared_ptr<Mesh> builtin_cylinder() {
    static const std::shared_ptr<Mesh> cylinder = make_cylinder(32);
    return cylinder;
}

} // namespace tv
