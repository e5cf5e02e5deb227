// Keeping and opening a problem: the problem in hand read off the controls, checked against
// them and entered back into them.
//
// A problem is entered as a person would enter it: each value goes into its control and the
// control's own operations run, so the state that follows is the one typing it gives. The
// controls of the wizard's pages are not shown while a problem opens, so their bindings are
// fired directly rather than through a tap. Everything is checked before the first value goes
// in: a problem that does not fit changes nothing.
#include "model/load_list.h"
#include "model/main_script.h"
#include "model/problem_check.h"
#include "model/units.h"
#include "platform/bindings.h"
#include "platform/file_export.h"
#include "platform/numbers.h"
#include "platform/object.h"
#include "platform/safe_file.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "screens/custom_materials.h"
#include "screens/material_catalogue.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace tv {

namespace {

// [SECTION] The shapes and the controls

using Stored = float MainScript::*;
constexpr Stored rectangle_sizes[] = {&MainScript::breedte, &MainScript::hoogte};
constexpr Stored walled_sizes[] = {&MainScript::breedte, &MainScript::hoogte, &MainScript::dikte};
constexpr Stored circle_sizes[] = {&MainScript::outerradius};
constexpr Stored tube_sizes[] = {&MainScript::outerradius, &MainScript::diktetube};

struct ShapeName {
    bool MainScript::*current;
    std::string_view name;
    void (MainScript::*choose)();
    std::span<const Stored> sizes; ///< the dimensions the shape is made of
};

constexpr ShapeName shape_names[] = {
    {&MainScript::squarecurrent, "rectangle", &MainScript::squarebutton, rectangle_sizes},
    {&MainScript::ushapecurrent, "u", &MainScript::ushapebutton, walled_sizes},
    {&MainScript::hshapecurrent, "h", &MainScript::hshapebutton, walled_sizes},
    {&MainScript::ishapecurrent, "i", &MainScript::Ishapebutton, walled_sizes},
    {&MainScript::shshapecurrent, "hollow_rectangle", &MainScript::shshapebutton, walled_sizes},
    {&MainScript::rshapecurrent, "circle", &MainScript::rshapebutton, circle_sizes},
    {&MainScript::rhshapecurrent, "tube", &MainScript::rhshapebutton, tube_sizes},
};

const ShapeName* shape_named(std::string_view name) {
    for (const ShapeName& s : shape_names)
        if (s.name == name) return &s;
    return nullptr;
}

/// The fields (InputField_...) or drop-downs (Dropdown_...) of a load's sub-menu, in order.
std::vector<Object*> parts_of(const Object& submenu, WidgetKind kind) {
    const std::string_view prefix = kind == WidgetKind::InputField ? "InputField_" : "Dropdown_";
    std::vector<Object*> parts;
    for (Object* o : submenu.descendants())
        if (o->widget && o->widget->kind == kind && o->name().starts_with(prefix))
            parts.push_back(o);
    return parts;
}

Object* part_named(const Object& submenu, WidgetKind kind, std::string_view name) {
    for (Object* o : parts_of(submenu, kind))
        if (o->name() == name) return o;
    return nullptr;
}

std::string caption_of(const Object& dropdown) {
    const Widget& w = *dropdown.widget;
    return w.index >= 0 && w.index < static_cast<int>(w.options.size())
               ? w.options[static_cast<std::size_t>(w.index)]
               : std::string();
}

std::optional<int> option_index(const Object& dropdown, std::string_view caption) {
    const auto& options = dropdown.widget->options;
    const auto it = std::find(options.begin(), options.end(), caption);
    if (it == options.end()) return std::nullopt;
    return static_cast<int>(it - options.begin());
}

/// Fires the bindings of `control` with `event`, as a tap or an edit on it would.
void fire_bindings(Object& control, ControlEvent event) {
    const std::vector<Binding> bindings = control.widget->bindings;
    event.source = &control;
    for (const Binding& b : bindings)
        control.scene().bindings().invoke(b, event, control.scene().log());
}

void enter_text(Object& field, const std::string& text) {
    ui::set_text(field, text);
    ControlEvent e;
    e.value = text;
    fire_bindings(field, std::move(e));
}

void enter_choice(Object& dropdown, int index) {
    ui::set_index(dropdown, index);
    ControlEvent e;
    e.value = index;
    fire_bindings(dropdown, std::move(e));
}

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

// [SECTION] The problem in hand

namespace {

/// The first length field of each length, by the stored length it shows (the wizard's come
/// before the engineering page's copies).
std::vector<const MainScript::LengthField*> first_length_fields(const MainScript& ms) {
    std::vector<const MainScript::LengthField*> first;
    for (const MainScript::LengthField& f : ms.length_fields) {
        if (!f.field || !f.unit) continue;
        const bool seen = std::any_of(first.begin(), first.end(),
                                      [&](const auto* g) { return g->stored == f.stored; });
        if (!seen) first.push_back(&f);
    }
    return first;
}

ProblemLength length_entered(const MainScript& ms, const MainScript::LengthField& f) {
    return {ui::text_of(*f.field), caption_of(*f.unit), ms.*f.stored};
}

/// Whether `text`, in unit `unit`, still stands for `metres`: it reads as that length, or it is
/// how the field shows it. A text that no longer does was edited by hand and holds instead; a
/// text that is no number stands for nothing and leaves the length in force.
bool stands_for(const std::string& text, int unit, float metres) {
    const std::optional<float> typed = parse_number(text);
    if (!typed) return true;
    if (length_from_unit(*typed, unit) == std::optional<float>(metres)) return true;
    const std::optional<float> shown = length_in_unit(metres, unit);
    return shown && parse_number(format_general(*shown)) == typed;
}

const Object* load_template(const MainScript& ms, std::string_view kind) {
    if (!ms.containersubmenuBS_originalstore) return nullptr;
    for (Object* t : ms.containersubmenuBS_originalstore->children())
        if (t->name() + "(Clone)" == kind) return t;
    return nullptr;
}

Object* quality_slider(const Scene& scene) { return scene.find_any("Slider_render_quality"); }

} // namespace

Problem MainScript::problem_in_hand() const {
    Problem p;
    const Dont_destoy_on_load_variables* holder = saved_variables_script();
    if (holder && chosennewmaterialnumber >= 0 &&
        static_cast<std::size_t>(chosennewmaterialnumber) < holder->names.size()) {
        const auto i = static_cast<std::size_t>(chosennewmaterialnumber);
        p.material = {holder->names[i], true, holder->young[i], holder->yield[i],
                      holder->density[i]};
    } else {
        p.material.name = material_name;
    }
    for (const ShapeName& s : shape_names)
        if (this->*s.current) p.shape = s.name;
    for (const LengthField* f : first_length_fields(*this)) {
        if (f->stored == &MainScript::length)
            p.length = length_entered(*this, *f);
        else
            p.dimensions.emplace_back(f->field->name(), length_entered(*this, *f));
    }
    if (containersubmenuBS) {
        for (Object* submenu : load_list(*containersubmenuBS)) {
            ProblemLoad load;
            load.kind = submenu->name();
            if (Object* indicator = submenu->find_child("Image_color_indicator");
                indicator && indicator->widget)
                load.colour = indicator->widget->color;
            for (Object* f : parts_of(*submenu, WidgetKind::InputField))
                load.fields.emplace_back(f->name(), ui::text_of(*f));
            for (Object* d : parts_of(*submenu, WidgetKind::Dropdown))
                load.choices.emplace_back(d->name(), caption_of(*d));
            p.loads.push_back(std::move(load));
        }
    }
    p.own_weight = includeownweight;
    if (Object* slider = quality_slider(const_cast<MainScript*>(this)->scene()))
        p.render_quality = slider->widget->value;
    p.typed_emod = typed_emod;
    p.typed_inertia = typed_inertiaZ;
    return p;
}

std::string MainScript::problem_text() const {
    return json_text(problem_json(problem_in_hand())) + '\n';
}

// [SECTION] Checking a problem against the controls

namespace {

std::optional<std::string> length_misfit(const MainScript::LengthField& f, const ProblemLength& l,
                                         std::string_view where) {
    if (!option_index(*f.unit, l.unit))
        return "the unit " + in_quotes(l.unit) + " of " + std::string(where) + " is unknown";
    return std::nullopt;
}

std::optional<std::string> load_misfit(const MainScript& ms, const ProblemLoad& load,
                                       std::size_t number) {
    const std::string which = "load " + std::to_string(number);
    const Object* t = load_template(ms, load.kind);
    if (!t) return which + " is of an unknown kind " + in_quotes(load.kind);
    for (float c : {load.colour.r, load.colour.g, load.colour.b, load.colour.a})
        if (!(c >= 0 && c <= 1)) return which + " has a colour outside 0 to 1";
    for (WidgetKind kind : {WidgetKind::InputField, WidgetKind::Dropdown}) {
        const NamedTexts& texts = kind == WidgetKind::InputField ? load.fields : load.choices;
        for (const auto& [name, text] : texts) {
            const Object* part = part_named(*t, kind, name);
            if (!part) return which + " has no " + in_quotes(name);
            if (kind == WidgetKind::Dropdown && !option_index(*part, text))
                return "the choice " + in_quotes(text) + " of " + which + " (" + name +
                       ") is unknown";
        }
        for (const Object* part : parts_of(*t, kind)) {
            const bool given = std::any_of(texts.begin(), texts.end(),
                                           [&](const auto& n) { return n.first == part->name(); });
            if (!given) return which + " lacks " + in_quotes(part->name());
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> MainScript::problem_misfit(const Problem& p) const {
    const ProblemMaterial& m = p.material;
    if (m.custom) {
        if (!names_a_material(m.name))
            return "the material's name " + in_quotes(m.name) + " cannot name a material";
        if (!(m.emod_gpa > 0 && std::isfinite(m.emod_gpa * 1e9f)))
            return "the material's E is not above 0";
        if (!(m.yield_mpa > 0 && std::isfinite(m.yield_mpa * 1e6f)))
            return "the material's yield stress is not above 0";
        if (!(m.density >= 0)) return "the material's density is below 0";
    } else {
        const auto catalogue = material_catalogue();
        if (std::none_of(catalogue.begin(), catalogue.end(),
                         [&](const MaterialEntry& e) { return e.label == m.name; }))
            return "the material " + in_quotes(m.name) + " is unknown";
    }
    if (!shape_named(p.shape)) return "the shape " + in_quotes(p.shape) + " is unknown";
    const auto lengths = first_length_fields(*this);
    for (const auto& dimension : p.dimensions) {
        const std::string& name = dimension.first;
        const ProblemLength& l = dimension.second;
        const auto f = std::find_if(lengths.begin(), lengths.end(), [&](const LengthField* g) {
            return g->field->name() == name && g->stored != &MainScript::length;
        });
        if (f == lengths.end()) return "the dimension " + in_quotes(name) + " is unknown";
        if (auto why = length_misfit(**f, l, name)) return why;
    }
    for (const LengthField* f : lengths) {
        if (f->stored == &MainScript::length) {
            if (auto why = length_misfit(*f, p.length, "the length")) return why;
            continue;
        }
        const bool given = std::any_of(p.dimensions.begin(), p.dimensions.end(),
                                       [&](const auto& d) { return d.first == f->field->name(); });
        if (!given) return "the dimension " + in_quotes(f->field->name()) + " is missing";
    }
    for (std::size_t i = 0; i < p.loads.size(); ++i)
        if (auto why = load_misfit(*this, p.loads[i], i + 1)) return why;
    if (const Object* slider = quality_slider(const_cast<MainScript*>(this)->scene())) {
        const Widget& w = *slider->widget;
        if (!(p.render_quality >= w.min_value && p.render_quality <= w.max_value))
            return "the render quality is outside " + json_text(w.min_value) + " to " +
                   json_text(w.max_value);
    }
    if (p.typed_emod && !(*p.typed_emod > 0)) return "the E typed is not above 0";
    if (p.typed_inertia && !(*p.typed_inertia > 0)) return "the I typed is not above 0";
    return std::nullopt;
}

// [SECTION] Entering a problem

void MainScript::enter_problem(const Problem& p) {
    const ProblemMaterial& m = p.material;
    if (m.custom) {
        if (Dont_destoy_on_load_variables* holder = saved_variables_script()) {
            std::size_t i = 0;
            while (i < holder->names.size() &&
                   !(holder->names[i] == m.name && holder->young[i] == m.emod_gpa &&
                     holder->yield[i] == m.yield_mpa && holder->density[i] == m.density))
                ++i;
            if (i == holder->names.size()) {
                holder->addnames(m.name);
                holder->addyoung(m.emod_gpa);
                holder->addyield(m.yield_mpa);
                holder->adddensity(m.density);
                instantiatenewmaterialsbuttons();
            }
            chosenmaterialnumber(static_cast<int>(i));
        }
    } else {
        for (const MaterialEntry& e : material_catalogue())
            if (e.label == m.name) choose_material(e.operation);
    }

    // Each length's unit first, then its number, as a person picks the unit beside the field.
    // Entering one dimension can set others (a round section's radius sets the width and
    // height, a walled shape's choice a default wall): the dimensions the shape is not made
    // of go first, then the shape, then its own, so each ends as the shape shows it.
    const ShapeName& shape = *shape_named(p.shape);
    const auto lengths = first_length_fields(*this);
    const auto enter_dimensions = [&](bool of_shape) {
        for (const auto& [name, l] : p.dimensions)
            for (const LengthField* f : lengths) {
                if (f->field->name() != name || f->stored == &MainScript::length) continue;
                const bool own = std::find(shape.sizes.begin(), shape.sizes.end(), f->stored) !=
                                 shape.sizes.end();
                if (own != of_shape) continue;
                enter_choice(*f->unit, *option_index(*f->unit, l.unit));
                enter_text(*f->field, l.text);
            }
    };
    enter_dimensions(false);
    (this->*shape.choose)();
    enter_dimensions(true);
    for (const LengthField* f : lengths)
        if (f->stored == &MainScript::length) {
            enter_choice(*f->unit, *option_index(*f->unit, p.length.unit));
            enter_text(*f->field, p.length.text);
        }
    // Then each length in force as it was, to the last bit, where its text still stands for it:
    // the text holds only seven digits, and a default wall comes from the shape, not a field.
    for (const LengthField* f : lengths) {
        const ProblemLength* l = &p.length;
        if (f->stored != &MainScript::length) {
            const auto d = std::find_if(p.dimensions.begin(), p.dimensions.end(),
                                        [&](const auto& n) { return n.first == f->field->name(); });
            l = &d->second;
        }
        if (l->metres && stands_for(l->text, this->*f->unit_index, *l->metres))
            this->*f->stored = *l->metres;
    }
    if (rhshapecurrent) rebuild_tube_sample();
    refresh();

    // The loads in hand go at once; the problem's are added in their order.
    for (Object* submenu : load_list(bound(containersubmenuBS))) scene().destroy(*submenu);
    for (const ProblemLoad& load : p.loads) {
        add_force_submenu(const_cast<Object*>(load_template(*this, load.kind)));
        Object& submenu = bound(clonemenu);
        if (Object* indicator = submenu.find_child("Image_color_indicator");
            indicator && indicator->widget)
            indicator->widget->color = load.colour;
        for (const auto& [name, caption] : load.choices) {
            Object& d = *part_named(submenu, WidgetKind::Dropdown, name);
            enter_choice(d, *option_index(d, caption));
        }
        for (const auto& [name, text] : load.fields)
            enter_text(*part_named(submenu, WidgetKind::InputField, name), text);
    }
    if (canvasbelasting) canvasbelasting->set_active(false);

    includeownweight = p.own_weight;
    show_own_weight();
    if (Object* slider = quality_slider(scene())) {
        ui::set_value(*slider, p.render_quality);
        sliderrenderquality(slider->widget->value);
    }
    // Last: a material, shape or dimension entered above drops what was typed for E and I.
    if (p.typed_emod) {
        typed_emod = *p.typed_emod;
        ui::set_text(bound(emodfield), format_general(*typed_emod / 1e9f) + " GPa");
    }
    if (p.typed_inertia) {
        typed_inertiaZ = *p.typed_inertia;
        ui::set_text(bound(inertiafield), format_general(*typed_inertiaZ));
    }
    undeformedvoid();
    mark_unread_fields();
    // Opened as saved; what the screens would question, they question now.
    if (const std::optional<std::string_view> fault = length_fault(length))
        raise(*fault);
    else
        refuse_uncomputable_problem();
}

bool MainScript::save_problem_file(const std::string& path, std::string* error) const {
    return write_new_file(path, problem_text(), error);
}

bool MainScript::open_problem_file(const std::string& path, std::string* error) {
    const FileRead file = read_regular_file(path, largest_problem_file);
    std::string fault;
    if (file.status == FileRead::Status::missing)
        fault = "no such file";
    else if (file.status == FileRead::Status::too_large)
        fault = "larger than 1 MB";
    else if (!file.ok())
        fault = file.error;
    else if (open_problem_text(file.text, &fault))
        return true;
    *error = "cannot open the problem " + path + ": " + fault;
    return false;
}

bool MainScript::open_problem_text(std::string_view text, std::string* fault) {
    ProblemReading reading = read_problem(text);
    if (!reading.problem) {
        *fault = reading.fault;
        return false;
    }
    if (auto why = problem_misfit(*reading.problem)) {
        *fault = *why;
        return false;
    }
    enter_problem(*reading.problem);
    return true;
}

} // namespace tv
