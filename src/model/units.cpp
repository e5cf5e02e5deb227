#include "model/units.h"

#include "platform/numbers.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <span>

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
    return ForceUnit{*newtons, caption == "N"    ? " N"
                               : caption == "KN" ? " KN"
                               : caption == "Kg" ? " Kg"
                                                 : " g"};
}

std::optional<float> location_from_caption(float ilocforce, std::string_view caption) {
    return metres_from_caption(ilocforce, caption);
}

std::optional<Orientation> orientation_from_caption(std::string_view caption) {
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
// it; the whole text in the base unit when it ends with none.
std::optional<float> number_with_unit(std::string_view text, std::span<const TypedUnit> units) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    double factor = 1;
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

std::optional<float> modulus_from_text(std::string_view text) {
    static constexpr TypedUnit units[] = {{"GPa", 1e9}, {"MPa", 1e6}, {"kPa", 1e3}, {"Pa", 1}};
    return number_with_unit(text, units);
}

std::optional<float> second_moment_from_text(std::string_view text) {
    static constexpr TypedUnit units[] = {{"mm^4", 1e-12},    {"cm^4", 1e-8}, {"mm\u2074", 1e-12},
                                          {"cm\u2074", 1e-8}, {"m^4", 1},     {"m\u2074", 1}};
    return number_with_unit(text, units);
}

} // namespace tv
