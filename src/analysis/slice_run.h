// The arithmetic of the run, apart from the scene work: every slice's deflections, rotations
// and bending moments from the load list's texts.
//
// Owns: the superposition over the loads and the own weight, the running maxima.
// Must not touch: the scene (placing and colouring the slices is MainScript::run_slices).
#pragma once

#include "model/load_list.h"
#include "model/run_record.h"

#include <vector>

namespace tv {

class MainScript;

/// Computes every slice for the controller's current problem, writing its working fields and
/// running maxima as the run does; `loads` are the snapshots of the sub-menus in order. When any
/// slice is out of range, or the beam has no stiffness, every slice is left undeformed.
RunRecord compute_slices(MainScript& ms, const std::vector<SubmenuTexts>& loads);

/// What a run bends with: the section's E, I_z and I_y, but for the engineering page's own
/// calculations the E and I_z typed there, where it holds them.
struct RunStiffness {
    float emod, inertia_z, inertia_y;
};
RunStiffness run_stiffness(const MainScript& ms);

/// The display factor of the exaggerated view: the largest deflection `totmaxdefl` (m) drawn at
/// 1.5 section heights `hoogte` (m). 1 when there is nothing to blow up (no deflection, or no
/// usable number), and never below 1: a deflection already larger is drawn as it is.
float exaggeration_factor(float hoogte, float totmaxdefl);

/// The larger in magnitude of a vertical value `y` and a sideways value `z`; ties go to the
/// sideways plane.
float larger_in_size(float y, float z);

/// The factor the slices are drawn at: `exaggeratednumber` when it is a positive number, else 1.
float display_factor(float exaggeratednumber);

/// The yield view can colour a result: it is in force and there is a yield stress to compare with.
bool yield_view_possible(const MainScript& ms);

/// The largest bending stress over the section at a slice of `run` divided by the yield stress.
float yield_ratio(const MainScript& ms, const RunRecord& run, const SliceResult& slice);

} // namespace tv
