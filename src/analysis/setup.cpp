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

    if (parentweights) scene().destroy_children(*parentweights);
    set_symbol_size();
    std::array<int, 4> uniform_counts = count_uniform_orientations();
    if (!containersubmenuBS) return;
    SymbolCounters made;
    for (Object* submenu : load_list(*containersubmenuBS)) {
        LoadKind kind = *load_kind(submenu->name());
        read_submenu(*this, snapshot_submenu(*submenu, kind), Reading::SetUp);
        if (kind == LoadKind::Middle && locforce >= length) raise("locforcetoobig");
        draw_force_symbol(*submenu, uniform_counts, made);
    }
}

Routine MainScript::loadthencalculate() {
    loadingbool = true;
    co_await wait(0.4);
    calculate();
}

void MainScript::start_calculation() { scene().start_routine(object(), loadthencalculate()); }

void MainScript::calculate() {
    if (undeformedbeam && transparentmat)
        for (Object* part : undeformedbeam->self_and_descendants())
            if (part->renderer) part->renderer->set_material(transparentmat);
    destroyrender();
    simulate = true;
    activateslide = true;
    slidebool = !slidebool;
}

void MainScript::toggleloadduetoownweight(bool toggle) { includeownweight = toggle; }

} // namespace tv
