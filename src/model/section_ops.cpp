// The controller's section-property operations: second moments, volume and mass, the typed
// modulus and second moment, and the front view of the section.
#include "model/main_script.h"
#include "model/section.h"
#include "platform/numbers.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tv {

namespace {

// The flags in the order the properties test them; when several are set, the last one wins.
template <class Fn> void for_each_current_shape(const MainScript& ms, Fn&& fn) {
    const std::pair<bool, ShapeKind> flags[] = {
        {ms.squarecurrent, ShapeKind::Rectangle},  {ms.ushapecurrent, ShapeKind::U},
        {ms.hshapecurrent, ShapeKind::H},          {ms.ishapecurrent, ShapeKind::I},
        {ms.shshapecurrent, ShapeKind::HollowRectangle}, {ms.rshapecurrent, ShapeKind::Circle},
        {ms.rhshapecurrent, ShapeKind::Tube}};
    for (auto [on, kind] : flags)
        if (on) fn(kind);
}

SectionDims dims_of(const MainScript& ms) {
    return {ms.breedte, ms.hoogte, ms.dikte, ms.outerradius, ms.diktetube};
}

} // namespace

void MainScript::altintertiacalculatebtn() {
    for_each_current_shape(*this, [&](ShapeKind kind) {
        SecondMoments m = second_moments(kind, dims_of(*this));
        inertiaZ = m.iz;
        inertiaY = m.iy;
    });
    if (inertiafield) ui::set_text(*inertiafield, format_general(inertiaZ));
}

void MainScript::calcdensity() {
    for_each_current_shape(*this, [&](ShapeKind kind) {
        volume = length * section_area(kind, dims_of(*this));
    });
    mass = volume * density;
}

void MainScript::inputemod(const std::string& text) {
    if (auto v = parse_number(text)) emod = *v;
}

void MainScript::inputinertia(const std::string& text) {
    if (auto v = parse_number(text)) inertiaZ = *v;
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
