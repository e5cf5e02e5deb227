// The results summary and the diagrams page: both read the last run's engineering results.
//
// [SECTION] Summary
// [SECTION] Diagrams page
#include "model/main_script.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "render/diagram.h"
#include "render/summary_text.h"

#include <cmath>
#include <optional>

namespace tv {

namespace {

constexpr Color warning_red{0.78f, 0.16f, 0.14f, 1};
constexpr Color summary_ink{0.13f, 0.15f, 0.19f, 1};

// An empty handle is skipped, so a summary panel may leave out labels it has no room for.
void write(const Handle& label, const std::string& text) {
    if (label) ui::set_text(*label, text);
}

void write_child(Object& parent, const std::string& name, const std::string& text) {
    if (Object* o = parent.find_child(name)) ui::set_text(*o, text);
}

// Puts one diagram on its plot box: strokes, title, mark, ticks (unused tick labels hide).
void show_diagram(Object& box, const Diagram& d) {
    if (!box.widget) return;
    box.widget->strokes = d.strokes;
    const Vec2 size = box.widget->size;
    write_child(box, "Title_" + box.name(), d.title);
    write_child(box, "Mark_text", d.mark_text);
    write_child(box, "Place_text", d.place_text);
    write_child(box, "Caption_x", d.x_title);
    for (int k = 0; k < diagram_tick_labels; ++k) {
        const auto i = static_cast<std::size_t>(k);
        for (auto [axis, ticks] : {std::pair{'y', &d.y_ticks}, std::pair{'x', &d.x_ticks}}) {
            Object* l = box.find_child(std::string("Tick_") + axis + "_" + std::to_string(k));
            if (!l) continue;
            const bool used = i < ticks->size();
            l->set_active(used);
            if (!used) continue;
            const TickMark& t = (*ticks)[i];
            ui::set_text(*l, t.text);
            if (axis == 'y')
                l->local_position.y = (t.at - 0.5f) * size.y;
            else
                l->local_position.x = (t.at - 0.5f) * size.x;
        }
    }
}

// Whether two widgets of one canvas cover some of the same place.
bool cover_each_other(const Object& a, const Object& b) {
    if (!a.widget || !b.widget) return false;
    const Vec3 pa = a.position(), pb = b.position(), sa = a.lossy_scale(), sb = b.lossy_scale();
    const float dx = std::abs(pa.x - pb.x), dy = std::abs(pa.y - pb.y);
    return dx < (a.widget->size.x * std::abs(sa.x) + b.widget->size.x * std::abs(sb.x)) * 0.5f &&
           dy < (a.widget->size.y * std::abs(sa.y) + b.widget->size.y * std::abs(sb.y)) * 0.5f;
}

} // namespace

// [SECTION] Summary

void MainScript::show_summary() {
    const EngineeringResults* r = run_record.engineering.get();
    // Every panel shows the same texts: they are formatted once, not once per panel, and not
    // again while the panels hold them.
    const bool written =
        r && summary_written_for == run_record.engineering && summary_written_in == unit_system();
    const std::optional<SummaryText> texts =
        r && !written ? std::optional<SummaryText>(summary_text(r->summary, unit_system()))
                      : std::nullopt;
    // Hidden panels keep their texts for results shown again.
    if (r) {
        summary_written_for = run_record.engineering;
        summary_written_in = unit_system();
    }
    for (const SummaryPanel& p : summarypanels) {
        set_active(p.panel, r != nullptr);
        if (!r) continue;
        if (texts) {
            const SummaryText& t = *texts;
            write(p.reactions, t.reactions);
            write(p.deflection, t.deflection);
            write(p.stress, t.stress);
            write(p.utilisation, t.utilisation);
            if (p.utilisation && p.utilisation->widget) {
                p.utilisation->widget->text_color = t.yields ? warning_red : summary_ink;
                p.utilisation->widget->bold = t.yields;
            }
        }
        set_active(p.details, summarydetails);
        // The chevron points the way the details go on the next tap.
        if (p.chevron) p.chevron->local_scale.y = summarydetails ? -0.4f : 0.4f;
    }
    // The colour key comes down over the place the details open into: it gives way to them
    // while they are open.
    set_active(slidecanvas, !(r && summarydetails));
    show_free_camera_hint();
    // An open diagrams page follows the beam shown: new results, or none.
    if (diagramspage && diagramspage->active_self()) {
        if (r)
            draw_diagrams();
        else
            closediagramsbutton();
    }
}

// The engineering page's view is short: its open details reach up to the top corner, where the
// free camera's hint sits. The hint gives way to whatever details it would lie over, and comes
// back when they shut (the button it points at stays).
void MainScript::show_free_camera_hint() {
    Object* hint = hulppijlenbegin ? hulppijlenbegin->find_child("Hint_free_camera") : nullptr;
    if (!hint) return;
    bool over_details = false;
    for (const SummaryPanel& p : summarypanels)
        if (p.details && p.details->active_in_hierarchy() && cover_each_other(*hint, *p.details))
            over_details = true;
    hint->set_active(!over_details);
}

void MainScript::summarybutton() {
    summarydetails = !summarydetails;
    show_summary();
}

// [SECTION] Diagrams page

void MainScript::diagramsbutton() {
    if (!run_record.engineering) {
        raise("noresult");
        return;
    }
    set_active(diagramspage, true);
    draw_diagrams();
}

void MainScript::closediagramsbutton() { set_active(diagramspage, false); }

void MainScript::draw_diagrams() {
    const EngineeringResults* r = run_record.engineering.get();
    if (!r) return;
    // The place of the slice the results show, so that the line stands where its values are.
    const auto at = static_cast<double>(lengthselection);
    const DiagramKind kinds[] = {DiagramKind::Deflection, DiagramKind::Rotation, DiagramKind::Shear,
                                 DiagramKind::Moment};
    for (std::size_t i = 0; i < diagramplots.size(); ++i)
        if (Object* box = diagramplots[i].get())
            show_diagram(*box, make_diagram(*r, kinds[i], at, unit_system()));
    if (diagramspage)
        if (Object* where = diagramspage->find_descendant("Text_diagrams_position"))
            ui::set_text(*where,
                         slider_length_text(static_cast<double>(lengthselection), unit_system()));
}

// Keeps the two sliders on one value. Both are brought into line before the redraw because
// draw_diagrams reads its position from resultsslider, even when the other slider was moved.
void MainScript::follow_slider(float slidervalue) {
    // A slider already at the value is left alone, which includes the one that reported it.
    for (const Handle* s : {&resultsslider, &diagramsslider})
        if (*s && (*s)->widget && (*s)->widget->value != slidervalue)
            ui::set_value(**s, slidervalue);
    // A closed page can be skipped because diagramsbutton draws it afresh on opening.
    if (diagramspage && diagramspage->active_self()) draw_diagrams();
}

} // namespace tv
