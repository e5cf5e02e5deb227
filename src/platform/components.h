// The data components a scene object can carry: meshes and render materials, renderers,
// 3D text captions, sprites, cameras, colliders and canvases.
//
// Owns: plain data and the few invariants that belong to it (a mesh's bounds and version).
// Must not touch: the hierarchy or any drawing API; the desktop renderer reads these.
#pragma once

#include "platform/handle.h"
#include "platform/math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// [SECTION] Meshes

struct Bounds {
    Vec3 center;
    Vec3 extents; ///< half size
};

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> indices; ///< triangles, three per face
    std::vector<Color> colors;          ///< per-vertex colours; empty means white
    Bounds bounds;
    /// Grows on every change so that a renderer knows to upload the mesh again.
    std::uint64_t version = 0;

    void clear();
    void recalculate_bounds();
    void touch() { ++version; }
};

/// A unit cube centred on its origin, with flat normals (shared by every box in the scene).
std::shared_ptr<Mesh> builtin_cube();
/// A cylinder of diameter 1 and height 2 along local y, centred on its origin.
std::shared_ptr<Mesh> builtin_cylinder();

// [SECTION] Render materials

/// How the desktop renderer shades a material.
enum class Shading { Lit, Metal, Wood, Carbon, Plastic, Ghost, Unlit };

struct RenderMaterial {
    std::string name;
    Shading shading = Shading::Lit;
    Color color; ///< the main colour "_Color"

    bool transparent() const {
        return shading == Shading::Plastic || shading == Shading::Ghost || color.a < 1.0f;
    }
};

/// Draws a mesh with a material. A per-renderer colour overrides the material's "_Color"
/// without changing the shared material, so every slice can have its own colour.
struct Renderer {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<RenderMaterial> material;
    std::optional<Color> color_override;

    void set_material(std::shared_ptr<RenderMaterial> m) {
        material = std::move(m);
        color_override.reset();
    }
    void set_color(Color c) { color_override = c; }
    Color color() const {
        if (color_override) return *color_override;
        return material ? material->color : Color{};
    }
};

// [SECTION] Captions and sprites

/// A caption drawn in the 3D scene, facing along the object's -z like a sign.
struct TextMesh {
    std::string text;
    Color color{0.1f, 0.1f, 0.12f, 1};
    float character_size = 0.1f; ///< height of a line in local units
};

enum class SpriteShape { Quad, Triangle, Arrowhead };

/// A flat picture in the 3D scene (the dimension arrows); the tint multiplies its colour.
struct Sprite {
    SpriteShape shape = SpriteShape::Quad;
    Color color{1, 1, 1, 1};
    Color tint{1, 1, 1, 1};
};

// [SECTION] Cameras and colliders

struct Camera {
    bool orthographic = false;
    float orthographic_size = 5; ///< half the visible height, in scene units
    float field_of_view = 60;    ///< vertical, degrees
    /// On a screen narrower than this width / height ratio (a phone taller than the app's
    /// shape), the camera shows the width it shows at this ratio and the height grows, so what
    /// it frames keeps its size and stays in the middle of the taller view. 0: the height stays.
    float keeps_width_below = 0;
    float near_plane = 0.01f;
    float far_plane = 5000;
    int depth = 0; ///< the active camera with the highest depth is the one that draws
    Color background{0.93f, 0.94f, 0.96f, 1};
};

/// A box in the object's local space that ray casts can hit.
struct Collider {
    Vec3 center;
    Vec3 size{1, 1, 1};
};

/// Marks the root of a UI hierarchy laid out in reference pixels. The scene maps the
/// reference area onto the screen each frame by setting the canvas object's pose.
///
/// On a screen taller than the reference, the canvas keeps the screen's width and grows upwards
/// by `extra` reference pixels: the reference area stands on the bottom edge
/// (`stands_on_bottom`) or in the middle, the markers in `tops` rise with the top edge and those
/// in `middles` with the middle, and widgets that fill the height reach both edges. On a wider
/// screen the reference area stands in the middle, its height filling the screen's.
struct Canvas {
    Vec2 reference{1080, 1920};
    bool stands_on_bottom = false;
    /// Markers at their parent's origin that the layout lifts (their local y is the layout's).
    std::vector<Handle> tops, middles;
    /// Set by the layout: reference pixels of screen height beyond the reference, and how many
    /// of those lie below the reference area.
    float extra = 0, below = 0;

    /// The canvas y of the screen's bottom and top edges.
    float bottom() const { return -below; }
    float top() const { return reference.y + extra - below; }
};

/// The most a canvas grows on a tall screen, in reference heights: beyond it, the grown area
/// stands in the middle of the screen (what waits above the screen waits beyond this).
inline constexpr float most_canvas_growth = 1;

} // namespace tv
