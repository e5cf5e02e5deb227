// Unit conversions of typed lengths, forces, locations and force orientations.
//
// Owns: the tables that turn a typed number plus a unit (drop-down index or caption) into SI
// values, and an orientation caption into a sign and a plane.
// Must not touch: widgets or the controller's fields; callers read the captions themselves.
//
// Conversions are single precision and keep their operation order (a division by 100 is not
// a multiplication by 0.01: the two differ in the last bit for many inputs).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tv {

/// Metres from a typed length and its unit drop-down index: 0 m, 1 dm, 2 cm, 3 mm.
/// Any other index gives nullopt (the caller keeps its previous value).
std::optional<float> length_from_unit(float typed, int unit_index);

/// A length in metres expressed in the unit of drop-down index `unit_index` (the inverse of
/// length_from_unit); nullopt for an index outside 0 to 3.
std::optional<float> length_in_unit(float metres, int unit_index);

/// Gravitational acceleration, m/s^2: what a mass unit of a force weighs.
inline constexpr double standard_gravity = 9.81;

/// Newtons from a typed force and its unit caption, in the precision of `T`: "N", "KN", "Kg"
/// (times 9.81) or "g" (times 9.81, then divided by 1000); any other caption gives nullopt.
/// The single-precision model and the double-precision results share this one table.
template <class T> std::optional<T> newtons_from_caption(T typed, std::string_view caption) {
    if (caption == "N") return typed;
    if (caption == "KN") return typed * T(1000);
    if (caption == "Kg") return typed * T(standard_gravity);
    // Grams: weight first, then the scale, in that order.
    if (caption == "g") return typed * T(standard_gravity) / T(1000);
    return std::nullopt;
}

/// Metres from a typed location and its unit caption "m", "dm", "cm" or "mm", in the precision
/// of `T`; otherwise nullopt.
template <class T> std::optional<T> metres_from_caption(T typed, std::string_view caption) {
    if (caption == "m") return typed;
    if (caption == "dm") return typed / T(10);
    if (caption == "cm") return typed / T(100);
    if (caption == "mm") return typed / T(1000);
    return std::nullopt;
}

/// One choice of a unit drop-down and what one of it is in SI units.
struct UnitFactor {
    std::string_view caption;
    double factor;
};

/// The units of a point moment, N m per one: the moment's drop-down lists them in this order.
inline constexpr UnitFactor moment_units[] = {
    {"N m", 1},
    {"kN m", 1000},
};

/// The units of a part load's intensity, N/m per one; a mass per metre weighs as the force
/// units' masses do.
inline constexpr UnitFactor intensity_units[] = {
    {"N/m", 1},
    {"kN/m", 1000},
    {"kg/m", standard_gravity},
};

/// The typed value times its unit's factor, in the precision of `T`; nullopt for a caption
/// that is none of `units`.
template <class T, std::size_t N>
std::optional<T> si_from_caption(T typed, std::string_view caption, const UnitFactor (&units)[N]) {
    for (const UnitFactor& u : units)
        if (u.caption == caption) return u.factor == 1 ? typed : typed * T(u.factor);
    return std::nullopt;
}

/// A force in newtons and the suffix its symbol caption carries (" N", " KN", " Kg", " g").
struct ForceUnit {
    float newtons;
    const char* suffix;
};

/// Newtons from a typed force and the caption of its unit drop-down: "N", "KN", "Kg" (times
/// 9.81) or "g" (times 9.81, then divided by 1000). Any other caption gives nullopt.
std::optional<ForceUnit> force_from_caption(float iforce, std::string_view caption);

/// Metres from a typed location and its unit caption "m", "dm", "cm" or "mm"; otherwise nullopt.
std::optional<float> location_from_caption(float ilocforce, std::string_view caption);

/// Direction of a force: sign +1 or -1 along the axis of plane 'y' (vertical) or 'z' (across).
struct Orientation {
    int sign;
    char plane;
};

/// "Downwards" (-1, y), "Upwards" (+1, y), "To the right" (+1, z), "To the left" (-1, z);
/// any other caption gives nullopt.
std::optional<Orientation> orientation_from_caption(std::string_view caption);

/// A typed Young's modulus in Pa: a number with an optional unit after it ("69 GPa", "200e9",
/// "2.1e5 MPa"; GPa, MPa, kPa or Pa in any case, pascals without one). nullopt for any other
/// text and for a value too large for a float.
std::optional<float> modulus_from_text(std::string_view text);
/// A typed second moment of area in m^4: a number with an optional unit after it ("5.2E-07",
/// "52 cm^4", "520000 mm\u2074"; mm, cm or m with ^4 or \u2074, m^4 without one). nullopt
/// for any other text and for a value too large for a float.
std::optional<float> second_moment_from_text(std::string_view text);

} // namespace tv
