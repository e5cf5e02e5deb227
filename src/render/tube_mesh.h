// Procedural tube mesh (hollow cylinder with flat ring caps) and the vertical colour gradient.
//
// Owns: building the vertex, normal, uv and index arrays of a tube, and colouring vertices by
// their height.
// Must not touch: the scene or any mesh object; callers hand the arrays to their mesh.
//
// Layout of a tube with n sides: four blocks of 2n + 2 vertices (bottom cap, top cap, outer
// wall, inner wall), each holding n + 1 inner/outer or top/bottom pairs; the last pair of a
// block repeats the first in position so that the uv can reach 1 at the seam.
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <vector>

namespace tv {

struct TubeMeshData {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> indices; ///< triangles, counter-clockwise about their normals
    float inner_radius;            ///< outer_radius - thickness, as stored by the build
};

/// Tube along local +y from 0 to height (m), radii outer_radius and outer_radius - thickness
/// (m), circles drawn as polygons of `sides` sides (usually 24). 4 (2n + 2) vertices and
/// 24 n indices; no checks beyond an empty mesh for sides < 1.
TubeMeshData make_tube_mesh(float outer_radius, float thickness, float height, int sides);

/// One colour per position: bottom + (top - bottom) * t per channel, t the position's y
/// clamped to [0, 1] (so the gradient spans one unit of the mesh's own height).
std::vector<Color> vertical_gradient(const std::vector<Vec3>& positions, Color top, Color bottom);

} // namespace tv
