// The wizard's nine screens by name, in their order: the values `currentswipescreen` takes, the
// places of `swipescreens` and of the step names (shell/step_names.h).
//
// Owns: the names and the count. Must not touch: anything else.
#pragma once

namespace tv {

/// An unscoped enum: the current screen is an int the dump and scripts read, compared and
/// stepped as one.
enum WizardScreen : int {
    welcome_screen,
    material_screen,
    cross_section_screen,
    dimensions_screen,
    length_screen,
    loads_screen,
    results_screen,
    tips_screen,
    theory_screen,
};

inline constexpr int wizard_screen_count = theory_screen + 1;

} // namespace tv
