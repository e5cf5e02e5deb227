// The user's own materials: the form, the saved list and its buttons, and choosing one.
#include "screens/custom_materials.h"

#include "model/main_script.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

namespace {

constexpr Color32 missing_red{255, 70, 70, 255};
constexpr Color32 filled_white{255, 255, 255, 255};

void mark(Object* label, Color32 c) {
    if (Object* field = label->parent()) ui::set_color(*field, to_color(c));
}

} // namespace

void Dont_destoy_on_load_variables::start() { scene().keep_across_reload(object()); }

Dont_destoy_on_load_variables* MainScript::saved_variables_script() const {
    return saved_variables_object ? saved_variables_object->get<Dont_destoy_on_load_variables>() : nullptr;
}

void MainScript::newmaterialbtn() {
    if (canvasnewmaterial) canvasnewmaterial->set_active(true);
}

void MainScript::cancelnewmaterial() {
    if (canvasnewmaterial) canvasnewmaterial->set_active(false);
}

void MainScript::savenewmaterialbtn() {
    if (!canvasnewmaterial) return;
    bool complete = true;
    std::vector<Object*> fields;
    const std::pair<const char*, float MainScript::*> numbers[] = {
        {"Text_emod", &MainScript::new_emod},
        {"Text_yield", &MainScript::new_yield},
        {"Text_density", &MainScript::new_density}};
    for (Object* label : canvasnewmaterial->descendants(true)) {
        if (!label->widget || label->widget->kind != WidgetKind::Label) continue;
        const std::string& n = label->name();
        const std::string text = label->widget->text;
        if (n == "Text_name") {
            fields.push_back(label);
            if (text.empty()) {
                mark(label, missing_red);
                complete = false;
            } else {
                mark(label, filled_white);
                new_name_material = text;
            }
            continue;
        }
        for (auto [part, value] : numbers) {
            if (n != part) continue;
            fields.push_back(label);
            if (text.empty()) {
                mark(label, missing_red);
                complete = false;
            } else if (text != "x") {
                mark(label, filled_white);
                auto v = parse_number(text);
                // A number that does not read ends the save at this field; nothing is stored.
                if (!v) return;
                this->*value = *v;
            }
        }
    }
    if (!complete) return;
    Dont_destoy_on_load_variables* holder = saved_variables_script();
    if (!holder) return;
    holder->addnames(new_name_material);
    holder->addyoung(new_emod);
    holder->addyield(new_yield);
    holder->adddensity(new_density);
    for (Object* label : fields)
        if (Object* field = label->parent()) ui::set_text(*field, "");
    instantiatenewmaterialsbuttons();
    cancelnewmaterial();
}

void MainScript::instantiatenewmaterialsbuttons() {
    if (!parentmaterialbuttons || !button_new_material_prefab) return;
    for (Object* c : parentmaterialbuttons->children())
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
    emod = holder->young[i] * 1000000000.0f;
    yieldstress = holder->yield[i] * 1000000.0f;
    density = holder->density[i];
    if (rendereroverall && rendereroverall->renderer) {
        rendereroverall->renderer->set_material(metalmat);
        rendereroverall->renderer->set_color(to_color(filled_white));
    }
    undeformedvoid();
    undeformedrender();
    sigmayieldtext();
}

} // namespace tv
