// The built-in material catalogue: the 21 materials the material screens offer.
//
// Owns: the constant table of material constants, display texts and looks.
// Must not touch: the controller, render materials or widgets; the material buttons read a
// row and apply it themselves.
#pragma once

#include "platform/math.h"

#include <optional>
#include <span>
#include <string_view>

namespace tv {

/// Which of the scene's four render materials gives a material its look.
enum class RenderClass { Metal, Wood, Carbon, TransparentPlastic };

struct MaterialEntry {
    std::string_view operation;    ///< button operation, e.g. "aluminiumbutton"
    std::string_view label;        ///< button label
    std::string_view display_text; ///< modulus as shown in the modulus field, e.g. "69 GPa"
    float yield_stress;            ///< Pa
    float density;                 ///< kg/m^3
    RenderClass render_class;
    std::optional<Color> colour;     ///< tint; none keeps the render material's own colour
    std::string_view info_operation; ///< help text operation of its info control, or empty

    /// Young's modulus in Pa, read from the text shown, so that what the field shows is what is
    /// computed (69e9 for "69 GPa").
    float modulus() const;
};

/// All built-in materials, in button-operation order (aluminium first: the start-up choice).
std::span<const MaterialEntry> material_catalogue();

} // namespace tv
