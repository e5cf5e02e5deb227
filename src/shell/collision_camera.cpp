/*
 * Each update casts three short rays from the object, up, down and along negative x, and turns the
 * center pivot by one degree for each that hits.
 */
#include "shell/collision_camera.h"

#include "platform/scene.h"

namespace tv {

void Collisioncamera::update() {
    const Scene& sc = scene();
    const Vec3 from = object().position();
    constexpr float reach = 0.8f;
    touchceiling = sc.raycast(from, {0, 1, 0}, reach).has_value();
    touchground = sc.raycast(from, {0, -1, 0}, reach).has_value();
    touch = sc.raycast(from, {-1, 0, 0}, reach).has_value();
    if (!center) return;
    if (touchceiling) center->rotate({-1, 0, 0});
    if (touchground) center->rotate({1, 0, 0});
    if (touch) {
        // The yaw picks the direction: 180 turns by +1, while 0, 90 or 300 turn by -1.
        const float yaw = center->euler_angles().y;
        center->rotate({0, yaw > 90 && yaw < 270 ? 1.0f : -1.0f, 0});
    }
}

} // namespace tv
