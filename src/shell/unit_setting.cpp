// The units setting: SI or US customary for everything the app shows, kept in the preferences
// as the disclaimer's confirmation is, and the units new force entries start in.
//
// Changing it writes the shown results again in the new units; it never touches a typed value,
// a chosen unit or the problem, so the beam and its results stay the same.
#include "model/main_script.h"
#include "model/units.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "screens/material_catalogue.h"

namespace tv {

namespace {

constexpr const char* units_key = "Usunitssave1";

// A built-in material's tile shows its modulus in the chosen units.
void show_catalogue_moduli(Scene& scene, UnitSystem system) {
    for (Object* tile : scene.all_objects(false)) {
        if (!tile->widget || tile->widget->bindings.empty()) continue;
        Object* text = tile->find_child("Text_modulus");
        if (!text) continue;
        for (const MaterialEntry& m : material_catalogue()) {
            if (tile->widget->bindings.front().operation != m.operation) continue;
            // A tile is read, never typed back: three digits, as a result reads.
            ui::set_text(*text, system == UnitSystem::SI
                                    ? std::string(m.display_text)
                                    : format_quantity(m.modulus(), Quantity::Stress, system));
        }
    }
}

} // namespace

void MainScript::start_unit_system() {
    us_units = scene().prefs().get_int(units_key).value_or(0) == 1;
    if (us_units_toggle) ui::set_on(*us_units_toggle, us_units);
    if (us_units) show_in_unit_system();
}

void MainScript::toggleusunits(bool toggle) {
    us_units = toggle;
    if (!scene().prefs().set_int(units_key, toggle ? 1 : 0))
        scene().log().write("could not store the units setting");
    show_in_unit_system();
}

void MainScript::show_in_unit_system() {
    show_catalogue_moduli(scene(), unit_system());
    if (emodfield && !emod_si_text.empty()) show_modulus(emod_si_text);
    if (inertiafield) show_second_moment();
    sigmayieldtext();
    show_own_weight();
    show_tip_results();
    show_summary();
    if (volumetext && masstext && ui::text_of(*volumetext) != "-" &&
        !ui::text_of(*volumetext).empty())
        show_volume_and_mass();
    // The slice readings: the one the slider points at, in the new units.
    if (resultsslider && resultsslider->widget && run_record.has_results())
        sliderresults(resultsslider->widget->value);
}

} // namespace tv
