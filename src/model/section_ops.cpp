// The controller's section properties: second moments, volume and mass.
#include "model/main_script.h"
#include "model/shape_flags.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tv {

void MainScript::show_modulus(std::string si_text) {
    emod_si_text = std::move(si_text);
    const UnitSystem system = unit_system();
    ui::set_text(bound(emodfield), system == UnitSystem::SI
                                       ? emod_si_text
                                       : modulus_text(typed_emod.value_or(emod), system));
}

void MainScript::show_second_moment() {
    ui::set_text(bound(inertiafield),
                 second_moment_text(typed_inertiaZ.value_or(inertiaZ), unit_system()));
}

void MainScript::altintertiacalculatebtn() {
    typed_inertiaZ.reset();
    if (auto kind = current_shape(*this)) {
        SecondMoments m = second_moments(*kind, current_dims(*this));
        inertiaZ = m.iz;
        inertiaY = m.iy;
    }
    show_second_moment();
}

void MainScript::calcdensity() {
    // Without a shape the old volume stays, but mass still follows the current density.
    if (auto kind = current_shape(*this))
        volume = length * section_area(*kind, current_dims(*this));
    mass = volume * density;
}

} // namespace tv
