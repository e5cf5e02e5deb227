// Unit conversions of typed lengths, forces, locations and force orientations.
//
// Owns: the tables that turn a typed number plus a unit (drop-down index or caption) into SI
// values, and an orientation caption into a sign and a plane.
// Must not touch: widgets or the controller's fields; callers read the captions themselves.
//
// Conversions are single precision and keep their operation order (a division by 100 is not
// a multiplication by 0.01: the two differ in the last bit for many inputs).
#pragma once

#include "platform/numbers.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

/// One entry of a unit list: the caption the drop-down holds (what the load readings, the
/// dumps and the scripts see), the symbol the screen shows for it, and how a typed value
/// becomes SI: typed x `factor` / `divisor`. The SI entries keep their division (a division
/// by 100 is not a multiplication by 0.01), and a factor of 1 is exact, so they read as they
/// always have.
struct UnitEntry {
    std::string_view caption;
    std::string_view symbol;
    double factor = 1;
    double divisor = 1;
    UnitSystem system = UnitSystem::SI;
};

/// Gravitational acceleration, m/s^2: what a mass unit of a force weighs.
inline constexpr double standard_gravity = 9.81;

// The unit lists, each in the order of its drop-down. The US customary units come after the
// SI ones, so that an index a script or a saved problem holds keeps its meaning. A new list is
// one more line here.
inline constexpr UnitEntry length_unit_list[] = {{"m", "m"},
                                                 {"dm", "dm", 1, 10},
                                                 {"cm", "cm", 1, 100},
                                                 {"mm", "mm", 1, 1000},
                                                 {"in", "in", metres_per_inch, 1, UnitSystem::US},
                                                 {"ft", "ft", metres_per_foot, 1, UnitSystem::US}};
// A pound as a weight is taken with the app's own g, as a kilogram is: 4.44974 N, 0.034 % more
// than a pound-force.
inline constexpr UnitEntry force_unit_list[] = {
    {"N", "N"},
    {"KN", "kN", 1000},
    {"Kg", "kg", standard_gravity},
    // Grams: weight first, then the scale, in that order.
    {"g", "g", standard_gravity, 1000},
    {"lbf", "lbf", newtons_per_pound_force, 1, UnitSystem::US},
    {"kip", "kip", newtons_per_pound_force * 1000, 1, UnitSystem::US},
    {"lb", "lb", kilograms_per_pound* standard_gravity, 1, UnitSystem::US}};

// Stresses (a modulus or a yield stress) and densities, as the new-material form offers them.
inline constexpr UnitEntry stress_unit_list[] = {
    {"GPa", "GPa", 1e9},
    {"MPa", "MPa", 1e6},
    {"ksi", "ksi", pascals_per_psi * 1000, 1, UnitSystem::US},
    {"psi", "psi", pascals_per_psi, 1, UnitSystem::US}};
inline constexpr UnitEntry density_unit_list[] = {
    {"kg/m\u00b3", "kg/m\u00b3"},
    {"lb/ft\u00b3", "lb/ft\u00b3",
     kilograms_per_pound / (metres_per_foot * metres_per_foot * metres_per_foot), 1,
     UnitSystem::US}};

using UnitList = std::span<const UnitEntry>;

/// Indices of the entries new inputs start with in US customary units.
inline constexpr int inch_index = 4, foot_index = 5, pound_force_index = 4, ksi_index = 2,
                     pound_per_cubic_foot_index = 1;
/// Indices of the units the new-material form starts in with SI: E in GPa, the yield stress in
/// MPa, the density in kg/m³.
inline constexpr int gigapascal_index = 0, megapascal_index = 1, kilogram_per_cubic_metre_index = 0;

/// The entry of `list` at drop-down index `index`; nullptr outside the list.
const UnitEntry* unit_at(UnitList list, int index);
/// The entry of `list` whose caption is `caption` exactly; nullptr for any other text.
const UnitEntry* unit_with_caption(UnitList list, std::string_view caption);
/// The index of the entry whose caption or shown symbol is `text` ("KN" or "kN"); nullopt
/// for any other text.
std::optional<int> unit_index_named(UnitList list, std::string_view text);
/// The captions of a list, for a drop-down's options, and the symbols it shows for them.
std::vector<std::string> unit_captions(UnitList list);
std::vector<std::string> unit_symbols(UnitList list);
/// The symbol the screen shows for a caption of any list ("KN" -> "kN"); other text as it is.
std::string_view shown_symbol(std::string_view caption);
/// A text ending in a unit caption after a space ("2.5 Kg") as the screen shows it ("2.5 kg").
std::string shown_caption(std::string_view text);

/// A typed value in SI units, in the precision of `T`: typed x factor / divisor.
template <class T> T to_si(T typed, const UnitEntry& unit) {
    return typed * T(unit.factor) / T(unit.divisor);
}
/// The inverse of to_si: an SI value in `unit`.
template <class T> T from_si(T si, const UnitEntry& unit) {
    return si * T(unit.divisor) / T(unit.factor);
}

/// The typed value in SI units by the entry of `units` captioned `caption`, in the precision
/// of `T`; nullopt for a caption that is none of `units`.
template <class T>
std::optional<T> si_from_caption(T typed, std::string_view caption, UnitList units) {
    if (const UnitEntry* u = unit_with_caption(units, caption)) return to_si(typed, *u);
    return std::nullopt;
}

/// Metres from a typed length and its unit drop-down index: 0 m, 1 dm, 2 cm, 3 mm, 4 in, 5 ft.
/// Any other index gives nullopt (the caller keeps its previous value).
std::optional<float> length_from_unit(float typed, int unit_index);

/// A length in metres expressed in the unit of drop-down index `unit_index` (the inverse of
/// length_from_unit); nullopt for an index outside the list.
std::optional<float> length_in_unit(float metres, int unit_index);

/// Newtons from a typed force and its unit caption, in the precision of `T`, by the force list
/// ("N", "KN", "Kg", "g", "lbf", "kip", "lb"); any other caption gives nullopt.
/// The single-precision model and the double-precision results share this one table.
template <class T> std::optional<T> newtons_from_caption(T typed, std::string_view caption) {
    return si_from_caption(typed, caption, force_unit_list);
}

/// Metres from a typed location and its unit caption, by the length list ("m", "dm", "cm",
/// "mm", "in", "ft"), in the precision of `T`; otherwise nullopt.
template <class T> std::optional<T> metres_from_caption(T typed, std::string_view caption) {
    return si_from_caption(typed, caption, length_unit_list);
}

/// The units of a point moment: the moment's drop-down lists them in this order.
inline constexpr UnitEntry moment_units[] = {
    {"N m", "N m"},
    {"kN m", "kN m", 1000},
    {"lbf ft", "lbf ft", newtons_per_pound_force* metres_per_foot, 1, UnitSystem::US},
    {"kip ft", "kip ft", newtons_per_pound_force * 1000 * metres_per_foot, 1, UnitSystem::US},
};

/// The units of a part load's intensity; a mass per metre weighs as the force units' masses do.
inline constexpr UnitEntry intensity_units[] = {
    {"N/m", "N/m"},
    {"kN/m", "kN/m", 1000},
    {"kg/m", "kg/m", standard_gravity},
    {"lbf/ft", "lbf/ft", newtons_per_pound_force / metres_per_foot, 1, UnitSystem::US},
    {"kip/ft", "kip/ft", newtons_per_pound_force * 1000 / metres_per_foot, 1, UnitSystem::US},
};

/// Indices of the entries a new moment or part load starts with in US customary units.
inline constexpr int pound_foot_index = 2, pound_per_foot_index = 3;

/// A force in newtons and the suffix its symbol caption carries (" N", " KN", " Kg", " g", ...).
struct ForceUnit {
    float newtons;
    std::string suffix;
};

/// Newtons from a typed force and the caption of its unit drop-down, by the force list. Any
/// other caption gives nullopt.
std::optional<ForceUnit> force_from_caption(float iforce, std::string_view caption);

/// Metres from a typed location and its unit caption, by the length list; otherwise nullopt.
std::optional<float> location_from_caption(float ilocforce, std::string_view caption);

/// The texts of material values and section properties in the chosen units: a modulus in GPa
/// or ksi ("69 GPa", "10007.6 ksi") and a second moment in m⁴ or in⁴ in the general format, so
/// that they read back through modulus_from_text and second_moment_from_text; a stress in MPa
/// (general format) or ksi and a density in kg/m³ (general format) or lb/ft³, the US ones with
/// format_readable's three digits, since a converted value is no round number.
std::string modulus_text(float pascals, UnitSystem system);
std::string stress_text(float pascals, UnitSystem system);
std::string density_text(float kilograms_per_cubic_metre, UnitSystem system);
std::string second_moment_text(float metres4, UnitSystem system);
/// A volume in cm³ and litres with one decimal, or in in³ and ft³ with format_readable's three
/// digits; a mass in kg with three decimals or in lb with three digits.
std::string volume_text(float cubic_metres, UnitSystem system);
std::string mass_text(float kilograms, UnitSystem system);
/// A place along the beam or a deflection as the results slider shows it: millimetres with one
/// decimal, or inches with three digits.
std::string slider_length_text(double metres, UnitSystem system);

/// Direction of a force: sign +1 or -1 along the axis of plane 'y' (vertical) or 'z' (across).
struct Orientation {
    int sign;
    char plane;
};

/// "Downwards" (-1, y), "Upwards" (+1, y), "To the right" (+1, z), "To the left" (-1, z);
/// any other caption gives nullopt.
std::optional<Orientation> orientation_from_caption(std::string_view caption);

/// A typed Young's modulus in Pa: a number with an optional unit after it ("69 GPa", "200e9",
/// "2.1e5 MPa", "29000 ksi"; GPa, MPa, kPa, Pa, ksi or psi in any case; without one, pascals
/// in SI and ksi in US customary units). nullopt for any other text and for a value too large
/// for a float.
std::optional<float> modulus_from_text(std::string_view text, UnitSystem system = UnitSystem::SI);
/// A typed second moment of area in m^4: a number with an optional unit after it ("5.2E-07",
/// "52 cm^4", "520000 mm\u2074", "1.25 in^4"; mm, cm, m or in with ^4 or \u2074, m^4 without one).
/// nullopt for any other text and for a value too large for a float.
std::optional<float> second_moment_from_text(std::string_view text);

} // namespace tv
