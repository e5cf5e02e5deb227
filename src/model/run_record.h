// The results of one run, kept as data beside the slices it drew.
//
// Owns: the true per-slice results (SI units, never scaled for display) and what the run knew
// about them: how many slices, which beam, which stiffness, whether they can be shown.
// Must not touch: the scene. The slices' transforms are the drawing; labels, colours and
// read-outs take their numbers from here.
#pragma once

#include "model/beam_results.h"
#include "model/problem_check.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace tv {

/// One slice's true results. Each plane's deflection and rotation lie side by side: the run
/// adds a load's two increments together, and this order keeps that loop at its speed.
struct SliceResult {
    float x = 0;            ///< m from the clamp
    float deflection_y = 0; ///< m, vertical (+ up)
    float rotation_y = 0;   ///< rad, slope in the vertical plane
    float deflection_z = 0; ///< m, sideways (+ towards +z)
    float rotation_z = 0;   ///< rad, slope in the horizontal plane
    float moment_z = 0;     ///< N m of the vertical loads (bending about z)
    float moment_y = 0;     ///< N m of the horizontal loads (bending about y)
};

/// A run's results. Slice i + 1 of the drawing is `slices[i]`.
struct RunRecord {
    std::vector<SliceResult> slices;
    float length = 0;                             ///< m, the beam this run computed
    float emod = 0, inertia_z = 0, inertia_y = 0; ///< Pa and m^4 the run bent it with
    bool stiff = true;         ///< E and both second moments were positive numbers
    bool out_of_range = false; ///< some result overflowed: nothing of this run is shown
    /// The problem cannot be computed (a section that cannot exist, a force off the beam):
    /// nothing of this run is shown, and this says why.
    std::optional<ProblemFault> fault;
    /// Shear, moment, stress, reactions and the exact maxima of this run's problem, in double
    /// precision; none when the run has no results to show.
    std::shared_ptr<const EngineeringResults> engineering;

    std::size_t slice_count() const { return slices.size(); }
    /// There are results to show: a problem that can be computed, with a stiffness, all within
    /// range.
    bool has_results() const { return !slices.empty() && !fault && stiff && !out_of_range; }
    void clear() { *this = RunRecord{}; }
};

} // namespace tv
