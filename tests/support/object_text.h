// Test helper: everything an object and its subtree carry, written out as one text, so that a
// copy the scene made again from one set aside can be compared with a new copy.
#pragma once

#include "platform/object.h"

#include <iomanip>
#include <sstream>
#include <string>
#include <typeinfo>

namespace tv::testing {

namespace detail {

inline void write_object(std::ostringstream& out, const Object& o, int depth) {
    const auto v = [&out](Vec3 p) { out << p.x << ' ' << p.y << ' ' << p.z << ' '; };
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name() << " tag=" << o.tag()
        << " active=" << o.active_self() << " alive=" << o.alive() << " at ";
    v(o.local_position);
    out << "turn " << o.local_rotation.w << ' ' << o.local_rotation.x << ' ' << o.local_rotation.y
        << ' ' << o.local_rotation.z << " scale ";
    v(o.local_scale);
    if (o.renderer) {
        const Renderer& r = *o.renderer;
        out << "renderer " << r.mesh.get() << ' ' << r.material.get();
        if (r.color_override)
            out << " colour " << r.color_override->r << ' ' << r.color_override->g << ' '
                << r.color_override->b << ' ' << r.color_override->a;
        out << ' ';
    }
    if (o.text_mesh) out << "text '" << o.text_mesh->text << "' ";
    if (o.widget) out << "widget '" << o.widget->text << "' ";
    out << "sprite=" << o.sprite.has_value() << " camera=" << o.camera.has_value()
        << " collider=" << o.collider.has_value() << " canvas=" << o.canvas.has_value();
    for (const Behaviour* b : o.behaviours())
        out << " [" << typeid(*b).name() << (b->started() ? " started" : "") << ']';
    out << '\n';
    for (const Object* c : o.children()) write_object(out, *c, depth + 1);
}

} // namespace detail

inline std::string object_text(const Object& o) {
    std::ostringstream out;
    out << std::setprecision(9);
    detail::write_object(out, o, 0);
    return out.str();
}

} // namespace tv::testing
