#include "scene/render_materials.h"

#include "model/main_script.h"
#include "scene/build_helpers.h"

namespace tv {

void build_render_materials(MainScript& ms) {
    ms.metalmat = build::material("metalmat", Shading::Metal, {0.86f, 0.86f, 0.86f, 1});
    ms.woodmat = build::material("woodmat", Shading::Wood, {0.72f, 0.52f, 0.32f, 1});
    ms.carbonmat = build::material("carbonmat", Shading::Carbon, {0.17f, 0.17f, 0.19f, 1});
    // The catalogue tints the plastics; this is the look of an untinted clear plastic.
    ms.transparentplastic =
        build::material("transparentplastic", Shading::Plastic, {0.82f, 0.90f, 0.96f, 0.55f});
    ms.transparentmat = build::material("transparentmat", Shading::Ghost, {0.70f, 0.85f, 1, 0.25f});
}

} // namespace tv
