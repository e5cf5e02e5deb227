/*
 * Translates the controller's shape booleans and dimension fields into the ShapeKind and
 * SectionDims that the section formulas take.
 */
#include "model/shape_flags.h"

#include "model/main_script.h"

namespace tv {

std::optional<ShapeKind> current_shape(const MainScript& ms) {
    std::optional<ShapeKind> kind;
    const std::pair<bool, ShapeKind> flags[] = {{ms.squarecurrent, ShapeKind::Rectangle},
                                                {ms.ushapecurrent, ShapeKind::U},
                                                {ms.hshapecurrent, ShapeKind::H},
                                                {ms.ishapecurrent, ShapeKind::I},
                                                {ms.shshapecurrent, ShapeKind::HollowRectangle},
                                                {ms.rshapecurrent, ShapeKind::Circle},
                                                {ms.rhshapecurrent, ShapeKind::Tube}};
    for (auto [on, k] : flags)
        if (on) kind = k;
    return kind;
}

SectionDims current_dims(const MainScript& ms) {
    // Filled by position as b, h, t, r, tt; all are floats, so a reordered struct would still
    // compile with swapped dimensions.
    return {ms.breedte, ms.hoogte, ms.dikte, ms.outerradius, ms.diktetube};
}

} // namespace tv
