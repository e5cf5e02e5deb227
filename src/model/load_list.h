// The load list: the force sub-menus under the load container, and the readings that turn a
// sub-menu's texts into the controller's working fields (force, sign, plane, location).
//
// Owns: recognising sub-menus by name, taking a snapshot of their texts, and the four readings
// in the order each kind needs them.
// Must not touch: the scene beyond reading labels, or any drawing.
//
// The loads are not kept as records: every reading goes back to the controls, and the working
// fields are shared, so a sub-menu whose caption is not understood inherits the values of the
// one read before it. That is how the app has always behaved; the readings keep it.
#pragma once

#include "model/load_kinds.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class MainScript;
class Object;

/// The moment and the part load keep their numbers to themselves: they neither read nor move
/// the working fields the three older kinds pass on, only the shared direction.
bool reads_own_fields(LoadKind kind);

/// The kind of a sub-menu by its object name, or none for any other child of the container.
std::optional<LoadKind> load_kind(std::string_view object_name);
/// The sub-menus of the load container, in order.
std::vector<Object*> load_list(const Object& container);

/// Whether the part is a typed number field (value, q2, a place).
bool typed_role(PartRole role);

struct SubmenuPart {
    PartRole role = PartRole::Other;
    std::string text;
    std::optional<float> number; ///< the text parsed, for the typed number parts
};

/// The texts of one sub-menu as the readings see them: its active text labels that have a
/// role, in hierarchy order. A run reads every sub-menu once per slice; taking the texts
/// once per run keeps that cheap without changing what is read.
struct SubmenuTexts {
    LoadKind kind = LoadKind::EndOfBeam;
    std::vector<SubmenuPart> parts;
};

SubmenuTexts snapshot_submenu(const Object& submenu, LoadKind kind);

enum class Reading {
    SetUp, ///< counts empty fields, fills the symbol caption and the orientation word
    Run,   ///< sets the sign and plane for the contribution
};

/// A value or location text the readings cannot read: not empty, not "x" (which keeps the
/// value before), and no number.
bool unread_number(std::string_view text);

/// Performs the readings of one sub-menu on the controller's working fields. Returns false
/// when a value or location text is there but is no number: the set-up then counts it as an
/// empty field, and the run must not apply this force.
bool read_submenu(MainScript& ms, const SubmenuTexts& texts, Reading mode);

/// A moment or a part load as its own fields give it, in the precision of `T`: the numbers as
/// typed with their unit captions, and in SI units (a moment in N m, q1 and q2 in N/m, places
/// in m from the clamp).
template <class T> struct SpanLoad {
    T typed = 0, typed2 = 0, a_typed = 0, b_typed = 0;
    std::string_view unit, a_unit, b_unit; ///< into the texts read, which must outlive it
    T value = 0, value2 = 0, a = 0, b = 0;
};

/// The span load of `s` (a moment or a part load), reading each typed part with `number`
/// (a SubmenuPart to std::optional<T>); none while a field is empty, no number or "x", or a
/// unit caption is not understood.
template <class T, class Number>
std::optional<SpanLoad<T>> read_span_load(const SubmenuTexts& s, Number number);
/// The same in single precision, from the numbers the snapshot parsed.
std::optional<SpanLoad<float>> read_span_load(const SubmenuTexts& s);

} // namespace tv

#include "model/units.h"

namespace tv {

template <class T, class Number>
std::optional<SpanLoad<T>> read_span_load(const SubmenuTexts& s, Number number) {
    SpanLoad<T> l;
    // Which parts a kind has: a moment has no end and no second value.
    bool seen[9] = {};
    const bool part_load = s.kind == LoadKind::Partial;
    for (const SubmenuPart& p : s.parts) {
        std::optional<T> n;
        if (typed_role(p.role)) {
            if (p.text == "x" || !(n = number(p))) return std::nullopt;
        }
        switch (p.role) {
        case PartRole::Value:
            l.typed = *n;
            break;
        case PartRole::Value2:
            l.typed2 = *n;
            break;
        case PartRole::Location:
            l.a_typed = *n;
            break;
        case PartRole::End:
            l.b_typed = *n;
            break;
        case PartRole::Unit:
            l.unit = p.text;
            break;
        case PartRole::LocationUnit:
            l.a_unit = p.text;
            break;
        case PartRole::EndUnit:
            l.b_unit = p.text;
            break;
        case PartRole::Other:
        case PartRole::Orientation:
            break;
        }
        seen[static_cast<int>(p.role)] = true;
    }
    for (PartRole r : {PartRole::Value, PartRole::Unit, PartRole::Location, PartRole::LocationUnit})
        if (!seen[static_cast<int>(r)]) return std::nullopt;
    if (part_load &&
        !(seen[static_cast<int>(PartRole::Value2)] && seen[static_cast<int>(PartRole::End)] &&
          seen[static_cast<int>(PartRole::EndUnit)]))
        return std::nullopt;
    const auto value = part_load ? si_from_caption(l.typed, l.unit, intensity_units)
                                 : si_from_caption(l.typed, l.unit, moment_units);
    const auto a = metres_from_caption(l.a_typed, l.a_unit);
    if (!value || !a) return std::nullopt;
    l.value = *value;
    l.a = *a;
    if (part_load) {
        const auto value2 = si_from_caption(l.typed2, l.unit, intensity_units);
        const auto b = metres_from_caption(l.b_typed, l.b_unit);
        if (!value2 || !b) return std::nullopt;
        l.value2 = *value2;
        l.b = *b;
    }
    return l;
}

} // namespace tv
