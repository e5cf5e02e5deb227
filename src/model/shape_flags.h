// Which section the controller's seven shape flags select.
//
// Owns: reading the flags in their fixed order. Must not touch: setting them (the shape
// buttons do).
#pragma once

#include "model/section.h"

#include <optional>

namespace tv {

class MainScript;

/// The section of the shape flags, tested in their fixed order with the last set flag winning
/// (so exactly what writing each set flag's values in turn leaves behind); none when no flag
/// is set.
std::optional<ShapeKind> current_shape(const MainScript& ms);

/// The section's dimensions as the formulas take them.
SectionDims current_dims(const MainScript& ms);

} // namespace tv
