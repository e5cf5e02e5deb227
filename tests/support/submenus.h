// Test helpers: force sub-menus built by hand, with just the labels the readings look at.
#pragma once

#include "platform/scene.h"

#include <string>
#include <utility>
#include <vector>

namespace tv::testing {

/// A label child with a name and a text.
inline Object& add_label(Scene& scene, Object& parent, const std::string& name,
                         const std::string& text) {
    Object& o = scene.create(name, &parent);
    o.widget = Widget{};
    o.widget->kind = WidgetKind::Label;
    o.widget->text = text;
    return o;
}

/// A sub-menu of the given clone name with (part name, text) labels in order.
inline Object& add_submenu(Scene& scene, Object& container, const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& parts) {
    Object& m = scene.create(name, &container);
    for (auto& [n, t] : parts) add_label(scene, m, n, t);
    return m;
}

inline Object& end_load(Scene& s, Object& c, const std::string& value, const std::string& unit,
                        const std::string& orientation) {
    return add_submenu(
        s, c, "Sub-menu-force-end-of-beam(Clone)",
        {{"Label_orientation", orientation}, {"Text_endforce", value}, {"Label_endforce", unit}});
}

inline Object& middle_load(Scene& s, Object& c, const std::string& value, const std::string& unit,
                           const std::string& orientation, const std::string& loc,
                           const std::string& loc_unit) {
    return add_submenu(s, c, "Sub-menu-force-middle(Clone)",
                       {{"Label_orientation", orientation},
                        {"Text_middleforce", value},
                        {"Label_middleforce", unit},
                        {"Text_loca", loc},
                        {"Label_loca", loc_unit}});
}

inline Object& uniform_load(Scene& s, Object& c, const std::string& value, const std::string& unit,
                            const std::string& orientation) {
    return add_submenu(s, c, "Sub-menu-force-uniform(Clone)",
                       {{"Label_orientation", orientation},
                        {"Text_uniformforce", value},
                        {"Label_uniformforce", unit}});
}

} // namespace tv::testing
