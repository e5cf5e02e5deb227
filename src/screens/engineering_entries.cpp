// The engineering page's own entries: the typed modulus and second moment, which hold for its
// calculations only, and the front view of the section.
#include "model/main_script.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tv {

// A unit may follow the number; the field then shows the value as it was read, in the unit
// the app writes there itself.
void MainScript::inputemod(const std::string& text) {
    if (auto v = modulus_from_text(text, unit_system())) {
        typed_emod = *v;
        show_modulus(format_general(*v / 1e9f) + " GPa");
        mark_unread_fields();
        forget_result();
    } else {
        report_unread_fields();
    }
}

void MainScript::inputinertia(const std::string& text) {
    if (auto v = second_moment_from_text(text)) {
        typed_inertiaZ = *v;
        show_second_moment();
        mark_unread_fields();
        forget_result();
    } else {
        report_unread_fields();
    }
}

void MainScript::alternatiefinertia() {
    bound(canvasberekening).set_active(false);
    bound(canvasinertia).set_active(true);
    bound(Cameraiso).set_active(false);
    bound(Cameraort).set_active(true);
    bound(arparent).set_active(true);
    undeformedrender();
}

} // namespace tv
