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

/// The largest bending stress over the section at a slice of `run` divided by the yield stress.
float yield_ratio(const MainScript& ms, const RunRecord& run, const SliceResult& slice);

} // namespace tv
