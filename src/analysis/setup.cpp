// The set-up that follows every change of the problem, and the calculate request.
#include "model/load_list.h"
#include "model/main_script.h"
#include "platform/scene.h"

namespace tv {

namespace {

// A wall is too thick for its section when any of these holds; the solid shapes have no wall.
std::optional<bool> wall_too_thick(const MainScript& ms) {
    const float b = ms.breedte, h = ms.hoogte, t = ms.dikte;
    if (ms.ushapecurrent || ms.hshapecurrent) return t >= b * 0.5f || t >= h;
    if (ms.shshapecurrent) return t >= b * 0.5f || t >= h * 0.5f;
    if (ms.ishapecurrent) return t >= b || t >= h * 0.5f;
    if (ms.rhshapecurrent) return ms.diktetube >= ms.outerradius;
    return std::nullopt;
}

} // namespace

void MainScript::destroyrender() {
    if (parentsim) scene().destroy_children(*parentsim);
    // The results go with the slices they were drawn as.
    run_record.clear();
    show_no_result();
    show_summary();
}

void MainScript::undeformedvoid() {
    numberemptyfieldswipe04 = 0;
    destroyrender();
    if (parentundeformedbeam) scene().destroy_children(*parentundeformedbeam);
    shape_current_sample();
    make_undeformed_beam();
    place_dimension_arrows();

    if (auto thick = wall_too_thick(*this)) {
        if (*thick) raise("diktetoobig");
        else close_help();
    }

    draw_force_symbols(true);
}

void MainScript::draw_force_symbols(bool check_locations) {
    numberemptyfieldswipe04 = 0;
    if (parentweights) scene().destroy_children(*parentweights);
    set_symbol_size();
    std::array<int, 4> uniform_counts = count_uniform_orientations();
    bool beyond_the_beam = false;
    if (containersubmenuBS) {
        SymbolCounters made;
        for (Object* submenu : load_list(*containersubmenuBS)) {
            LoadKind kind = *load_kind(submenu->name());
            read_submenu(*this, snapshot_submenu(*submenu, kind), Reading::SetUp);
            if (kind == LoadKind::Middle && locforce >= length) {
                beyond_the_beam = true;
                if (check_locations) raise("locforcetoobig");
            }
            draw_force_symbol(*submenu, uniform_counts, made);
        }
    }
    mark_force_fields(false);
    // A message whose cause this change has mended goes away with it.
    if (!beyond_the_beam) retract("locforcetoobig");
    if (numberemptyfieldswipe04 == 0) retract("nothinginputted");
    if (length <= 20) retract("lengthtoolong");
    if (length > 0) retract("lengthnotpositive");
}

void MainScript::forget_result() {
    destroyrender();
    // The ghost a calculation left takes the material's look again.
    undeformedrender();
}

void MainScript::force_entry_changed() {
    // The loads changed, so the result drawn is no longer this problem's.
    forget_result();
    draw_force_symbols(false);
}

Routine MainScript::loadthencalculate() {
    loadingbool = true;
    co_await wait(0.4);
    calculate();
}

void MainScript::start_calculation() {
    engineering_run = false;
    scene().start_routine(object(), loadthencalculate());
}

void MainScript::calculate_engineering() {
    if (!(length > 0)) {
        raise("lengthnotpositive");
        return;
    }
    // The page's colour key reads deflection; its result is never drawn exaggerated.
    set_display_mode(DisplayMode::Realistic);
    engineering_run = true;
    scene().start_routine(object(), loadthencalculate());
}

void MainScript::calculate() {
    if (undeformedbeam && transparentmat)
        for (Object* part : undeformedbeam->self_and_descendants())
            if (part->renderer) part->renderer->set_material(transparentmat);
    destroyrender();
    simulate = true;
    slidemenu();
}

void MainScript::toggleloadduetoownweight(bool toggle) {
    includeownweight = toggle;
    // The result shown must be that of the beam with or without its weight, as the toggle says.
    start_calculation();
}

} // namespace tv
