// The controller's section-property operations: second moments, volume and mass, the typed
// modulus and second moment, and the front view of the section.
#include "model/main_script.h"
#include "model/shape_flags.h"
#include "platform/numbers.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tv {


void MainScript::altintertiacalculatebtn() {
    typed_inertiaZ.reset();
    if (auto kind = current_shape(*this)) {
        SecondMoments m = second_moments(*kind, current_dims(*this));
        inertiaZ = m.iz;
        inertiaY = m.iy;
    }
    if (inertiafield) ui::set_text(*inertiafield, format_general(inertiaZ));
}

void MainScript::calcdensity() {
    if (auto kind = current_shape(*this)) volume = length * section_area(*kind, current_dims(*this));
    mass = volume * density;
}

void MainScript::inputemod(const std::string& text) {
    if (auto v = parse_number(text)) {
        typed_emod = *v;
        forget_result();
    }
}

void MainScript::inputinertia(const std::string& text) {
    if (auto v = parse_number(text)) {
        typed_inertiaZ = *v;
        forget_result();
    }
}

void MainScript::alternatiefinertia() {
    if (canvasberekening) canvasberekening->set_active(false);
    if (canvasinertia) canvasinertia->set_active(true);
    if (Cameraiso) Cameraiso->set_active(false);
    if (Cameraort) Cameraort->set_active(true);
    if (arparent) arparent->set_active(true);
    undeformedrender();
}

} // namespace tv
