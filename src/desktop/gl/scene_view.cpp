/*
 * Turns a camera object into matrices and a scene tree into draw lists. A collector walks the
 * roots that are not canvases, multiplying matrices down the tree; solid meshes go straight into
 * batches, while see-through meshes and sprites are set aside with their depth. Only its finishing
 * step sorts these and merges them into one far-to-near sequence, so it has to follow the last
 * walk. Depth comes from the same camera view that supplies the matrices, and a batch can also be
 * baked into a single world-space mesh.
 */
#include "desktop/gl/scene_view.h"

#include "platform/object.h"
#include "platform/scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace tv::desktop {

namespace {

constexpr double deg_to_rad = 3.14159265358979323846 / 180.0;

Vec3 column(const Mat4& m, int c) { return {m.at(0, c), m.at(1, c), m.at(2, c)}; }

// The triple product of the columns gives the signed volume scale. Its sign tells mirrored models
// apart: a scale of (2, 1, -1) gives -2.
float determinant3(const Mat4& m) { return dot(column(m, 0), cross(column(m, 1), column(m, 2))); }

/// Inverse transpose of the model's 3x3 (cofactors over the determinant): keeps normals
/// perpendicular under non-uniform scales.
void normal_matrix(const Mat4& m, float det, float out[9]) {
    // The cross products are the cofactors. With a scale of (2, 1, 1), c1 x c2 is (1, 0, 0) and
    // the determinant is 2, so n0 becomes (0.5, 0, 0): normals shrink along the axis where the
    // model stretches. The caller must have ruled out a zero determinant.
    Vec3 c0 = column(m, 0), c1 = column(m, 1), c2 = column(m, 2);
    Vec3 n0 = cross(c1, c2) / det, n1 = cross(c2, c0) / det, n2 = cross(c0, c1) / det;
    const Vec3 cols[3] = {n0, n1, n2};
    for (int c = 0; c < 3; ++c) {
        out[c * 3 + 0] = cols[c].x;
        out[c * 3 + 1] = cols[c].y;
        out[c * 3 + 2] = cols[c].z;
    }
}

// Distance along the viewing direction, not straight-line distance to the eye; it is negative
// behind the camera.
float view_depth(const CameraView& view, Vec3 world) { return dot(world - view.eye, view.forward); }

struct BlendedMesh {
    float depth;
    std::shared_ptr<Mesh> mesh;
    Shading shading;
    bool front_clockwise;
    MeshInstance instance;
};

struct BlendedSprite {
    float depth;
    std::size_t sprite;
};

/// Walks the 3D part of the scene once, carrying the parents' matrix down the tree.
class Collector {
  public:
    Collector(const CameraView& view, FrameContents& out, std::size_t keep_order_from)
        : view_(view), out_(out), keep_order_from_(keep_order_from) {}

    void walk(const Object& object, const Mat4& parent) {
        // Returning here leaves out the whole subtree, so children of an inactive object are not
        // visited even if active themselves.
        if (!object.active_self()) return;
        const Mat4 model = parent * object.local_matrix();
        if (object.renderer) add_renderer(*object.renderer, model);
        if (object.sprite) add_sprite(*object.sprite, model);
        if (object.text_mesh && !object.text_mesh->text.empty())
            out_.captions.push_back({&*object.text_mesh, model});
        for (std::size_t i = 0; i < object.child_count(); ++i) walk(*object.child(i), model);
    }

    void finish() {
        // Solids near to far: what hides others is drawn first, so the depth test spares the
        // rasteriser most of the hidden pixels (it halves the fill time of a sliced beam).
        for (MeshBatch& b : out_.opaque)
            if (keep_order_from_ == 0 || b.instances.size() < keep_order_from_) sort_near_to_far(b);
        // Stable sorting keeps things of equal depth in hierarchy order, so their blending order
        // does not depend on the sort.
        std::stable_sort(
            meshes_.begin(), meshes_.end(),
            [](const BlendedMesh& a, const BlendedMesh& b) { return a.depth > b.depth; });
        std::stable_sort(
            sprites_.begin(), sprites_.end(),
            [](const BlendedSprite& a, const BlendedSprite& b) { return a.depth > b.depth; });
        // Merge the two far-to-near lists; runs of one mesh and shading become one batch.
        std::size_t m = 0, s = 0;
        while (m < meshes_.size() || s < sprites_.size()) {
            // On equal depths the mesh goes first. Meshes at 9 and 4 with sprites at 6 and 4 come
            // out as mesh 9, sprite 6, mesh 4, sprite 4.
            bool take_mesh = s == sprites_.size() ||
                             (m < meshes_.size() && meshes_[m].depth >= sprites_[s].depth);
            if (!take_mesh) {
                out_.blended.push_back({BlendStep::Kind::Sprite, sprites_[s++].sprite});
                continue;
            }
            BlendedMesh& b = meshes_[m++];
            // Only the latest step can be extended, since joining an earlier batch would break the
            // depth order. Two copies of a mesh, a sprite and a third copy therefore make two mesh
            // batches with the sprite between them.
            bool extends =
                !out_.blended.empty() && out_.blended.back().kind == BlendStep::Kind::Mesh;
            if (extends) {
                const MeshBatch& last = out_.blended_meshes[out_.blended.back().index];
                extends = last.mesh == b.mesh && last.shading == b.shading &&
                          last.front_clockwise == b.front_clockwise;
            }
            if (!extends) {
                out_.blended.push_back({BlendStep::Kind::Mesh, out_.blended_meshes.size()});
                out_.blended_meshes.push_back({b.mesh, b.shading, b.front_clockwise, {}});
            }
            // The last step is a mesh step by now, either the one being extended or the one just
            // added.
            out_.blended_meshes[out_.blended.back().index].instances.push_back(b.instance);
        }
    }

  private:
    void sort_near_to_far(MeshBatch& b) const {
        std::vector<std::pair<float, std::size_t>> order;
        order.reserve(b.instances.size());
        for (std::size_t i = 0; i < b.instances.size(); ++i)
            order.push_back(
                {view_depth(view_, b.instances[i].model.transform_point(b.mesh->bounds.center)),
                 i});
        // Pairs compare by depth and then by index, so copies at equal depth keep their walk
        // order. Sorting the pairs avoids moving whole instances around during the sort.
        std::sort(order.begin(), order.end());
        std::vector<MeshInstance> sorted;
        sorted.reserve(order.size());
        for (const auto& o : order) sorted.push_back(b.instances[o.second]);
        b.instances.swap(sorted);
    }

    void add_renderer(const Renderer& r, const Mat4& model) {
        const std::shared_ptr<Mesh>& mesh = r.mesh;
        if (!mesh || mesh->positions.empty() || mesh->indices.size() < 3) return;
        // The test below is written as a negated comparison so that a NaN determinant is turned
        // away too.
        float det = determinant3(model);
        // A zero scale leaves nothing to see, and its normals would divide by zero.
        if (!(std::abs(det) > 1e-30f) || !std::isfinite(det)) return;
        MeshInstance instance;
        instance.model = model;
        normal_matrix(model, det, instance.normal_matrix);
        instance.color = r.color();
        Shading shading = r.material ? r.material->shading : Shading::Lit;
        // Either source of transparency is enough: a see-through material, or an instance colour
        // with alpha below 1 on a solid one.
        bool blended = (r.material && r.material->transparent()) || instance.color.a < 1.0f;
        // The view mirrors z, so an unmirrored model shows its front faces clockwise.
        bool front_clockwise = det > 0;
        ++out_.renderer_count;
        if (blended) {
            float depth = view_depth(view_, model.transform_point(mesh->bounds.center));
            meshes_.push_back({depth, mesh, shading, front_clockwise, instance});
            return;
        }
        // The raw pointer can serve as a key because the batch shares ownership of the mesh, so
        // the address cannot be reused while the batch exists.
        auto key = std::make_tuple(mesh.get(), static_cast<int>(shading), front_clockwise);
        // The map stores a position rather than a pointer because the vector may reallocate as it
        // grows. The current size is the position a new batch will take.
        auto [it, inserted] = opaque_index_.try_emplace(key, out_.opaque.size());
        if (inserted) out_.opaque.push_back({mesh, shading, front_clockwise, {}});
        out_.opaque[it->second].instances.push_back(instance);
    }

    void add_sprite(const Sprite& sprite, const Mat4& model) {
        Color c{sprite.color.r * sprite.tint.r, sprite.color.g * sprite.tint.g,
                sprite.color.b * sprite.tint.b, sprite.color.a * sprite.tint.a};
        if (c.a <= 0) return;
        // Taken before the push, so it is the new sprite's own position; both the opaque list and
        // the blend steps refer to sprites this way.
        std::size_t index = out_.sprites.size();
        out_.sprites.push_back({sprite.shape, model, c});
        if (c.a < 1.0f)
            sprites_.push_back({view_depth(view_, model.transform_point({})), index});
        else
            out_.opaque_sprites.push_back(index);
    }

    const CameraView& view_;
    FrameContents& out_;
    std::size_t keep_order_from_ = 0;
    std::map<std::tuple<const Mesh*, int, bool>, std::size_t> opaque_index_;
    std::vector<BlendedMesh> meshes_;
    std::vector<BlendedSprite> sprites_;
};

} // namespace

// [SECTION] Camera

Mat4 view_matrix(Vec3 position, Quat rotation) {
    // A quaternion that is not of unit length would stretch the axes and with them the whole view.
    Quat q = normalized(rotation);
    const Vec3 axes[3] = {q.rotate({1, 0, 0}), q.rotate({0, 1, 0}), q.rotate({0, 0, 1})};
    // Rows: camera right, camera up, and minus the viewing direction (the mirror of z).
    const float sign[3] = {1, 1, -1};
    Mat4 v;
    for (int row = 0; row < 3; ++row) {
        Vec3 a = axes[row] * sign[row];
        v.at(row, 0) = a.x;
        v.at(row, 1) = a.y;
        v.at(row, 2) = a.z;
        // Moves the eye to the origin. For an unrotated camera at z = -10 the third row gets -10,
        // so the world's origin lands at view z = -10, ahead of the camera.
        v.at(row, 3) = -dot(a, position);
    }
    return v;
}

Mat4 perspective_projection(float fov_degrees, float aspect, float near_plane, float far_plane) {
    // The cotangent of half the angle: 90 degrees gives 1, and a narrower angle gives more and so
    // enlarges the picture.
    float f = static_cast<float>(1.0 / std::tan(fov_degrees * deg_to_rad * 0.5));
    Mat4 p;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (far_plane + near_plane) / (near_plane - far_plane);
    p.at(2, 3) = 2 * far_plane * near_plane / (near_plane - far_plane);
    // Makes clip w the distance ahead of the camera, which the perspective division uses. The
    // matrix starts as the identity, so the 1 in the corner has to be cleared as well.
    p.at(3, 2) = -1;
    p.at(3, 3) = 0;
    return p;
}

Mat4 orthographic_projection(float half_height, float aspect, float near_plane, float far_plane) {
    Mat4 p;
    p.at(0, 0) = 1 / (half_height * aspect);
    p.at(1, 1) = 1 / half_height;
    // Together with the offset in the next line, view z = -near maps to -1 and -far to 1.
    p.at(2, 2) = -2 / (far_plane - near_plane);
    p.at(2, 3) = -(far_plane + near_plane) / (far_plane - near_plane);
    return p;
}

CameraView camera_view(const Object& camera, Vec2 viewport) {
    const Camera cam = camera.camera ? *camera.camera : Camera{};
    float aspect = viewport.y > 0 && viewport.x > 0 ? viewport.x / viewport.y : 9.0f / 16.0f;
    float near_plane = cam.near_plane > 0 ? cam.near_plane : 0.01f;
    // A far plane not beyond the near one would make the depth range empty or reversed; near 0.5
    // with far 0.2 gets a far plane of 500.
    float far_plane = cam.far_plane > near_plane ? cam.far_plane : near_plane * 1000;
    CameraView v;
    v.eye = camera.position();
    Quat rotation = camera.rotation();
    v.forward = normalized(rotation).rotate({0, 0, 1});
    v.view = view_matrix(v.eye, rotation);
    v.orthographic = cam.orthographic;
    // On a screen taller than the camera's shape the height grows and the width stays.
    const float taller = cam.keeps_width_below > 0 && aspect < cam.keeps_width_below
                             ? cam.keeps_width_below / aspect
                             : 1;
    // With a width kept below 0.5625 and an aspect of 0.45, `taller` is 1.25. A half height of 5
    // grows to 6.25, and the half width stays at 5 * 0.5625 = 6.25 * 0.45 = 2.8125.
    if (cam.orthographic) {
        float half =
            std::abs(cam.orthographic_size) > 1e-9f ? std::abs(cam.orthographic_size) : 1e-9f;
        v.projection = orthographic_projection(half * taller, aspect, near_plane, far_plane);
    } else {
        float fov = cam.field_of_view > 0.1f && cam.field_of_view < 179 ? cam.field_of_view : 60;
        // The visible height follows the tangent of the half angle, so the factor applies there
        // and not to the angle: 60 degrees at 1.25 becomes about 71.6, not 75. The cap keeps the
        // angle away from 180, where the projection degenerates.
        if (taller > 1)
            fov = std::min(
                170.0f, static_cast<float>(
                            2 * std::atan(std::tan(fov * deg_to_rad * 0.5) * taller) / deg_to_rad));
        v.projection = perspective_projection(fov, aspect, near_plane, far_plane);
    }
    v.view_projection = v.projection * v.view;
    v.background = cam.background;
    return v;
}

CameraView default_view(Vec2 viewport) {
    float aspect = viewport.y > 0 && viewport.x > 0 ? viewport.x / viewport.y : 9.0f / 16.0f;
    CameraView v;
    v.eye = {0, 0, -10};
    v.forward = {0, 0, 1};
    v.view = view_matrix(v.eye, {});
    v.projection = perspective_projection(60, aspect, 0.01f, 5000);
    v.view_projection = v.projection * v.view;
    return v;
}

Vec3 project_to_viewport(const CameraView& view, Vec3 world, Vec2 viewport) {
    const Mat4& m = view.view_projection;
    float clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] =
            m.at(row, 0) * world.x + m.at(row, 1) * world.y + m.at(row, 2) * world.z + m.at(row, 3);
    float w = clip[3] != 0 ? clip[3] : 1e-30f;
    return {(clip[0] / w * 0.5f + 0.5f) * viewport.x, (clip[1] / w * 0.5f + 0.5f) * viewport.y,
            clip[2] / w};
}

float pixels_per_unit(const CameraView& view, Vec3 world, Vec2 viewport) {
    // Row 1 of the projection scales view-space y into clip space: a unit covers that share of
    // the half height, divided by the depth for a perspective camera.
    const float half_height = viewport.y * 0.5f;
    // With a half height of 5 on a viewport 1920 pixels tall, this is 0.2 * 960 = 192 pixels,
    // whatever the depth.
    if (view.orthographic) return std::abs(view.projection.at(1, 1)) * half_height;
    const float depth = dot(world - view.eye, view.forward);
    if (!(depth > 0)) return 0;
    return std::abs(view.projection.at(1, 1)) * half_height / depth;
}

float canvas_scale(const Scene& scene, Vec2 size) {
    for (Object* root : scene.roots())
        if (root->canvas && root->local_scale.y > 0) return root->local_scale.y;
    // Without a usable canvas the reference screen is fitted by its tighter side: 540 x 1200 gives
    // min(0.5, 0.625) = 0.5.
    return std::min(size.x / 1080.0f, size.y / 1920.0f);
}

// [SECTION] Draw lists

FrameContents collect_frame(const Scene& scene, const CameraView& view,
                            std::size_t keep_order_from) {
    FrameContents out;
    Collector collector(view, out, keep_order_from);
    const Mat4 identity;
    // A canvas on a root excludes everything below it; the walk itself does not look for canvases
    // further down.
    for (Object* root : scene.roots())
        if (!root->canvas) collector.walk(*root, identity);
    collector.finish();
    return out;
}

Mesh merged_mesh(const MeshBatch& batch) {
    Mesh out;
    const Mesh& m = *batch.mesh;
    const std::size_t n = m.positions.size();
    // Normals or colours count only when there is one per vertex. Otherwise the merged mesh has no
    // normals, and vertices start from white.
    const bool with_normals = m.normals.size() == n, with_colours = m.colors.size() == n;
    out.positions.reserve(n * batch.instances.size());
    if (with_normals) out.normals.reserve(out.positions.capacity());
    out.colors.reserve(out.positions.capacity());
    out.indices.reserve(m.indices.size() * batch.instances.size());
    for (const MeshInstance& c : batch.instances) {
        // Indices of this copy are shifted by the vertices already written: for a mesh of three
        // vertices, triangle 0 1 2 of the second copy becomes 3 4 5.
        const auto first = static_cast<std::uint32_t>(out.positions.size());
        const float* k = c.normal_matrix;
        for (std::size_t i = 0; i < n; ++i) {
            out.positions.push_back(c.model.transform_point(m.positions[i]));
            if (with_normals) {
                const Vec3 v = m.normals[i];
                out.normals.push_back({k[0] * v.x + k[3] * v.y + k[6] * v.z,
                                       k[1] * v.x + k[4] * v.y + k[7] * v.z,
                                       k[2] * v.x + k[5] * v.y + k[8] * v.z});
            }
            const Color v = with_colours ? m.colors[i] : Color{1, 1, 1, 1};
            out.colors.push_back(
                {v.r * c.color.r, v.g * c.color.g, v.b * c.color.b, v.a * c.color.a});
        }
        // Stops before an incomplete triangle at the end of the index list.
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const std::uint32_t a = m.indices[t], b = m.indices[t + 1], d = m.indices[t + 2];
            // A triangle pointing past the mesh's vertices is left out, as the renderer does.
            if (a < n && b < n && d < n)
                out.indices.insert(out.indices.end(), {first + a, first + b, first + d});
        }
    }
    out.recalculate_bounds();
    return out;
}

} // namespace tv::desktop
