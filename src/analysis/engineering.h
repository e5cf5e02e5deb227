// The engineering results of a run: the problem as the run saw it, read in double precision
// from the controller's fields and the force sub-menus' texts.
//
// Owns: turning the app's single-precision fields and typed texts into a BeamProblem.
// Must not touch: the scene beyond the texts handed in; drawing and pages read the results.
#pragma once

#include "model/beam_results.h"
#include "model/load_list.h"

#include <vector>

namespace tv {

class MainScript;

/// The problem of the controller's current fields, with the run's stiffness, and the loads of
/// `loads` (the sub-menus' texts in order), read as the run reads them: a sub-menu whose value or
/// location is no number is left out, and a caption that is not understood keeps what the one
/// before set. Numbers are taken as the decimals the user typed (0.3, not 0.30000001).
BeamProblem beam_problem(const MainScript& ms, const std::vector<SubmenuTexts>& loads);

} // namespace tv
