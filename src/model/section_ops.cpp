// The controller's section properties: second moments, volume and mass.
#include "model/main_script.h"
#include "model/shape_flags.h"
#include "platform/numbers.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tv {

void MainScript::altintertiacalculatebtn() {
    // Drops the typed value, so the inertia computed from the shape replaces it.
    typed_inertiaZ.reset();
    // With no shape flag set, both inertias keep their old values and the field shows the old
    // inertiaZ again.
    if (auto kind = current_shape(*this)) {
        SecondMoments m = second_moments(*kind, current_dims(*this));
        inertiaZ = m.iz;
        inertiaY = m.iy;
    }
    ui::set_text(bound(inertiafield), format_general(inertiaZ));
}

void MainScript::calcdensity() {
    // Without a shape the old volume stays, but mass still follows the current density.
    if (auto kind = current_shape(*this))
        volume = length * section_area(*kind, current_dims(*this));
    mass = volume * density;
}

} // namespace tv
