// What the active camera sees: the camera's matrices and the scene's drawable things sorted
// into instanced batches, ready for the GL renderer. No GL here, so it is tested directly.
//
// Owns: the projection conventions (the engine's left-handed picture on GL's right-handed clip
// space), batching by mesh and shading, the back-to-front order of see-through things.
// Must not touch: the scene (read only) or any GL state.
//
// The engine pictures the world like a left-handed engine: a camera looks along its local +z
// with its local +x to the right on screen and +y up. GL's view space looks along -z, so the
// view matrix mirrors z. The mirror turns the counter-clockwise front faces of our meshes into
// clockwise ones on screen; `MeshBatch::front_clockwise` says which winding faces the viewer.
#pragma once

#include "platform/components.h"
#include "platform/math.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tv {
class Object;
class Scene;
} // namespace tv

namespace tv::desktop {

// [SECTION] Camera

struct CameraView {
    Mat4 view;            ///< world -> GL view space (right-handed, looking along -z)
    Mat4 projection;      ///< GL clip space
    Mat4 view_projection; ///< projection * view
    Vec3 eye;             ///< camera position, world units
    Vec3 forward;         ///< the camera's viewing direction in the world (its local +z)
    bool orthographic = false;
    Color background{0.93f, 0.94f, 0.96f, 1};
};

/// The view matrix of a camera at `position` with `rotation`, looking along its local +z.
Mat4 view_matrix(Vec3 position, Quat rotation);
/// GL perspective projection: vertical field of view in degrees, width / height, planes in
/// scene units.
Mat4 perspective_projection(float fov_degrees, float aspect, float near_plane, float far_plane);
/// GL orthographic projection showing `half_height` scene units above and below the centre.
Mat4 orthographic_projection(float half_height, float aspect, float near_plane, float far_plane);
/// The view of `camera` (an object with a Camera) on a viewport of `viewport` pixels.
CameraView camera_view(const Object& camera, Vec2 viewport);
/// A neutral view for scenes without an active camera: looking along +z from z = -10.
CameraView default_view(Vec2 viewport);
/// Where a world point lands in the viewport, in pixels from the bottom left (z: GL depth
/// in [-1, 1]); for checks and tests.
Vec3 project_to_viewport(const CameraView& view, Vec3 world, Vec2 viewport);
/// How many viewport pixels one world unit upright at `world` covers on the screen (0 behind
/// a perspective camera).
float pixels_per_unit(const CameraView& view, Vec3 world, Vec2 viewport);
/// Screen pixels per reference pixel, as the scene lays its canvases out on a screen of
/// `size` pixels.
float canvas_scale(const Scene& scene, Vec2 size);

// [SECTION] Draw lists

/// One copy of a mesh: its model matrix, the matrix that turns its normals (inverse
/// transpose of the model's 3x3, column major) and its colour.
struct MeshInstance {
    Mat4 model;
    float normal_matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Color color;
};

/// Copies of one mesh drawn with one shading in a single instanced call.
struct MeshBatch {
    std::shared_ptr<Mesh> mesh;
    Shading shading = Shading::Lit;
    bool front_clockwise = true; ///< mirrored models (negative determinant) flip it
    std::vector<MeshInstance> instances;
};

struct SpriteItem {
    SpriteShape shape = SpriteShape::Quad;
    Mat4 model;
    Color color; ///< sprite colour x tint
};

struct CaptionItem {
    const TextMesh* text = nullptr; ///< valid until the scene changes
    Mat4 model;
};

/// One step of the see-through pass, far to near.
struct BlendStep {
    enum class Kind { Mesh, Sprite } kind = Kind::Mesh;
    std::size_t index = 0; ///< into FrameContents::blended_meshes or ::sprites
};

struct FrameContents {
    std::vector<MeshBatch> opaque;         ///< grouped by mesh, shading and winding; near to far
    std::vector<MeshBatch> blended_meshes; ///< runs of consecutive far-to-near instances
    std::vector<SpriteItem> sprites;       ///< opaque and see-through sprites
    std::vector<std::size_t> opaque_sprites;
    std::vector<BlendStep> blended;    ///< see-through meshes and sprites, far to near
    std::vector<CaptionItem> captions; ///< drawn last, blended
    std::size_t renderer_count = 0;    ///< mesh instances in all, for statistics
};

/// Everything the camera should draw: active renderers with a mesh, sprites and captions
/// that do not belong to a canvas, in hierarchy order. Opaque batches of at least
/// `keep_order_from` instances (0: none) keep the hierarchy's order instead of near to far, so
/// that they stay the same while only the camera moves (see merged_mesh).
FrameContents collect_frame(const Scene& scene, const CameraView& view,
                            std::size_t keep_order_from = 0);

/// The batch's copies as one mesh in world space: positions and normals turned by each copy's
/// matrices, vertex colours times the copy's colour. Drawn once with an identity copy, it
/// gives the batch's picture; a software rasteriser draws it much faster than many copies.
Mesh merged_mesh(const MeshBatch& batch);

} // namespace tv::desktop
