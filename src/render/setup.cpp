// The set-up: the problem drawn anew after every change of it. The last result goes, the
// undeformed beam, its dimension arrows and one symbol per force sub-menu are drawn from the
// fields and the load list, and the checks of walls, locations and empty fields raise or take
// back their messages.
#include "model/load_list.h"
#include "model/main_script.h"
#include "model/problem_check.h"
#include "model/shape_flags.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

void MainScript::destroyrender() {
    // The next run makes its slices again from these rather than from new memory.
    scene().set_aside_children(bound(parentsim));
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

    // A section that cannot exist says so at every set-up while it stands; once mended, a
    // shape with a wall closes whatever message is open, and any shape takes back its own.
    if (const std::optional<ProblemFault> fault = section_fault_now()) {
        raise(fault->message, fault->detail);
    } else {
        retract("dimensionnotpositive");
        retract("diktetoobig");
        const std::optional<ShapeKind> shape = current_shape(*this);
        if (shape && has_wall(*shape)) close_help();
    }

    draw_force_symbols(true);
}

void MainScript::problem_changed() {
    undeformedvoid();
    undeformedrender();
}

std::optional<ProblemFault> MainScript::section_fault_now() const {
    const std::optional<ShapeKind> shape = current_shape(*this);
    return shape ? section_fault(*shape, current_dims(*this)) : std::nullopt;
}

void MainScript::draw_force_symbols(bool check_locations) {
    numberemptyfieldswipe04 = 0;
    scene().destroy_children(bound(parentweights));
    set_symbol_size();
    std::array<int, 4> uniform_counts = count_uniform_orientations();
    // The force a location message names: the first off the beam, else the first at its end.
    load_off_beam.reset();
    std::optional<ProblemFault> at_the_end;
    if (containersubmenuBS) {
        SymbolCounters made;
        std::size_t number = 0;
        for (Object* submenu : load_list(*containersubmenuBS)) {
            LoadKind kind = *load_kind(submenu->name());
            read_submenu(*this, snapshot_submenu(*submenu, kind), Reading::SetUp);
            ++number;
            if (kind == LoadKind::Middle)
                if (std::optional<ProblemFault> fault = location_fault(number, locforce, length)) {
                    std::optional<ProblemFault>& kept =
                        on_the_beam(locforce, length) ? at_the_end : load_off_beam;
                    if (!kept) kept = std::move(fault);
                }
            // A moment or part load with a number it cannot have blocks the problem as a
            // force off the beam does.
            if (reads_own_fields(kind) && !load_off_beam) {
                const SubmenuTexts texts = snapshot_submenu(*submenu, kind); // the span's units
                if (const auto span = read_span_load(texts))
                    load_off_beam = span_load_fault(number, kind, *span, length);
            }
            draw_force_symbol(*submenu, uniform_counts, made);
        }
    }
    mark_force_fields(false);
    const std::optional<ProblemFault>& location = load_off_beam ? load_off_beam : at_the_end;
    if (check_locations && location) raise(location->message, location->detail);
    // A message whose cause this change has mended goes away with it.
    const std::string_view raised = location ? location->message : std::string_view{};
    for (std::string_view message :
         {"locforcetoobig", "locforcenegative", "loadvalueoutofrange", "loadplaceoutofrange"})
        if (message != raised) retract(message);
    if (numberemptyfieldswipe04 == 0) retract("nothinginputted");
    mark_unread_fields(); // and takes "Not a number" back once no field holds one
    if (length <= longest_beam) retract("lengthtoolong");
    if (length > 0) retract("lengthnotpositive");
}

bool MainScript::refuse_unfilled_forces() {
    if (numberemptyfieldswipe04 == 0) return false;
    mark_force_fields(true); // show which fields hold the user back
    // A text the user typed is named; an empty field shows for itself.
    if (std::optional<UnreadField> unread = unread_force_field())
        raise(unread->message, unread->name);
    else
        raise("nothinginputted");
    return true;
}

namespace {

// How a message names a typed field of a sub-menu, after its caption on the load screen.
std::string_view field_word(LoadKind kind, PartRole role) {
    for (const LoadField& f : load_kind_row(kind).fields)
        if (f.role == role) return f.word;
    return {};
}

} // namespace

std::optional<MainScript::UnreadField> MainScript::unread_force_field() const {
    if (!containersubmenuBS) return std::nullopt;
    std::size_t number = 0;
    for (Object* submenu : load_list(*containersubmenuBS)) {
        const LoadKind kind = *load_kind(submenu->name());
        ++number;
        for (const SubmenuPart& part : snapshot_submenu(*submenu, kind).parts)
            if (typed_role(part.role) && unread_number(part.text))
                return UnreadField{force_name(number, kind) + ", " +
                                       std::string(field_word(kind, part.role)),
                                   unread_message(part.text)};
    }
    return std::nullopt;
}

bool MainScript::refuse_impossible_section() {
    const std::optional<ProblemFault> fault = section_fault_now();
    if (fault) raise(fault->message, fault->detail);
    return fault.has_value();
}

bool MainScript::refuse_uncomputable_loads() {
    if (refuse_unfilled_forces()) return true;
    if (load_off_beam) raise(load_off_beam->message, load_off_beam->detail);
    return load_off_beam.has_value();
}

bool MainScript::refuse_uncomputable_problem() {
    return refuse_uncomputable_loads() || refuse_impossible_section();
}

void MainScript::mark_force_fields(bool mark_empty) {
    if (!containersubmenuBS) return;
    for (Object* o : containersubmenuBS->descendants(true)) {
        if (!o->widget || o->widget->kind != WidgetKind::InputField) continue;
        const std::string& text = o->widget->text;
        // A text that is no number is marked at once; an empty field only when it holds the
        // user back.
        const bool unread = unread_number(text);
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
