// The engineering results of one beam problem: per-slice rows (deflection, slope, shear,
// moment, stress, utilisation in both planes), the clamp's reactions, the exact maxima, the
// largest stress with the utilisation and the safety factor.
//
// Owns: the problem as numbers (material, section, loads in SI units, in double precision) and
// the pure functions from it to the results.
// Must not touch: the scene or the controller; analysis/ fills a BeamProblem from the app's
// fields and controls, and the pages, the dump and the export only read the results.
//
// Plane names: "y" is the vertical plane (loads up and down, bending with I_z), "z" the
// horizontal one (loads to the right and left, bending with I_y). A moment or shear "_y" is the
// one of the vertical loads.
#pragma once

#include "model/beam_statics.h"
#include "model/load_list.h"
#include "model/section.h"

#include <optional>
#include <string>
#include <vector>

namespace tv {

/// One force of the load list as the user entered it, and what it is in SI units.
struct LoadEntry {
    LoadKind kind = LoadKind::EndOfBeam;
    double typed = 0;       ///< the value as typed
    std::string unit;       ///< "N", "KN", "Kg" or "g"; a moment's or part load's own unit
    std::string direction;  ///< "Downwards", "Upwards", "To the right" or "To the left"
    double place_typed = 0; ///< middle kind, moment, part load's start: the place as typed
    std::string place_unit; ///< its unit: "m", "dm", "cm" or "mm"
    double newtons = 0;     ///< the force in N (the total, for a spread force), unsigned; a
                            ///< moment in N m; a part load's q1 in N/m
    double place = 0;       ///< m from the clamp (the length for the free end's force); a part
                            ///< load's start
    double typed2 = 0, newtons2 = 0; ///< part load: q2 as typed and in N/m
    double end_typed = 0;            ///< part load: the end as typed
    std::string end_unit;            ///< part load: the end's unit
    double end = 0;                  ///< part load: the end, m from the clamp
    bool vertical = true;
    int sign = 1; ///< along +y (up) or +z (right)
};

struct BeamProblem {
    std::string material;
    double emod = 0;         ///< Pa
    double yield_stress = 0; ///< Pa
    double density = 0;      ///< kg/m^3
    ShapeKind shape = ShapeKind::Rectangle;
    double b = 0, h = 0, t = 0, r = 0, tt = 0; ///< section dimensions, m
    double iz = 0, iy = 0;                     ///< m^4, as the run used them
    double cy = 0, cz = 0;                     ///< m, the farthest fibres from the centroidal axes
    double length = 0;                         ///< m
    int slices = 0;
    std::vector<LoadEntry> loads;
    bool own_weight = false;
    double own_weight_per_metre = 0; ///< N/m, downwards, when own_weight
    PlaneLoads y, z;                 ///< the loads by plane, from `loads` and the own weight
};

/// Whether two problems are the same to the bit in everything entered (every field above but
/// the planes, which follow from the loads): the one's results are then the other's. A field
/// added to BeamProblem or LoadEntry is added there too.
bool same_problem(const BeamProblem& a, const BeamProblem& b);

/// Sorts the problem's loads into its two planes (fills `y` and `z`).
void collect_planes(BeamProblem& p);

/// The largest normal stress (Pa) of a section carrying moment `my` of the vertical loads and
/// `mz` of the horizontal ones (N m): |my| cy / Iz + |mz| cz / Iy, whose corners carry both, or
/// for the round bar and the tube the resultant sqrt((my/Iz)^2 + (mz/Iy)^2) R. Not a number
/// when a second moment is not a positive number.
double largest_stress(const BeamProblem& p, double my, double mz);

/// stress / yield stress; not a number when the yield stress is not a positive number.
double utilisation_of(const BeamProblem& p, double stress);

struct ResultRow {
    double x = 0;
    double deflection_y = 0, deflection_z = 0; ///< m
    double slope_y = 0, slope_z = 0;           ///< rad
    double shear_y = 0, shear_z = 0;           ///< N
    double moment_y = 0, moment_z = 0;         ///< N m
    double stress = 0;                         ///< Pa
    double utilisation = 0;                    ///< stress / yield stress
};

/// One row at the clamp, then one per slice at x = L i / N, i = 1 ... N.
std::vector<ResultRow> result_rows(const BeamProblem& p);

struct ResultsSummary {
    ClampReaction reaction_y, reaction_z;
    Extreme deflection_y, deflection_z, slope_y, slope_z, shear_y, shear_z, moment_y, moment_z;
    Extreme deflection; ///< the larger of the two planes' (ties go to z, as the run's)
    bool deflection_vertical = false;
    /// The free end's deflections (m) and slopes (rad) in each plane.
    double tip_deflection_y = 0, tip_deflection_z = 0, tip_slope_y = 0, tip_slope_z = 0;
    double tip_displacement = 0; ///< m, how far the free end moves, both planes together
    Extreme stress;              ///< Pa, and where
    double utilisation = 0;      ///< of the largest stress
    /// 1 / utilisation; none when nothing is stressed ("no stress").
    std::optional<double> safety_factor;
};

/// Everything above, exactly: maxima at the clamp, on both sides of every point force and
/// where a curve turns, not only at the slices.
ResultsSummary summarise(const BeamProblem& p);

/// A problem with its summary, as one run produced them. The per-slice rows are a pure
/// function of the problem (result_rows); the table and the dump work them out when they are
/// written, so that a run pays only for what it shows.
struct EngineeringResults {
    BeamProblem problem;
    ResultsSummary summary;
};
EngineeringResults engineering_results(BeamProblem problem);

/// "solid rectangle", "U-section", ... as the section is named in files and on screen.
const char* shape_name(ShapeKind kind);

} // namespace tv
