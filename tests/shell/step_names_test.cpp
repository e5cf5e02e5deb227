// The wizard's screens by name and the step row's names: one order, so a screen's name in the
// code is the step the row shows for it.
#include "shell/step_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StepNames, EachNamedScreenIsTheStepOfItsName) {
    const struct {
        tv::WizardScreen screen;
        const char* name;
    } cases[] = {
        {tv::welcome_screen, "Welcome"},
        {tv::material_screen, "Material"},
        {tv::cross_section_screen, "Cross-section"},
        {tv::dimensions_screen, "Dimensions"},
        {tv::length_screen, "Length"},
        {tv::loads_screen, "Loads"},
        {tv::results_screen, "Results"},
        {tv::tips_screen, "Tips"},
        {tv::theory_screen, "How it is calculated"},
    };
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(tv::wizard_screen_count));
    EXPECT_EQ(tv::step_count, tv::wizard_screen_count);
    for (const auto& c : cases) EXPECT_EQ(std::string(tv::step_name(c.screen)), c.name);
    EXPECT_EQ(std::string(tv::step_name(tv::wizard_screen_count)), "");
}

} // namespace
