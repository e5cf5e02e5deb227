// The arithmetic of the run, apart from the scene work: every slice's deflections, rotations
// and bending moments from the load list's texts.
//
// Owns: the superposition over the loads and the own weight, the running maxima.
// Must not touch: the scene (placing and colouring the slices is MainScript::run_slices).
#pragma once

#include "model/load_list.h"

#include <vector>

namespace tv {

class MainScript;

/// One slice's true results (not scaled for display).
struct SliceState {
    float x = 0;                     ///< m from the clamp
    float ydefl = 0, yrot = 0;       ///< m, rad (vertical plane)
    float zdefl = 0, zrot = 0;       ///< m, rad (horizontal plane)
    float moment_z = 0, moment_y = 0; ///< N m from the vertical and the horizontal loads
};

struct SliceRunResult {
    std::vector<SliceState> slices;
    bool stiff = true;         ///< E and both second moments are positive numbers
    bool out_of_range = false; ///< some slice's results overflowed and were left undeformed
};

/// Computes every slice for the controller's current problem, writing its working fields and
/// running maxima as the run does; `loads` are the snapshots of the sub-menus in order.
SliceRunResult compute_slices(MainScript& ms, const std::vector<SubmenuTexts>& loads);

/// The largest bending stress over the section at a slice divided by the yield stress.
float yield_ratio(const MainScript& ms, const SliceState& slice);

} // namespace tv
