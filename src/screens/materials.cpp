// The built-in material buttons: each sets the three material constants, shows the modulus
// and gives the beam its look.
#include "model/main_script.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "screens/material_catalogue.h"

namespace tv {

namespace {

std::shared_ptr<RenderMaterial> render_class_material(const MainScript& ms, RenderClass c) {
    switch (c) {
    case RenderClass::Metal:
        return ms.metalmat;
    case RenderClass::Wood:
        return ms.woodmat;
    case RenderClass::Carbon:
        return ms.carbonmat;
    case RenderClass::TransparentPlastic:
        return ms.transparentplastic;
    }
    return ms.metalmat;
}

} // namespace

void MainScript::choose_material(std::string_view operation) {
    const MaterialEntry* entry = nullptr;
    for (const MaterialEntry& m : material_catalogue())
        if (m.operation == operation) entry = &m;
    if (!entry) {
        scene().log().write("no material named \"" + std::string(operation) + "\"");
        return;
    }
    Renderer* look =
        rendereroverall && rendereroverall->renderer ? &*rendereroverall->renderer : nullptr;
    if (look) look->set_material(render_class_material(*this, entry->render_class));
    chosennewmaterialnumber = -1;
    material_name = std::string(entry->label);
    typed_emod.reset();
    // Wood and carbon keep the colour of their own render material.
    if (look && entry->colour) look->set_color(*entry->colour);
    emod = entry->modulus();
    show_modulus(std::string(entry->display_text));
    yieldstress = entry->yield_stress;
    density = entry->density;
    undeformedvoid();
    sigmayieldtext();
    undeformedrender();
}

} // namespace tv
