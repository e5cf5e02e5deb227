// Inspecting a finished run: the results slider picks one slice, highlights it and shows where
// it lies and how far it moved and turned; the display modes choose how the next run draws;
// the yield label; the engineering page's Calculate, which puts the deflection view in force.
//
// [SECTION] Helpers
// [SECTION] Results slider
// [SECTION] Display modes and yield label
//
// The labels read the run's record, never the drawn slices: a drawn slice carries the display
// factor, and its Euler angles fold turns past 180 degrees. The slider maps onto the run's own
// slices, whatever the render quality says now.
#include "analysis/slice_run.h"
#include "model/main_script.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "render/summary_text.h"

#include <climits>
#include <cmath>
#include <optional>

namespace tv {

namespace {

// [SECTION] Helpers

// Rotations show their size only.
std::string degrees(float radians) {
    return format_fixed(std::abs(radians * rad_to_deg), 2) + " degrees";
}

void show(const Handle& label, std::string text) {
    if (label) ui::set_text(*label, std::move(text));
}

// The slice a slider value points at: n = N v rounded half to even, then n - 1, but 1 rather
// than 0 at the clamp end. Nothing for a product that is no number.
std::optional<int> slice_index(float slices, float v) {
    const float n = round_half_even(slices * v);
    if (!std::isfinite(n)) return std::nullopt;
    if (n < 1) return 1;
    return n - 1 >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(n) - 1;
}

std::vector<Handle> renderers_of(const Object& root) {
    std::vector<Handle> out;
    for (Object* part : root.self_and_descendants())
        if (part->renderer) out.emplace_back(part);
    return out;
}

// The exaggerated view says by how much it draws the beam bent ("Drawn × 14700"): the
// factor the slices shown were drawn at.
void show_exaggeration(const MainScript& ms) {
    if (!ms.exa_toggle || !ms.exa_toggle->widget) return;
    const float k = display_factor(ms.exaggeratednumber);
    const bool scaled = ms.display_mode == MainScript::DisplayMode::Exaggerated && k != 1;
    ms.exa_toggle->widget->text =
        scaled ? "Drawn \u00d7 " + format_readable(k) : std::string("Exaggerated view");
}

// Dragging the results slider must not page the wizard under the finger.
} // namespace

// [SECTION] Results slider

void MainScript::sliderresults(float slidervalue) {
    lock_swiping(1.5f);
    // A run ends here, with the factor it drew at.
    show_exaggeration(*this);

    const RunRecord& run = run_record;
    const float L = run.slices.empty() ? length : run.length;
    lengthselection = L * slidervalue;

    // Give the previous selection its look back, if a new render has not removed it already.
    for (const Handle& part : rendselectedslices)
        if (part && part->renderer) part->renderer->set_color(to_color(oldcolorslider));
    if (selectedslice) selectedslice->local_scale = {1, 1, 1};

    if (!run.slices.empty() && !run.has_results()) {
        // The run could not compute this beam: no number of it is shown.
        show_no_result();
        follow_slider(slidervalue);
        return;
    }
    const std::optional<int> index =
        slice_index(static_cast<float>(run.slice_count()), slidervalue);
    if (index) chosenintslider = *index;
    const auto i = index ? static_cast<std::size_t>(*index) : run.slice_count();
    if (i >= run.slice_count()) {
        // No slice to read: the place alone follows the slider.
        show(locationtext, slider_length_text(lengthselection, unit_system()));
        follow_slider(slidervalue);
        return;
    }
    // The place shown is that of the slice whose values are shown, so that the numbers on
    // the labels and the diagrams page belong together (at the clamp end that is slice 2).
    lengthselection = run.slices[i].x;
    show(locationtext, slider_length_text(lengthselection, unit_system()));

    if (parentsim && i < parentsim->child_count()) {
        Object& slice = *parentsim->child(i);
        selectedslice = &slice;
        // Longer along the beam and a little wider across, so the chosen slice stands out.
        slice.local_scale = {4.5f, 1.2f, 1.2f};
        rendselectedslices = renderers_of(slice);
        for (const Handle& part : rendselectedslices) {
            oldcolorslider = to_color32(part->renderer->color());
            part->renderer->set_color(to_color(Color32{255, 255, 255, 255}));
        }
    }

    const SliceResult& r = run.slices[i];
    show(deflectionztext, slider_length_text(r.deflection_z, unit_system()));
    show(rotationztext, degrees(r.rotation_z));
    show(deflectionytext, slider_length_text(r.deflection_y, unit_system()));
    show(rotationytext, degrees(r.rotation_y));
    follow_slider(slidervalue);
}

void MainScript::show_no_result() {
    for (const Handle* label :
         {&locationtext, &deflectionytext, &rotationytext, &deflectionztext, &rotationztext})
        show(*label, "-");
}

void MainScript::drop_selection() {
    selectedslice = emptyselectedslice;
    rendselectedslices =
        emptyselectedslice ? renderers_of(*emptyselectedslice) : std::vector<Handle>{};
}

// [SECTION] Display modes and yield label

void MainScript::set_display_mode(DisplayMode mode) {
    display_mode = mode;
    dsyieldtype = mode == DisplayMode::Yield;
    // From the last run; the next run puts its own largest deflection at 1.5 heights.
    exaggeratednumber =
        mode == DisplayMode::Exaggerated ? exaggeration_factor(hoogte, totmaxdefl) : 1;
    // The toggle says what the drawing does; setting it from here fires nothing.
    ui::set_on(bound(exa_toggle), mode == DisplayMode::Exaggerated);
    show_exaggeration(*this);
    const std::pair<const Handle*, DisplayMode> buttons[] = {
        {&realistic_button, DisplayMode::Realistic},
        {&exaggerated_button, DisplayMode::Exaggerated},
        {&yield_button, DisplayMode::Yield}};
    for (auto [button, its_mode] : buttons) {
        if (!*button || !(*button)->widget) continue;
        const ButtonLook& look = its_mode == mode ? mode_in_force_look : mode_idle_look;
        (*button)->widget->color = look.background;
        (*button)->widget->text_color = look.text;
    }
}

void MainScript::calculate_engineering() {
    if (!(length > 0)) {
        raise("lengthnotpositive");
        return;
    }
    // As on the load screen, a problem that cannot be computed holds the calculation back; the
    // symbols are redrawn first, so the check is that of the fields as they are now.
    draw_force_symbols(false);
    if (refuse_unread_fields(bound(canvasberekening))) return;
    if (refuse_uncomputable_problem()) return;
    // The page's colour key reads deflection; its result is never drawn exaggerated.
    set_display_mode(DisplayMode::Realistic);
    engineering_run = true;
    scene().start_routine(object(), loadthencalculate());
}

void MainScript::toggleloadduetoownweight(bool toggle) {
    includeownweight = toggle;
    show_own_weight();
    // On the engineering page the weight is one more input, which Calculate takes in; the
    // result shown was computed with the weight as it was.
    if (canvasberekening && canvasberekening->active_in_hierarchy()) {
        forget_result();
        return;
    }
    // The result shown must be that of the beam with or without its weight, as the toggle says.
    start_calculation();
}

void MainScript::show_own_weight() {
    for (const Handle& t : ownweighttoggles)
        if (t) ui::set_on(*t, includeownweight);
    // The density is what the weight would be taken from, whether it is added or not.
    if (ownweightdensity)
        ui::set_text(*ownweightdensity, "Own weight\n" + density_text(density, unit_system()));
}

void MainScript::dsrelativetodisplacement() {
    set_display_mode(DisplayMode::Realistic);
    start_calculation();
}

void MainScript::dsexaggerated() {
    set_display_mode(DisplayMode::Exaggerated);
    start_calculation();
}

void MainScript::dsyield() {
    set_display_mode(DisplayMode::Yield);
    start_calculation();
}

void MainScript::toggleexagerratedview(bool toggle) {
    drop_selection();
    set_display_mode(toggle ? DisplayMode::Exaggerated : DisplayMode::Realistic);
    start_calculation();
}

void MainScript::show_yield_legend() {
    if (!gradientimage) return;
    const bool on_results_screen = currentswipescreen == results_screen && canvaseasymode &&
                                   canvaseasymode->active_in_hierarchy();
    // The summary's details, when open, take the key's place over the view.
    const bool shown = on_results_screen && yield_view_possible(*this) &&
                       run_record.has_results() && !summarydetails;
    gradientimage->set_active(shown);
    // The top of the scale is the yield stress itself.
    if (Object* top = gradientimage->find_child("Caption_gradient_top"); top && shown)
        ui::set_text(*top, stress_text(yieldstress, unit_system()));
}

void MainScript::sigmayieldtext() { show(sigmayield, stress_text(yieldstress, unit_system())); }

} // namespace tv
