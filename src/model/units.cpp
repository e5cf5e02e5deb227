#include "model/units.h"

namespace tv {

namespace {

constexpr float kGravity = 9.81f;

} // namespace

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
    if (caption == "N") return ForceUnit{iforce, " N"};
    if (caption == "KN") return ForceUnit{iforce * 1000.0f, " KN"};
    if (caption == "Kg") return ForceUnit{iforce * kGravity, " Kg"};
    // Grams: weight first, then the scale, in that order.
    if (caption == "g") return ForceUnit{iforce * kGravity / 1000.0f, " g"};
    return std::nullopt;
}

std::optional<float> location_from_caption(float ilocforce, std::string_view caption) {
    if (caption == "m") return ilocforce;
    if (caption == "dm") return ilocforce / 10.0f;
    if (caption == "cm") return ilocforce / 100.0f;
    if (caption == "mm") return ilocforce / 1000.0f;
    return std::nullopt;
}

std::optional<Orientation> orientation_from_caption(std::string_view caption) {
    if (caption == "Downwards") return Orientation{-1, 'y'};
    if (caption == "Upwards") return Orientation{1, 'y'};
    if (caption == "To the right") return Orientation{1, 'z'};
    if (caption == "To the left") return Orientation{-1, 'z'};
    return std::nullopt;
}

} // namespace tv
