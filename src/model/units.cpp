/*
 * Converts typed lengths, forces and locations to SI values and captions to directions, answering
 * nullopt for an index or caption it does not know.
 */
#include "model/units.h"

namespace tv {

std::optional<float> length_in_unit(float metres, int unit_index) {
    switch (unit_index) {
    case 0:
        return metres * 1.0f;
    case 1:
        return metres * 10.0f;
    case 2:
        return metres * 100.0f;
    case 3:
        return metres * 1000.0f;
    default:
        return std::nullopt;
    }
}

// Divides by the factor length_in_unit multiplies by, so the two tables must change together:
// index 2 turns 250 into 2.5 m.
std::optional<float> length_from_unit(float typed, int unit_index) {
    switch (unit_index) {
    case 0:
        return typed / 1.0f;
    case 1:
        return typed / 10.0f;
    case 2:
        return typed / 100.0f;
    case 3:
        return typed / 1000.0f;
    default:
        return std::nullopt;
    }
}

std::optional<ForceUnit> force_from_caption(float iforce, std::string_view caption) {
    auto newtons = newtons_from_caption(iforce, caption);
    if (!newtons) return std::nullopt;
    // Only "g" can reach the last branch, as other captions have already returned; a unit added to
    // newtons_from_caption needs its suffix here too. 500 "g" gives 4.905 N.
    return ForceUnit{*newtons, caption == "N"    ? " N"
                               : caption == "KN" ? " KN"
                               : caption == "Kg" ? " Kg"
                                                 : " g"};
}

std::optional<float> location_from_caption(float ilocforce, std::string_view caption) {
    return metres_from_caption(ilocforce, caption);
}

std::optional<Orientation> orientation_from_caption(std::string_view caption) {
    // Captions must match exactly, including case.
    if (caption == "Downwards") return Orientation{-1, 'y'};
    if (caption == "Upwards") return Orientation{1, 'y'};
    if (caption == "To the right") return Orientation{1, 'z'};
    if (caption == "To the left") return Orientation{-1, 'z'};
    return std::nullopt;
}

} // namespace tv
