// Inspecting a finished run: the results slider picks one slice, highlights it and shows where
// it lies and how far it moved and turned; the display modes choose how the next run draws;
// the yield label.
//
// [SECTION] Helpers
// [SECTION] Results slider
// [SECTION] Display modes and yield label
//
// A slice is its own record: the run puts its deflections into its position and its rotations
// into its Euler angles, both multiplied by the display factor. The labels divide that factor
// out again, so the exaggerated view draws big but always reads true.
#include "model/main_script.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <climits>
#include <cmath>
#include <optional>

namespace tv {

namespace {

// [SECTION] Helpers

// The factor the slices were drawn with; the run draws at true scale when the field holds no
// usable factor, and the labels must divide by the same number.
float drawn_factor(const MainScript& ms) {
    const float k = ms.exaggeratednumber;
    return std::isfinite(k) && k > 0 ? k : 1;
}

// Draws the largest deflection at 1.5 section heights. Without a deflection to blow up (no
// run yet, or a beam that does not bend) the view stays at true scale.
float exaggeration_factor(const MainScript& ms) {
    if (ms.totmaxdefl == 0) return 1;
    const float k = std::abs(ms.hoogte * 1.5f / ms.totmaxdefl);
    return std::isfinite(k) && k > 0 ? k : 1;
}

// The size of a true rotation from a drawn Euler angle in [0, 360): the angle is read signed
// (above 180 it is a negative turn), the factor divided out, and the size shown.
float true_angle(float drawn_degrees, float factor) {
    const float signed_degrees = drawn_degrees > 180 ? drawn_degrees - 360 : drawn_degrees;
    return std::abs(signed_degrees / factor);
}

std::string millimetres(float metres) { return format_fixed(metres * 1000, 1) + " mm"; }
std::string degrees(float value) { return format_fixed(value, 2) + " degrees"; }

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

// Dragging the results slider must not page the wizard under the finger.
} // namespace

// [SECTION] Results slider

void MainScript::sliderresults(float slidervalue) {
    lock_swiping(1.5f);

    lengthselection = length * slidervalue;
    show(locationtext, millimetres(length * slidervalue));

    // Give the previous selection its look back, if a new render has not removed it already.
    for (const Handle& part : rendselectedslices)
        if (part && part->renderer) part->renderer->set_color(to_color(oldcolorslider));
    if (selectedslice) selectedslice->local_scale = {1, 1, 1};

    const std::optional<int> index = slice_index(totnumberslices, slidervalue);
    if (!index) return;
    chosenintslider = *index;
    if (!parentsim || static_cast<std::size_t>(*index) >= parentsim->child_count()) return;

    Object& slice = *parentsim->child(static_cast<std::size_t>(*index));
    selectedslice = &slice;
    // Longer along the beam and a little wider across, so the chosen slice stands out.
    slice.local_scale = {4.5f, 1.2f, 1.2f};
    rendselectedslices = renderers_of(slice);
    for (const Handle& part : rendselectedslices) {
        oldcolorslider = to_color32(part->renderer->color());
        part->renderer->set_color(to_color(Color32{255, 255, 255, 255}));
    }

    // Read in the frame the run wrote them in, then back to true scale.
    const float k = drawn_factor(*this);
    const Vec3 p = slice.local_position;
    const Vec3 e = slice.local_euler_angles();
    show(deflectionztext, millimetres(p.z / k));
    show(rotationztext, degrees(true_angle(e.y, k)));
    show(deflectionytext, millimetres(p.y / k));
    show(rotationytext, degrees(true_angle(e.z, k)));
}

void MainScript::drop_selection() {
    selectedslice = emptyselectedslice;
    rendselectedslices =
        emptyselectedslice ? renderers_of(*emptyselectedslice) : std::vector<Handle>{};
}

// [SECTION] Display modes and yield label

void MainScript::dsrelativetodisplacement() {
    dsyieldtype = false;
    exaggeratednumber = 1;
    start_calculation();
}

void MainScript::dsexaggerated() {
    dsyieldtype = false;
    exaggeratednumber = exaggeration_factor(*this);
    start_calculation();
}

void MainScript::dsyield() {
    dsyieldtype = true;
    exaggeratednumber = 1;
    start_calculation();
}

void MainScript::toggleexagerratedview(bool toggle) {
    drop_selection();
    dsyieldtype = false;
    exaggeratednumber = toggle ? exaggeration_factor(*this) : 1;
    start_calculation();
}

void MainScript::sigmayieldtext() {
    show(sigmayield, format_general(yieldstress / 1000000) + " MPa");
}

} // namespace tv
