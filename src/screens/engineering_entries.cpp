// The engineering page's own entries: the typed modulus and second moment, which hold for its
// calculations only, and the front view of the section.
#include "model/main_script.h"
#include "platform/numbers.h"
#include "platform/object.h"

namespace tv {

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
    bound(canvasberekening).set_active(false);
    bound(canvasinertia).set_active(true);
    bound(Cameraiso).set_active(false);
    bound(Cameraort).set_active(true);
    bound(arparent).set_active(true);
    undeformedrender();
}

} // namespace tv
