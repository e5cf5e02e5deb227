/*
 * Turns the solved beam's load curves into a drawable diagram: strokes and tick positions as
 * fractions of the plot, plus the texts beside them. The diagram kind picks one curve and an axis
 * unit, then both load planes are sampled in that unit. Their joint range, rounded outwards by the
 * tick routine, fixes the vertical mapping, so the ticks must exist before a value can be placed.
 * Strokes are appended from back to front: grid, axis, curves, slider line, mark. Lengths and
 * places stay in metres until they are mapped or written out.
 */
#include "render/diagram.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

constexpr Color grid_grey{0.86f, 0.88f, 0.91f, 1};
constexpr Color axis_grey{0.55f, 0.58f, 0.63f, 1};
constexpr Color slider_green{0.337f, 0.718f, 0.580f, 1};
constexpr Color mark_ink{0.13f, 0.15f, 0.19f, 1};

struct Plotted {
    const char* title;
    double scale; ///< from SI to the axis's unit
    Curve curve;
};

// Rotation has no US variant: its case leaves the first switch and falls through to the shared
// degrees entry. The scale multiplies an SI value, so with inches a deflection of 0.0254 m plots
// as 1.
Plotted quantity(DiagramKind kind, UnitSystem system) {
    if (system == UnitSystem::US) switch (kind) {
        case DiagramKind::Deflection:
            return {"Deflection (in)", 1 / metres_per_inch, Curve::Deflection};
        case DiagramKind::Rotation:
            break;
        case DiagramKind::Shear:
            return {"Shear force (lbf)", 1 / newtons_per_pound_force, Curve::Shear};
        case DiagramKind::Moment:
            return {"Bending moment (lbf ft)", 1 / (newtons_per_pound_force * metres_per_foot),
                    Curve::Moment};
        }
    switch (kind) {
    case DiagramKind::Deflection:
        return {"Deflection (mm)", 1000, Curve::Deflection};
    case DiagramKind::Rotation:
        return {"Rotation (degrees)", 180 / std::numbers::pi, Curve::Slope};
    case DiagramKind::Shear:
        return {"Shear force (N)", 1, Curve::Shear};
    case DiagramKind::Moment:
        return {"Bending moment (N m)", 1, Curve::Moment};
    }
    return {"", 1, Curve::Shear};
}

// A value of the curve (SI units) as the page writes it: three digits in a unit that reads.
std::string value_text(double si, Curve c, UnitSystem u) {
    switch (c) {
    case Curve::Deflection:
        return format_quantity(si, Quantity::Length, u);
    case Curve::Slope:
        return format_readable(si * 180 / std::numbers::pi) + " degrees";
    case Curve::Shear:
        return format_quantity(si, Quantity::Force, u);
    case Curve::Moment:
        return format_quantity(si, Quantity::Moment, u);
    }
    return "-";
}

struct Sample {
    double x, value;
};

// The curve of one plane, sampled on every stretch with its own polynomial: a point force's
// jump in the shear shows as a step, and nothing between the slices is cut off.
std::vector<Sample> sample_plane(const PlaneLoads& loads, double L, double EI, const Plotted& q) {
    std::vector<Sample> out;
    const std::vector<double> edges = stretch_edges(loads, L);
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double lo = edges[i], hi = edges[i + 1];
        // Asking at the middle of the stretch keeps the choice of polynomial away from the edges,
        // where two stretches meet.
        const PlaneCurves curves = curves_at(loads, L, EI, 0.5 * (lo + hi));
        const Poly& p = curves.of(q.curve);
        // Points are shared out by length: a quarter of the beam gets 40 intervals, a tiny stretch
        // still gets 2. Both ends are included, so an inner edge is sampled twice, once from each
        // side, and a jump becomes an upright line.
        const int n = std::max(2, static_cast<int>(std::ceil(160 * (hi - lo) / L)));
        for (int j = 0; j <= n; ++j) {
            const double x = lo + (hi - lo) * j / n;
            const double v = p.at(x) * q.scale;
            if (std::isfinite(v)) out.push_back({x, v});
        }
    }
    return out;
}

// Shear and moment get a stiffness of 1, so their diagrams don't vary with the modulus or the
// section. Bending in the vertical plane goes with iz, sideways bending with iy.
double stiffness_of(const BeamProblem& p, bool vertical, Curve c) {
    if (c == Curve::Shear || c == Curve::Moment) return 1;
    return p.emod * (vertical ? p.iz : p.iy);
}

Extreme plane_extreme(const ResultsSummary& s, Curve c, bool vertical) {
    switch (c) {
    case Curve::Shear:
        return vertical ? s.shear_y : s.shear_z;
    case Curve::Moment:
        return vertical ? s.moment_y : s.moment_z;
    case Curve::Slope:
        return vertical ? s.slope_y : s.slope_z;
    case Curve::Deflection:
        return vertical ? s.deflection_y : s.deflection_z;
    }
    return {};
}

std::string tick_text(double v, double step) {
    // Whole steps, so 0.30000000000000004 reads 0.3.
    const double k = std::round(v / step);
    // A rounded zero may carry a minus sign; the plain 0 keeps "-0" off the axis.
    const double clean = k == 0 ? 0 : k * step;
    return format_significant(clean, 6);
}

} // namespace

// Picks a step of 1, 2, 5 or 10 times a power of ten and widens the range to whole steps. The
// limit governs the step size, not the final count: -1 to 7 with 4 gives step 2 and a range of -2
// to 8, which is five steps.
Ticks nice_ticks(double lo, double hi, int most) {
    Ticks t;
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
    if (lo > hi) std::swap(lo, hi);
    // A range without width would give a zero step and a logarithm of zero. It is padded instead:
    // 0 to 0 becomes -1 to 1, and 6 to 6 becomes 3 to 9.
    if (hi - lo <= std::max(std::abs(lo), std::abs(hi)) * 1e-12) {
        const double pad = lo == 0 ? 1 : std::abs(lo) * 0.5;
        lo -= pad;
        hi += pad;
    }
    most = std::max(1, most);
    const double raw = (hi - lo) / most;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power * 10;
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (power * f >= raw * (1 - 1e-12)) {
            step = power * f;
            break;
        }
    t.step = step;
    // The slack keeps an end that already lies on a step in place: 0.3 / 0.1 comes out just under
    // 3, and a bare floor would add a whole step below.
    t.lo = std::floor(lo / step + 1e-9) * step;
    t.hi = std::ceil(hi / step - 1e-9) * step;
    // Counting in whole steps avoids accumulated rounding and makes the zero tick exactly 0, which
    // the axis colouring tests for.
    for (double k = std::round(t.lo / step); k <= std::round(t.hi / step); k += 1)
        t.values.push_back(k * step);
    return t;
}

Diagram make_diagram(const EngineeringResults& r, DiagramKind kind, double place,
                     UnitSystem system) {
    const Plotted q = quantity(kind, system);
    const BeamProblem& p = r.problem;
    const double L = p.length;
    Diagram d;
    d.title = q.title;
    // The place axis in the unit a beam's length is given in.
    const bool us = system == UnitSystem::US;
    const double x_scale = us ? 1 / metres_per_foot : 1;
    d.x_title = us ? "x (ft)" : "x (m)";
    // Without a positive length, NaN included, only the titles are filled in; the mapping below
    // divides by the length.
    if (!(L > 0)) return d;

    const std::vector<Sample> y = sample_plane(p.y, L, stiffness_of(p, true, q.curve), q);
    const std::vector<Sample> z = sample_plane(p.z, L, stiffness_of(p, false, q.curve), q);
    // Starting from zero keeps the zero line inside the range even when the curves lie wholly on
    // one side of it. With no load at all the ticks run from -1 to 1 and the flat curve sits at
    // 0.5.
    double lo = 0, hi = 0;
    for (const auto* plane : {&y, &z})
        for (const Sample& s : *plane) {
            lo = std::min(lo, s.value);
            hi = std::max(hi, s.value);
        }
    const Ticks vt = nice_ticks(lo, hi, 4);
    const auto u = [&](double x) { return static_cast<float>(x / L); };
    const auto v = [&](double value) {
        return static_cast<float>((value - vt.lo) / (vt.hi - vt.lo));
    };

    for (double t : vt.values) {
        d.strokes.push_back(
            {{{0, v(t)}, {1, v(t)}}, t == 0 ? axis_grey : grid_grey, t == 0 ? 3.0f : 2.0f});
        d.y_ticks.push_back({v(t), tick_text(t, vt.step)});
    }
    const Ticks xt = nice_ticks(0, L * x_scale, 4);
    for (double t : xt.values)
        if (t <= L * x_scale * (1 + 1e-9))
            d.x_ticks.push_back({u(t / x_scale), tick_text(t, xt.step)});
    d.strokes.push_back({{{0, 0}, {0, 1}}, axis_grey, 3});

    // The sideways plane first, so the vertical one reads on top where they coincide.
    for (const auto& [samples, colour] :
         {std::pair{&z, sideways_plane_colour}, std::pair{&y, vertical_plane_colour}}) {
        Stroke s{{}, colour, 5};
        for (const Sample& p0 : *samples) s.points.push_back({u(p0.x), v(p0.value)});
        d.strokes.push_back(std::move(s));
    }

    // A place that isn't finite falls back to the beam's end; others are held within the beam.
    const double x = std::clamp(std::isfinite(place) ? place : L, 0.0, L);
    d.strokes.push_back({{{u(x), 0}, {u(x), 1}}, slider_green, 4});
    // The values at the slider's line: the vertical plane's, and the sideways one's where it
    // carries a load; an angle's unit is said once.
    const auto at_x = [&](const PlaneLoads& loads, bool vertical) {
        const double v =
            curves_at(loads, L, stiffness_of(p, vertical, q.curve), x).of(q.curve).at(x);
        return q.curve == Curve::Slope ? format_readable(v * q.scale)
                                       : value_text(v, q.curve, system);
    };
    d.place_text = "y " + at_x(p.y, true);
    if (carries_load(p.z)) d.place_text += ", z " + at_x(p.z, false);
    if (q.curve == Curve::Slope) d.place_text += " degrees";

    const Extreme ey = plane_extreme(r.summary, q.curve, true);
    const Extreme ez = plane_extreme(r.summary, q.curve, false);
    // Compared by size regardless of sign; a tie goes to the vertical plane.
    const bool vertical = std::abs(ey.value) >= std::abs(ez.value);
    const Extreme e = vertical ? ey : ez;
    d.mark = {u(e.place), v(e.value * q.scale)};
    const float dx = 0.014f, dy = 0.05f;
    // A diamond around the extreme, its first corner repeated to close the outline; the offsets
    // are fractions of the plot, not beam units.
    d.strokes.push_back({{{d.mark.x - dx, d.mark.y},
                          {d.mark.x, d.mark.y + dy},
                          {d.mark.x + dx, d.mark.y},
                          {d.mark.x, d.mark.y - dy},
                          {d.mark.x - dx, d.mark.y}},
                         mark_ink,
                         4});
    d.mark_text = "largest " + value_text(e.value, q.curve, system) + (vertical ? " (y)" : " (z)") +
                  " at " + format_quantity(e.place, Quantity::Length, system);
    return d;
}

} // namespace tv
