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

/// The display factor of the exaggerated view: the largest deflection `totmaxdefl` (m) drawn at
/// 1.5 section heights `hoogte` (m). 1 when there is nothing to blow up (no deflection, or no
/// usable number), and never below 1: a deflection already larger is drawn as it is.
float exaggeration_factor(float hoogte, float totmaxdefl);

/// The largest bending stress over the section at a slice of `run` divided by the yield stress.
float yield_ratio(const MainScript& ms, const RunRecord& run, const SliceResult& slice);

} // namespace tv
