#include "model/units.h"

#include "platform/numbers.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <span>

namespace tv {

const UnitEntry* unit_at(UnitList list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

const UnitEntry* unit_with_caption(UnitList list, std::string_view caption) {
    for (const UnitEntry& u : list)
        if (u.caption == caption) return &u;
    return nullptr;
}

std::optional<int> unit_index_named(UnitList list, std::string_view text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].caption == text || list[i].symbol == text) return static_cast<int>(i);
    return std::nullopt;
}

std::vector<std::string> unit_captions(UnitList list) {
    std::vector<std::string> out;
    for (const UnitEntry& u : list) out.emplace_back(u.caption);
    return out;
}

std::vector<std::string> unit_symbols(UnitList list) {
    std::vector<std::string> out;
    for (const UnitEntry& u : list) out.emplace_back(u.symbol);
    return out;
}

std::string_view shown_symbol(std::string_view caption) {
    for (UnitList list : {UnitList(length_unit_list), UnitList(force_unit_list)})
        if (const UnitEntry* u = unit_with_caption(list, caption)) return u->symbol;
    return caption;
}

std::string shown_caption(std::string_view text) {
    const std::size_t space = text.rfind(' ');
    if (space == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, space + 1)) +
           std::string(shown_symbol(text.substr(space + 1)));
}

std::optional<float> length_in_unit(float metres, int unit_index) {
    if (const UnitEntry* u = unit_at(length_unit_list, unit_index)) return from_si(metres, *u);
    return std::nullopt;
}

std::optional<float> length_from_unit(float typed, int unit_index) {
    if (const UnitEntry* u = unit_at(length_unit_list, unit_index)) return to_si(typed, *u);
    return std::nullopt;
}

std::optional<ForceUnit> force_from_caption(float iforce, std::string_view caption) {
    const UnitEntry* u = unit_with_caption(force_unit_list, caption);
    if (!u) return std::nullopt;
    return ForceUnit{to_si(iforce, *u), " " + std::string(u->caption)};
}

std::optional<float> location_from_caption(float ilocforce, std::string_view caption) {
    return metres_from_caption(ilocforce, caption);
}

namespace {

constexpr double cubic(double x) { return x * x * x; }

} // namespace

std::string modulus_text(float pascals, UnitSystem system) {
    if (system == UnitSystem::US)
        return format_general(static_cast<float>(pascals / (pascals_per_psi * 1000))) + " ksi";
    return format_general(pascals / 1e9f) + " GPa";
}

std::string stress_text(float pascals, UnitSystem system) {
    // A yield stress in ksi is no round number: three digits read as every other result does.
    if (system == UnitSystem::US)
        return format_readable(pascals / (pascals_per_psi * 1000)) + " ksi";
    return format_general(pascals / 1000000) + " MPa";
}

std::string density_text(float density, UnitSystem system) {
    // A density in lb/ft³ is no round number: three digits read as every other result does.
    if (system == UnitSystem::US)
        return format_readable(density / (kilograms_per_pound / cubic(metres_per_foot))) +
               " lb/ft\u00b3";
    return format_general(density) + " kg/m\u00b3";
}

std::string second_moment_text(float metres4, UnitSystem system) {
    if (system == UnitSystem::US)
        return format_general(
                   static_cast<float>(metres4 / (cubic(metres_per_inch) * metres_per_inch))) +
               " in\u2074";
    return format_general(metres4) + " m\u2074";
}

std::string volume_text(float volume, UnitSystem system) {
    if (system == UnitSystem::US)
        return format_readable(volume / cubic(metres_per_inch)) + " in\u00b3 \u2248 " +
               format_readable(volume / cubic(metres_per_foot)) + " ft\u00b3";
    return format_fixed(volume * 1000000, 1) + " cm\u00b3 \u2248 " +
           format_fixed(volume * 1000, 1) + " liter";
}

std::string mass_text(float mass, UnitSystem system) {
    if (system == UnitSystem::US) return format_readable(mass / kilograms_per_pound) + " lb";
    return format_fixed(mass, 3) + " kg";
}

std::string slider_length_text(double metres, UnitSystem system) {
    if (system == UnitSystem::US) return format_quantity(metres, Quantity::Length, system);
    return format_fixed(static_cast<float>(metres * 1000), 1) + " mm";
}

std::optional<Orientation> orientation_from_caption(std::string_view caption) {
    // Captions must match exactly, including case.
    if (caption == "Downwards") return Orientation{-1, 'y'};
    if (caption == "Upwards") return Orientation{1, 'y'};
    if (caption == "To the right") return Orientation{1, 'z'};
    if (caption == "To the left") return Orientation{-1, 'z'};
    return std::nullopt;
}

namespace {

struct TypedUnit {
    std::string_view name;
    double factor;
};

bool ends_with_unit(std::string_view text, std::string_view unit) {
    if (text.size() < unit.size()) return false;
    const std::string_view tail = text.substr(text.size() - unit.size());
    for (std::size_t i = 0; i < unit.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) !=
            std::tolower(static_cast<unsigned char>(unit[i])))
            return false;
    return true;
}

// The number before the first unit of `units` the text ends with (longest first), scaled by
// it; the whole text in `bare` (the base unit unless told) when it ends with none.
std::optional<float> number_with_unit(std::string_view text, std::span<const TypedUnit> units,
                                      double bare = 1) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    double factor = bare;
    for (const TypedUnit& u : units)
        if (ends_with_unit(text, u.name)) {
            text.remove_suffix(u.name.size());
            factor = u.factor;
            break;
        }
    const std::optional<float> v = parse_number(text);
    if (!v) return std::nullopt;
    const double scaled = static_cast<double>(*v) * factor;
    if (!(std::abs(scaled) <= std::numeric_limits<float>::max())) return std::nullopt;
    return factor == 1 ? *v : static_cast<float>(scaled);
}

} // namespace

std::optional<float> modulus_from_text(std::string_view text, UnitSystem system) {
    static constexpr TypedUnit units[] = {{"GPa", 1e9},
                                          {"MPa", 1e6},
                                          {"kPa", 1e3},
                                          {"ksi", pascals_per_psi * 1e3},
                                          {"psi", pascals_per_psi},
                                          {"Pa", 1}};
    // A US engineer's bare modulus is in ksi, as new entries start in that system.
    return number_with_unit(text, units, system == UnitSystem::US ? pascals_per_psi * 1e3 : 1);
}

std::optional<float> second_moment_from_text(std::string_view text) {
    constexpr double in4 = metres_per_inch * metres_per_inch * metres_per_inch * metres_per_inch;
    static constexpr TypedUnit units[] = {
        {"mm^4", 1e-12},    {"cm^4", 1e-8},    {"in^4", in4}, {"mm\u2074", 1e-12},
        {"cm\u2074", 1e-8}, {"in\u2074", in4}, {"m^4", 1},    {"m\u2074", 1}};
    return number_with_unit(text, units);
}

} // namespace tv
