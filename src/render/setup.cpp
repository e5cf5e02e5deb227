// The set-up: the problem drawn anew after every change of it. The last result goes, the
// undeformed beam, its dimension arrows and one symbol per force sub-menu are drawn from the
// fields and the load list, and the checks of walls, locations and empty fields raise or take
// back their messages.
#include "model/load_list.h"
#include "model/main_script.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "platform/ui.h"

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
    scene().destroy_children(bound(parentsim));
    // The results go with the slices they were drawn as.
    run_record.clear();
    show_no_result();
    show_summary();
}

void MainScript::undeformedvoid() {
    numberemptyfieldswipe04 = 0;
    destroyrender();
    scene().destroy_children(bound(parentundeformedbeam));
    shape_current_sample();
    make_undeformed_beam();
    place_dimension_arrows();

    if (auto thick = wall_too_thick(*this)) {
        if (*thick)
            raise("diktetoobig");
        else
            close_help();
    }

    draw_force_symbols(true);
}

void MainScript::draw_force_symbols(bool check_locations) {
    numberemptyfieldswipe04 = 0;
    scene().destroy_children(bound(parentweights));
    set_symbol_size();
    std::array<int, 4> uniform_counts = count_uniform_orientations();
    bool beyond_the_beam = false, before_the_clamp = false;
    if (containersubmenuBS) {
        SymbolCounters made;
        for (Object* submenu : load_list(*containersubmenuBS)) {
            LoadKind kind = *load_kind(submenu->name());
            read_submenu(*this, snapshot_submenu(*submenu, kind), Reading::SetUp);
            if (kind == LoadKind::Middle && locforce >= length) {
                beyond_the_beam = true;
                if (check_locations) raise("locforcetoobig");
            }
            if (kind == LoadKind::Middle && locforce < 0) {
                before_the_clamp = true;
                if (check_locations) raise("locforcenegative");
            }
            draw_force_symbol(*submenu, uniform_counts, made);
        }
    }
    mark_force_fields(false);
    // A message whose cause this change has mended goes away with it.
    if (!beyond_the_beam) retract("locforcetoobig");
    if (!before_the_clamp) retract("locforcenegative");
    if (numberemptyfieldswipe04 == 0) retract("nothinginputted");
    if (length <= 20) retract("lengthtoolong");
    if (length > 0) retract("lengthnotpositive");
}

bool MainScript::refuse_unfilled_forces() {
    if (numberemptyfieldswipe04 == 0) return false;
    mark_force_fields(true); // show which fields hold the user back
    raise("nothinginputted");
    return true;
}

void MainScript::mark_force_fields(bool mark_empty) {
    if (!containersubmenuBS) return;
    for (Object* o : containersubmenuBS->descendants(true)) {
        if (!o->widget || o->widget->kind != WidgetKind::InputField) continue;
        const std::string& text = o->widget->text;
        // A text that is no number is marked at once; an empty field only when it holds the
        // user back.
        const bool unread = !text.empty() && text != "x" && !parse_number(text);
        if (unread || (text.empty() && mark_empty))
            ui::mark_missing(*o, true, to_color(form_missing));
        else if (!text.empty())
            ui::mark_missing(*o, false, {});
    }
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

} // namespace tv
