// Vector icons drawn with Dear ImGui's draw list: the app's arrows, menu and tool glyphs, the
// seven cross-section glyphs and the beam logo.
//
// Owns: the icon names the UI knows and their drawings.
// Must not touch: widgets or the scene; callers pass where and in which colour.
//
// Icons are drawn in a square of their own coordinates, x and y in [-1, 1] with y up; a frame
// maps that square onto the screen, so turned and mirrored widgets turn their icons too.
#pragma once

#include <imgui.h>

#include <string_view>

namespace tv::desktop {

/// Where an icon lands: icon point (x, y) goes to centre + x * right + y * up (ImGui pixels,
/// y down, so `up` normally points to negative y).
struct IconFrame {
    ImVec2 center;
    ImVec2 right; ///< half the icon's width, as a screen vector
    ImVec2 up;    ///< half the icon's height, as a screen vector

    ImVec2 at(float x, float y) const {
        return {center.x + right.x * x + up.x * y, center.y + right.y * x + up.y * y};
    }
    /// Screen pixels per icon unit (the shorter of the two half-axes).
    float unit() const;
};

/// Draws the icon called `name` in `color`; false (and nothing drawn) for unknown names.
bool draw_icon(ImDrawList& draw, std::string_view name, const IconFrame& frame, ImU32 color);
/// True for the names draw_icon knows.
bool icon_known(std::string_view name);

} // namespace tv::desktop
