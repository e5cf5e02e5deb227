// The length screen and the load screen: the beam's length with its unit, the location check
// of middle forces, and adding and removing force sub-menus.
#include "model/load_list.h"
#include "model/main_script.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "screens/dimensions.h"

namespace tv {

void MainScript::inputlength(const std::string& text) {
    // The unit's choice runs the change once: the length in its unit.
    if (!type_dimension(*this, text, dimension_of(&MainScript::length))) return;
    bound(center).set_position({length / 1.5f, 0, 0});
    bound(camerauserparentT).local_position = {0, 0, length * -0.715f + (-1.689f)};
    // The set-up above has checked the location of every middle force there is now.
}

void MainScript::dropdownunitlengte(int inputunit) {
    take_unit(*this, dimension_of(&MainScript::length), inputunit);
    problem_changed();
    iso_reaim();
    show_lengths();
}

void MainScript::dropdownpowers(int power) {
    length = ilength * pow_f(10.0f, static_cast<float>(power));
}

namespace {

// An edit that ended on a text that is no number names the field at once, as a length's does.
void name_unread_force(MainScript& ms, const std::string& text) {
    if (!unread_number(text)) return;
    if (std::optional<MainScript::UnreadField> field = ms.unread_force_field())
        ms.raise(field->message, field->name);
}

} // namespace

void MainScript::inputlocforce(const std::string& text) {
    // The location is read from the sub-menu's own field and unit by the set-up.
    undeformedvoid(); // checks the locations of the middle forces there are now
    name_unread_force(*this, text);
}

void MainScript::inputforce(const std::string& text) {
    force_entry_changed(); // read from the field with every force part
    name_unread_force(*this, text);
}

void MainScript::dropdownunitlocforce(int inputunit) {
    // A location typed before its unit is checked again as soon as the unit is chosen.
    (void)inputunit;
    undeformedvoid();
}

void MainScript::newforce() { bound(canvasbelasting).set_active(true); }

void MainScript::cancelnewforce() { bound(canvasbelasting).set_active(false); }

void MainScript::add_force_submenu(const Handle& submenu_template) {
    if (canvasbelasting) canvasbelasting->set_active(false);
    if (!submenu_template || !containersubmenuBS) return;
    Object& menu = scene().clone(*submenu_template, containersubmenuBS.get());
    clonemenu = &menu;
    menu.set_active(true);
    start_in_unit_system(menu);
    if (Object* indicator = menu.find_child("Image_color_indicator");
        indicator && indicator->widget)
        indicator->widget->color = hsv_to_rgb(scene().random().value(), 1, 0.7f);
    undeformedrender();
}

// A new load entry starts in the units of the setting: pounds-force (pound-feet, pounds-force
// per foot), placed in inches.
void MainScript::start_in_unit_system(Object& submenu) {
    if (!us_units) return;
    const std::vector<std::string> forces = unit_captions(force_unit_list);
    const std::vector<std::string> lengths = unit_captions(length_unit_list);
    const std::vector<std::string> moments = unit_captions(moment_units);
    const std::vector<std::string> intensities = unit_captions(intensity_units);
    for (Object* d : submenu.descendants()) {
        if (!d->widget || d->widget->kind != WidgetKind::Dropdown) continue;
        if (d->widget->options == forces) ui::set_index(*d, pound_force_index);
        if (d->widget->options == lengths) ui::set_index(*d, inch_index);
        if (d->widget->options == moments) ui::set_index(*d, pound_foot_index);
        if (d->widget->options == intensities) ui::set_index(*d, pound_per_foot_index);
    }
}

void MainScript::BSstandaard() { add_force_submenu(BSsubmenuendofbeam); }
void MainScript::BSmidden() { add_force_submenu(BSsubmenumidbeam); }
void MainScript::BSuniformforce() { add_force_submenu(BSsubmenuuniform); }
void MainScript::BSmoment() { add_force_submenu(BSsubmenumoment); }
void MainScript::BSpartial() { add_force_submenu(BSsubmenupartial); }

void MainScript::DestroyThisGameObject(Object* inputobject) {
    if (!inputobject || !inputobject->alive()) return;
    scene().destroy(*inputobject);
    scene().start_routine(object(), DestroyThisGameObjectAndRender());
}

Routine MainScript::DestroyThisGameObjectAndRender() {
    co_await wait(0.1);
    undeformedvoid();
}

} // namespace tv
