// Tube building and the vertex gradient on the scene's mesh objects.
#include "render/tube_behaviours.h"

#include "platform/object.h"
#include "render/tube_mesh.h"

#include <utility>

namespace tv {

namespace {

// The built-in box and cylinder are drawn by every box and cylinder of the scene; writing into
// one would reshape or recolour them all.
bool shared_builtin(const std::shared_ptr<Mesh>& mesh) {
    return mesh == builtin_cube() || mesh == builtin_cylinder();
}

} // namespace

Mesh& Tubetest::mesh_holder() {
    if (!filter) {
        Object& o = object();
        if (!o.renderer) o.renderer.emplace();
        if (!o.renderer->mesh || shared_builtin(o.renderer->mesh))
            o.renderer->mesh = std::make_shared<Mesh>();
        filter = o.renderer->mesh;
    }
    return *filter;
}

void Tubetest::maketube() {
    TubeMeshData tube = make_tube_mesh(outerradius, thickness, height, nbSides);
    innerradius = tube.inner_radius;
    // Fill the same mesh object in place: every clone that shares it follows the rebuild.
    Mesh& mesh = mesh_holder();
    mesh.clear();
    mesh.positions = std::move(tube.positions);
    mesh.normals = std::move(tube.normals);
    mesh.uv = std::move(tube.uv);
    mesh.indices = std::move(tube.indices);
    mesh.recalculate_bounds();
}

void Shadertest::update() {
    Object& o = object();
    if (!o.renderer || !o.renderer->mesh) return;
    if (shared_builtin(o.renderer->mesh))
        o.renderer->mesh = std::make_shared<Mesh>(*o.renderer->mesh);
    Mesh& mesh = *o.renderer->mesh;
    std::vector<Color> colours = vertical_gradient(mesh.positions, colorTop, colorBottom);
    // Same colours as last frame: leave the version alone so nothing is uploaded again.
    if (colours == mesh.colors) return;
    mesh.colors = std::move(colours);
    mesh.touch();
}

} // namespace tv
