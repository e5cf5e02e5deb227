// The four diagrams along the beam (deflection, rotation, shear force, bending moment): what
// each plot draws, as data.
//
// Owns: sampling the curves exactly (both sides of every point force, the turns between the
// slices), the axes' ranges and ticks, the largest value's mark and label, the slider's line.
// Must not touch: the scene (render/diagrams.cpp puts the data on the page's widgets).
#pragma once

#include "model/beam_results.h"
#include "platform/numbers.h"
#include "platform/widget.h"

#include <string>
#include <vector>

namespace tv {

enum class DiagramKind { Deflection, Rotation, Shear, Moment };

inline constexpr Color vertical_plane_colour{0.13f, 0.42f, 0.78f, 1}; ///< y, the vertical plane
inline constexpr Color sideways_plane_colour{0.90f, 0.45f, 0.10f, 1}; ///< z, the sideways one

/// The names of the four plots on the diagrams page, in the order of the kinds above.
inline constexpr const char* diagram_plot_names[4] = {"Plot_deflection", "Plot_rotation",
                                                      "Plot_shear", "Plot_moment"};
/// How many tick labels each axis of a plot keeps ready.
inline constexpr int diagram_tick_labels = 8;

/// Round tick values over [lo, hi]: steps of 1, 2 or 5 times a power of ten, at most
/// `most` + 1 ticks, the range widened to whole steps. A range without width gets one around
/// its value.
struct Ticks {
    double lo = 0, hi = 1, step = 1;
    std::vector<double> values;
};
Ticks nice_ticks(double lo, double hi, int most);

/// A tick's place along its axis (0...1) and its text.
struct TickMark {
    float at = 0;
    std::string text;
};

struct Diagram {
    std::string title;           ///< with its unit, e.g. "Shear force (N)"
    std::vector<Stroke> strokes; ///< grid, zero line, both planes' curves, slider line, mark
    std::vector<TickMark> x_ticks, y_ticks;
    Vec2 mark{0, 0}; ///< the largest value's place in the plot's unit box
    std::string mark_text;
    std::string place_text; ///< the values at the slider's place, e.g. "y -59.4 µm, z 1.20 mm"
    std::string x_title;    ///< the place axis with its unit, "x (m)" or "x (ft)"
};

/// The diagram of `kind` for a run, with the slider's place (`place` m from the clamp, the
/// slice whose values the results show) drawn as a line and its values written out, in the
/// units of `system` (in US customary units the place axis is in feet).
Diagram make_diagram(const EngineeringResults& results, DiagramKind kind, double place,
                     UnitSystem system = UnitSystem::SI);

} // namespace tv
