// The user's own materials: the form, the saved list and its buttons, and choosing one.
#include "screens/custom_materials.h"

#include "model/main_script.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/utf8.h"

#include <cmath>
#include <limits>

namespace tv {

namespace {

void mark(Object* label, Color32 c) {
    if (Object* field = label->parent()) ui::set_color(*field, to_color(c));
}

// A number field of the form: its label, where its value goes and the unit the holder keeps it
// in, its unit drop-down with the units it starts in, whether 0 is a value a material can have,
// and the message that refuses any other.
struct NumberField {
    const char* part;
    float MainScript::*value;
    const UnitEntry& kept_in;
    const char* unit;
    UnitList units;
    int si_start, us_start;
    bool zero_allowed;
    const char* refused;
};

const NumberField number_fields[] = {
    {"Text_emod", &MainScript::new_emod, stress_unit_list[gigapascal_index], "Dropdown_unit_emod",
     stress_unit_list, gigapascal_index, ksi_index, false, "newmaterialemod"},
    {"Text_yield", &MainScript::new_yield, stress_unit_list[megapascal_index],
     "Dropdown_unit_yield", stress_unit_list, megapascal_index, ksi_index, false,
     "newmaterialyield"},
    {"Text_density", &MainScript::new_density, density_unit_list[kilogram_per_cubic_metre_index],
     "Dropdown_unit_density", density_unit_list, kilogram_per_cubic_metre_index,
     pound_per_cubic_foot_index, true, "newmaterialdensity"}};

// A material must bend, yield and weigh like one: a modulus and yield stress above 0, a
// density of 0 or more, and each still a number once its unit is applied.
bool makes_sense(const NumberField& f, float value) {
    const float si = to_si(value, f.kept_in);
    return std::isfinite(si) && (f.zero_allowed ? si >= 0 : si > 0);
}

// A typed value in the unit the holder keeps: the same number when typed in that unit, else
// converted in double precision and rounded once.
std::optional<float> kept_value(const NumberField& f, float typed, const Object* unit) {
    const UnitEntry* u = unit && unit->widget ? unit_at(f.units, unit->widget->index) : &f.kept_in;
    if (!u) return std::nullopt;
    if (u == &f.kept_in) return typed;
    const double v = to_si<double>(typed, *u) / to_si<double>(1, f.kept_in);
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(v);
}

} // namespace

bool names_a_material(std::string_view name) {
    // What a terminal must not be shown is what a name must not hold: the same bytes.
    if (printable(name) != name) return false;
    if (name.find("\u2028") != std::string_view::npos ||
        name.find("\u2029") != std::string_view::npos)
        return false;
    return character_count(name) <= longest_material_name;
}

void Dont_destoy_on_load_variables::start() { scene().keep_across_reload(object()); }

Dont_destoy_on_load_variables* MainScript::saved_variables_script() const {
    return saved_variables_object ? saved_variables_object->get<Dont_destoy_on_load_variables>()
                                  : nullptr;
}

void MainScript::newmaterialfield(Object* field) {
    if (field && field->widget && !field->widget->text.empty())
        ui::set_color(*field, to_color(form_filled));
}

void MainScript::newmaterialbtn() {
    Object& form = bound(canvasnewmaterial);
    form.set_active(true);
    // A new entry starts in the units of the setting; a value typed before keeps its unit.
    for (const NumberField& f : number_fields) {
        Object* label = form.find_descendant(f.part);
        Object* unit = form.find_descendant(f.unit);
        if (unit && label && label->widget && label->widget->text.empty())
            ui::set_index(*unit, us_units ? f.us_start : f.si_start);
    }
}

void MainScript::cancelnewmaterial() { bound(canvasnewmaterial).set_active(false); }

void MainScript::savenewmaterialbtn() {
    bool complete = true;
    const char* refused = nullptr;
    std::vector<Object*> fields;
    for (Object* label : bound(canvasnewmaterial).descendants(true)) {
        if (!label->widget || label->widget->kind != WidgetKind::Label) continue;
        const std::string& n = label->name();
        const std::string text = label->widget->text;
        if (n == "Text_name") {
            fields.push_back(label);
            if (text.empty()) {
                mark(label, form_missing);
                complete = false;
            } else if (!names_a_material(text)) {
                // Refused like a number that makes no sense: red, named, the text kept.
                mark(label, form_missing);
                complete = false;
                if (!refused) refused = "newmaterialname";
            } else {
                mark(label, form_filled);
                new_name_material = text;
            }
            continue;
        }
        for (const NumberField& f : number_fields) {
            if (n != f.part) continue;
            fields.push_back(label);
            if (text.empty()) {
                mark(label, form_missing);
                complete = false;
                continue;
            }
            // Filled, if only with "x" (keep the previous value): no longer red.
            mark(label, form_filled);
            // "x" keeps the value of the previous save, which must make sense as well; a text
            // that is no number is refused like a value that makes no sense.
            std::optional<float> value = this->*f.value;
            if (text != "x")
                if (value = parse_number(text); value)
                    value = kept_value(f, *value, bound(canvasnewmaterial).find_descendant(f.unit));
            if (!value || !makes_sense(f, *value)) {
                // Refused with the field named; the typed text stays for the user to correct.
                mark(label, form_missing);
                complete = false;
                if (!refused) refused = f.refused;
                continue;
            }
            this->*f.value = *value;
        }
    }
    if (!complete) {
        if (refused) raise(refused);
        return;
    }
    Dont_destoy_on_load_variables* holder = saved_variables_script();
    if (!holder) return;
    holder->addnames(new_name_material);
    holder->addyoung(new_emod);
    holder->addyield(new_yield);
    holder->adddensity(new_density);
    // Saved: a message that refused a field of the form has lost its cause.
    retract("newmaterialname");
    for (const NumberField& f : number_fields) retract(f.refused);
    for (Object* label : fields)
        if (Object* field = label->parent()) ui::set_text(*field, "");
    instantiatenewmaterialsbuttons();
    // A material saved is the one the user wants next.
    chosenmaterialnumber(static_cast<int>(holder->names.size()) - 1);
    cancelnewmaterial();
}

void MainScript::instantiatenewmaterialsbuttons() {
    for (Object* c : bound(parentmaterialbuttons).children())
        if (c->tag() == "Button_new_material(Clone)") scene().destroy(*c);
    Dont_destoy_on_load_variables* holder = saved_variables_script();
    if (!holder) return;
    for (std::size_t i = 0; i < holder->names.size(); ++i) {
        Object& b = scene().clone(*button_new_material_prefab, parentmaterialbuttons.get());
        b.set_active(true);
        newmaterialbutton = &b;
        for (Object* o : b.self_and_descendants())
            if (o->widget && o->widget->kind == WidgetKind::Label) {
                ui::set_text(*o, holder->names[i]);
                break;
            }
        b.set_name(std::to_string(i));
    }
}

void MainScript::chosenmaterialnumber(int innumber) {
    Dont_destoy_on_load_variables* holder = saved_variables_script();
    if (!holder || innumber < 0 || static_cast<std::size_t>(innumber) >= holder->names.size()) {
        scene().log().write("no custom material number " + std::to_string(innumber));
        return;
    }
    auto i = static_cast<std::size_t>(innumber);
    chosennewmaterialnumber = innumber;
    material_name = holder->names[i];
    typed_emod.reset();
    emod = holder->young[i] * 1000000000.0f;
    yieldstress = holder->yield[i] * 1000000.0f;
    density = holder->density[i];
    // The engineering page's E field shows the modulus in force, as for a built-in material.
    show_modulus(format_general(holder->young[i]) + " GPa");
    if (rendereroverall && rendereroverall->renderer) {
        rendereroverall->renderer->set_material(metalmat);
        rendereroverall->renderer->set_color(to_color(form_filled));
    }
    undeformedvoid();
    undeformedrender();
    sigmayieldtext();
}

} // namespace tv
