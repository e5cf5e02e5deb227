/*
 * Draws named icons as vector shapes into an ImGui draw list. draw_icon checks the name, wraps the
 * list, frame and colour in a Pen, and draw_named picks the strokes and fills for that name.
 * Shapes are given in icon units, with points between -1 and 1 and y up; Pen maps each point
 * through the frame and scales line widths by the frame's unit, so an icon follows the size and
 * direction of its frame.
 */
#include "desktop/ui/icons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace tv::desktop {

// Length of the shorter frame axis, used to scale line widths. With right (12, 0) and up (0, -10)
// it is 10, so a default stroke of 0.16 becomes 1.6 pixels. Taking the shorter axis keeps strokes
// from growing heavy in a stretched frame.
float IconFrame::unit() const {
    return std::min(std::sqrt(right.x * right.x + right.y * right.y),
                    std::sqrt(up.x * up.x + up.y * up.y));
}

namespace {

constexpr float stroke = 0.16f; // line width in icon units
// Turns degrees into the radians that std::cos and std::sin expect.
constexpr float deg = 3.14159265f / 180.0f;

// A point in icon units, kept apart from ImVec2 so that unmapped and screen coordinates cannot be
// mixed up.
struct P {
    float x, y;
};

/// Draws in icon coordinates through the frame.
class Pen {
  public:
    // The frame is copied but the draw list is held by reference, so the list must outlive the
    // pen.
    Pen(ImDrawList& draw, const IconFrame& frame, ImU32 color) : d_(draw), f_(frame), c_(color) {}

    void line(P a, P b, float w = stroke) { d_.AddLine(map(a), map(b), c_, px(w)); }

    // Lets icons write their points as a braced list. The defaults exist on this overload only;
    // callers with a vector pass the closing flag and width themselves.
    void polyline(std::initializer_list<P> points, bool closed = false, float w = stroke) {
        polyline(std::vector<P>(points), closed, w);
    }
    void polyline(const std::vector<P>& points, bool closed, float w) {
        // Points are mapped one by one before drawing, so a mirrored or turned frame needs no
        // special handling for open lines.
        std::vector<ImVec2> s;
        for (P p : points) s.push_back(map(p));
        d_.AddPolyline(s.data(), static_cast<int>(s.size()), c_, closed ? ImDrawFlags_Closed : 0,
                       px(w));
    }
    /// A filled convex polygon.
    void fill(const std::vector<P>& points) {
        // The winding is tested on the mapped points, not the icon's own, because the frame may
        // flip it.
        std::vector<ImVec2> s;
        for (P p : points) s.push_back(map(p));
        // ImGui's anti-aliased fill wants clockwise points on screen; mirrored frames flip them.
        float area = 0;
        // Sums the cross products of neighbouring points, which gives twice the signed area; the
        // modulo joins the last point to the first. With y down, the screen square (0,0), (10,0),
        // (10,10), (0,10) gives +200 and is clockwise, so it stays as it is. The same points in
        // reverse give -200 and are turned round.
        for (std::size_t i = 0; i < s.size(); ++i) {
            const ImVec2 &a = s[i], &b = s[(i + 1) % s.size()];
            area += a.x * b.y - b.x * a.y;
        }
        if (area < 0) std::reverse(s.begin(), s.end());
        d_.AddConvexPolyFilled(s.data(), static_cast<int>(s.size()), c_);
    }
    // The corners go round in order, as a convex polygon needs. In icon space they run
    // counter-clockwise, so in an upright frame fill reverses them.
    void rect(float x0, float y0, float x1, float y1) {
        fill({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
    void disc(P c, float r) { fill(circle(c, r, 0, 360)); }
    // The end point is left out because the closed polyline itself joins the last point to the
    // first; a repeated point would add a segment of no length. The width is centred on the
    // radius.
    void ring(P c, float r, float w = stroke) { polyline(circle(c, r, 0, 360, false), true, w); }
    /// An arc from angle a0 to a1 (degrees, counter-clockwise from +x in icon space).
    void arc(P c, float r, float a0, float a1, float w = stroke) {
        polyline(circle(c, r, a0, a1), false, w);
    }
    // Samples a cubic curve from a to e, with b and c as control points, in 24 straight pieces.
    // The loop includes both ends, so t reaches exactly 0 and 1 and the curve starts and stops on
    // the given points.
    void bezier(P a, P b, P c, P e, float w) {
        std::vector<P> pts;
        for (int i = 0; i <= 24; ++i) {
            float t = static_cast<float>(i) / 24, u = 1 - t;
            pts.push_back(
                {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * e.x,
                 u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * e.y});
        }
        polyline(pts, false, w);
    }

  private:
    ImVec2 map(P p) const { return f_.at(p.x, p.y); }
    // Widths never drop below one pixel, so small icons stay visible: with a unit of 5, a stroke
    // of 0.16 would be 0.8 and is drawn as 1.
    float px(float w) const { return std::max(1.0f, w * f_.unit()); }
    // Points along an arc, in equal steps from a0 to a1. When a1 is smaller the step is negative
    // and the arc runs clockwise.
    static std::vector<P> circle(P c, float r, float a0, float a1, bool include_end = true) {
        // About one segment for each 8 degrees, but at least 8: a full circle gets 45, and an arc
        // of 220 degrees gets 27.
        int n = std::max(8, static_cast<int>(std::abs(a1 - a0) / 8));
        std::vector<P> pts;
        for (int i = 0; i < n + (include_end ? 1 : 0); ++i) {
            float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * deg;
            pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        return pts;
    }

    ImDrawList& d_;
    IconFrame f_;
    ImU32 c_;
};

/// An arrow pointing along (dx, dy), one of the four axis directions.
void arrow(Pen& pen, float dx, float dy) {
    // Multiplies the point by the direction as if both were complex numbers, which rotates it from
    // the +x axis. For up, (0, 1), the tip (0.68, 0) lands on (0, 0.68). A direction that is not
    // of length 1 would also scale the arrow.
    auto turn = [&](float x, float y) { return P{x * dx - y * dy, x * dy + y * dx}; };
    // The shaft ends at 0.62, a little short of the tip at 0.68, so its blunt end does not stick
    // out past the head.
    pen.line(turn(-0.72f, 0), turn(0.62f, 0));
    pen.polyline({turn(0.12f, 0.52f), turn(0.68f, 0), turn(0.12f, -0.52f)});
}

// Builds the outline as 8 teeth, 45 degrees apart, with 4 points each. Offsets of 16 degrees lie
// on the root radius 0.60 and offsets of 9 degrees on the tip radius 0.86, which gives the teeth
// sloping sides. The offsets must stay in rising order, or the outline would cross itself.
void gear(Pen& pen) {
    std::vector<P> outline;
    for (int i = 0; i < 8; ++i) {
        float c = static_cast<float>(i) * 45.0f;
        for (auto [da, r] :
             {std::pair{-16.0f, 0.60f}, {-9.0f, 0.86f}, {9.0f, 0.86f}, {16.0f, 0.60f}}) {
            float a = (c + da) * deg;
            outline.push_back({r * std::cos(a), r * std::sin(a)});
        }
    }
    pen.polyline(outline, true, stroke * 0.8f);
    pen.ring({0, 0}, 0.26f, stroke * 0.8f);
}

void beam_logo(Pen& pen) {
    // The clamping wall with its hatch, and the beam bending down towards its free end.
    pen.rect(-0.80f, -0.85f, -0.64f, 0.85f);
    for (float y : {0.80f, 0.45f, 0.10f, -0.25f, -0.60f})
        pen.line({-0.80f, y}, {-0.98f, y - 0.22f}, stroke * 0.6f);
    // The first two points share the height 0.22, so the curve leaves the wall's face at x -0.64
    // horizontally, as a clamped beam does.
    pen.bezier({-0.64f, 0.22f}, {-0.05f, 0.22f}, {0.45f, 0.08f}, {0.92f, -0.32f}, stroke * 1.5f);
    pen.line({0.80f, 0.78f}, {0.80f, 0.12f}, stroke * 0.7f);
    // The head of the load arrow. The shaft above stops at 0.12, inside the triangle that reaches
    // from 0.20 down to -0.02, so no gap shows between them.
    pen.fill({{0.80f, -0.02f}, {0.92f, 0.20f}, {0.68f, 0.20f}});
}

// Returns false, with nothing drawn, for a name that has no branch. A name added here must also go
// into the list in icon_known, which draw_icon asks first.
bool draw_named(Pen& pen, std::string_view name) {
    if (name == "arrow_left")
        arrow(pen, -1, 0);
    else if (name == "arrow_right")
        arrow(pen, 1, 0);
    else if (name == "arrow_up")
        arrow(pen, 0, 1);
    else if (name == "arrow_down")
        arrow(pen, 0, -1);
    else if (name == "close") {
        pen.line({-0.58f, -0.58f}, {0.58f, 0.58f});
        pen.line({-0.58f, 0.58f}, {0.58f, -0.58f});
    } else if (name == "menu") {
        for (float y : {0.52f, 0.0f, -0.52f}) pen.line({-0.72f, y}, {0.72f, y});
    } else if (name == "help") {
        pen.ring({0, 0}, 0.86f, stroke * 0.75f);
        // Runs clockwise from 165 degrees over the top to -55, which forms the hook of the
        // question mark.
        pen.arc({0, 0.24f}, 0.27f, 165, -55, stroke * 0.9f);
        // Starts where the arc ends: 0.27 cos(-55°) is about 0.155, and 0.24 + 0.27 sin(-55°) is
        // about 0.02. Changing the arc means moving this point too.
        pen.line({0.155f, 0.02f}, {0.0f, -0.12f}, stroke * 0.9f);
        pen.line({0.0f, -0.12f}, {0.0f, -0.22f}, stroke * 0.9f);
        pen.disc({0, -0.47f}, 0.085f);
    } else if (name == "settings") {
        gear(pen);
    } else if (name == "camera") {
        pen.polyline({{-0.86f, -0.62f},
                      {0.86f, -0.62f},
                      {0.86f, 0.42f},
                      {0.36f, 0.42f},
                      {0.22f, 0.66f},
                      {-0.22f, 0.66f},
                      {-0.36f, 0.42f},
                      {-0.86f, 0.42f}},
                     true, stroke * 0.8f);
        pen.ring({0, -0.08f}, 0.30f, stroke * 0.8f);
    } else if (name == "plus") {
        pen.line({0, -0.72f}, {0, 0.72f});
        pen.line({-0.72f, 0}, {0.72f, 0});
    } else if (name == "trash") {
        pen.line({-0.78f, 0.54f}, {0.78f, 0.54f}, stroke * 0.8f);
        pen.polyline({{-0.26f, 0.54f}, {-0.20f, 0.80f}, {0.20f, 0.80f}, {0.26f, 0.54f}}, false,
                     stroke * 0.8f);
        pen.polyline({{-0.56f, 0.40f}, {-0.46f, -0.82f}, {0.46f, -0.82f}, {0.56f, 0.40f}}, false,
                     stroke * 0.8f);
        pen.line({-0.17f, 0.20f}, {-0.15f, -0.56f}, stroke * 0.6f);
        pen.line({0.17f, 0.20f}, {0.15f, -0.56f}, stroke * 0.6f);
    } else if (name == "check") {
        pen.polyline({{-0.68f, 0.02f}, {-0.20f, -0.46f}, {0.70f, 0.50f}}, false, stroke * 1.1f);
    } else if (name == "section_rectangle") {
        pen.rect(-0.55f, -0.78f, 0.55f, 0.78f);
    } else if (name == "section_u") {
        pen.rect(-0.68f, -0.78f, 0.68f, -0.50f);
        pen.rect(-0.68f, -0.78f, -0.40f, 0.78f);
        pen.rect(0.40f, -0.78f, 0.68f, 0.78f);
    } else if (name == "section_h") {
        pen.rect(-0.72f, -0.78f, -0.44f, 0.78f);
        pen.rect(0.44f, -0.78f, 0.72f, 0.78f);
        pen.rect(-0.44f, -0.14f, 0.44f, 0.14f);
    } else if (name == "section_i") {
        pen.rect(-0.68f, 0.52f, 0.68f, 0.78f);
        pen.rect(-0.68f, -0.78f, 0.68f, -0.52f);
        pen.rect(-0.13f, -0.52f, 0.13f, 0.52f);
    } else if (name == "section_hollow_rectangle") {
        // Half width, half height and wall thickness. Four bars leave the middle empty, since fill
        // can only draw convex shapes.
        const float x = 0.60f, y = 0.78f, t = 0.24f;
        pen.rect(-x, y - t, x, y);
        pen.rect(-x, -y, x, -y + t);
        // The side walls span just the height between the top and bottom bars, from -0.54 to 0.54,
        // so the corners are not painted twice.
        pen.rect(-x, -y + t, -x + t, y - t);
        pen.rect(x - t, -y + t, x, y - t);
    } else if (name == "section_circle") {
        pen.disc({0, 0}, 0.78f);
    } else if (name == "section_tube") {
        pen.ring({0, 0}, 0.64f, 0.28f);
    } else if (name == "beam_logo") {
        beam_logo(pen);
    } else {
        return false;
    }
    return true;
}

} // namespace

// Returns whether the icon was drawn. An unknown name leaves the draw list untouched, so the
// caller can fall back to something else.
bool draw_icon(ImDrawList& draw, std::string_view name, const IconFrame& frame, ImU32 color) {
    if (!icon_known(name)) return false;
    Pen pen(draw, frame, color);
    return draw_named(pen, name);
}

// Answers without needing a draw list. The list repeats the names of draw_named by hand: a name
// found only here is reported as known yet draws nothing, and one found only there is refused by
// draw_icon.
bool icon_known(std::string_view name) {
    static constexpr std::string_view names[] = {"arrow_left",
                                                 "arrow_right",
                                                 "arrow_up",
                                                 "arrow_down",
                                                 "close",
                                                 "menu",
                                                 "help",
                                                 "settings",
                                                 "camera",
                                                 "plus",
                                                 "trash",
                                                 "check",
                                                 "section_rectangle",
                                                 "section_u",
                                                 "section_h",
                                                 "section_i",
                                                 "section_hollow_rectangle",
                                                 "section_circle",
                                                 "section_tube",
                                                 "beam_logo"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

} // namespace tv::desktop
