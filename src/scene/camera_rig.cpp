#include "scene/camera_rig.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "scene/build_helpers.h"
#include "scene/layout.h"
#include "shell/collision_camera.h"

namespace tv {

namespace {

// Where the iso camera's glide ends for the start problem (0.4 m beam, 5 cm section).
constexpr Vec3 iso_start{0.97f, 0.142f, -0.97f};
constexpr Vec3 beam_middle{0.2f, 0, 0};
// The camera looks this much below the beam so that the beam sits in the upper part of the
// portrait screen, above the controls. Its rotation never changes afterwards; only its
// position glides.
constexpr float look_below_degrees = 19;

Object& camera_object(Scene& s, Object* parent, const char* name) {
    Object& c = s.create(name, parent);
    c.camera = Camera{};
    // Framed for the app's portrait shape: a taller phone sees more above and below.
    c.camera->keeps_width_below = layout::canvas_size.x / layout::canvas_size.y;
    return c;
}

} // namespace

void build_cameras(Scene& s, MainScript& ms) {
    Object& iso = camera_object(s, nullptr, "Cameraiso");
    iso.local_position = iso_start;
    iso.local_rotation =
        build::look_rotation(iso_start, beam_middle) * Quat::from_euler({look_below_degrees, 0, 0});
    ms.Cameraiso = &iso;

    // On the beam's axis far beyond the free end, facing the section.
    Object& ort = camera_object(s, nullptr, "Cameraort");
    ort.camera->orthographic = true;
    ort.camera->orthographic_size = 0.085f;
    ort.local_position = {998, 0, 0};
    ort.set_local_euler_angles({0, -90, 0});
    ort.set_active(false);
    ms.Cameraort = &ort;
    ms.front_view_band = {layout::front_view_bottom, layout::front_view_top};

    // The free camera orbits `center`; the length entry moves the pivot and the arm, the zoom
    // moves the camera along the arm. Placed as for the 0.4 m start beam.
    Object& center = s.create("center");
    center.local_position = {0.4f / 1.5f, 0, 0};
    Object& arm = s.create("camerauserparentT", &center);
    arm.local_position = {0, 0, 0.4f * -0.715f + -1.689f};
    Object& user = camera_object(s, &arm, "Camerauser");
    user.local_position = {0, 0, -0.3f};
    user.set_active(false);
    user.add<Collisioncamera>().center = &center;
    ms.center = &center;
    ms.camerauserparentT = &arm;
    ms.Camerauser = &user;
}

void build_camera_colliders(Scene& s) {
    Object& ground = s.create("Ground");
    ground.local_position = {0, -1.2f - 0.1f, 0};
    ground.collider = Collider{{}, {60, 0.2f, 60}};
}

} // namespace tv
