// The kinds of load: one row for each, read by the load readings, the sub-menu templates, the
// add-force sheet, the symbols, the messages, the results file and the theory screen.
//
// Owns: the names of a kind's template, add operation, parts and unit lists, and the words
// the screens and messages use for it.
// Must not touch: what a kind does (the readings, the arithmetic and the drawing switch on
// the kind where they differ); this table only says what each is called.
//
// A new kind is one more row here, plus the arithmetic and the drawing of its own.
#pragma once

#include "model/units.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace tv {

/// Moment: a couple at a place. Partial: a spread load from a to b whose intensity runs
/// linearly from q1 to q2 (per metre, unlike the uniform kind's total).
enum class LoadKind { EndOfBeam, Middle, Uniform, Moment, Partial };

/// What a text part of a sub-menu is to the readings.
/// A part load's q1 is its Value, q2 its Value2, a its Location and b its End.
enum class PartRole {
    Other,
    Orientation,
    Value,
    Unit,
    Location,
    LocationUnit,
    End,
    EndUnit,
    Value2
};

/// How a kind is drawn on the beam: a force's arrow at the free end or at its place, the
/// long arrows of a total spread over the length, a moment's turn, a part load's row of arrows.
enum class LoadDrawing { EndArrow, PlaceArrow, SpreadArrows, Turn, ArrowRow };

/// One typed field of a sub-menu: its input field and the text part the readings parse, the
/// drop-down of its unit and that drop-down's caption part (none where the field shares the
/// unit before it), the unit list, and the words around it.
struct LoadField {
    PartRole role = PartRole::Value;
    std::string_view input, text;
    std::string_view unit_dropdown, unit_label; ///< empty: the unit of the field before
    UnitList units;
    std::string_view caption;     ///< beside the field; empty on a force's first row
    std::string_view placeholder; ///< what the empty field shows
    std::string_view word;        ///< how a message names the field
    std::string_view hint;        ///< after the unit, or empty
};

struct LoadKindRow {
    LoadKind kind;
    std::string_view name;      ///< the template's object name; its clones add "(Clone)"
    std::string_view operation; ///< the add-force sheet's operation that adds one
    std::string_view caption;   ///< on the sub-menu's first row
    std::string_view where;     ///< how a message names a load of the kind: "Force 2 (...)"
    std::string_view file_name; ///< in the results file
    std::string_view symbol;    ///< the drawn symbol's object name, where it has its own
    LoadDrawing drawing;
    /// The add-force sheet's choice: its button, title, detail and icon.
    std::string_view button, title, detail, icon;
    std::string_view formula; ///< its line on the theory screen
    /// Whether it keeps its numbers to itself: the moment and the part load neither read nor
    /// move the working fields the three older kinds pass on, only the shared direction.
    bool own_fields;
    std::span<const LoadField> fields;
};

namespace load_fields {

inline constexpr LoadField end_of_beam[] = {
    {PartRole::Value, "InputField_endforce", "Text_endforce", "Dropdown_endforce", "Label_endforce",
     force_unit_list, "", "Force", "magnitude", ""},
};
inline constexpr LoadField middle[] = {
    {PartRole::Value, "InputField_middleforce", "Text_middleforce", "Dropdown_middleforce",
     "Label_middleforce", force_unit_list, "", "Force", "magnitude", ""},
    {PartRole::Location, "InputField_loca", "Text_loca", "Dropdown_loca", "Label_loca",
     length_unit_list, "Position", "e.g. 1", "location", "measured from the clamp"},
};
inline constexpr LoadField uniform[] = {
    {PartRole::Value, "InputField_uniformforce", "Text_uniformforce", "Dropdown_uniformforce",
     "Label_uniformforce", force_unit_list, "", "Force", "magnitude", ""},
};
inline constexpr LoadField moment[] = {
    {PartRole::Value, "InputField_moment", "Text_moment", "Dropdown_moment", "Label_moment",
     moment_units, "", "Moment", "magnitude", ""},
    {PartRole::Location, "InputField_momentloc", "Text_momentloc", "Dropdown_momentloc",
     "Label_momentloc", length_unit_list, "Position", "e.g. 1", "location",
     "measured from the clamp"},
};
inline constexpr LoadField partial[] = {
    {PartRole::Value, "InputField_partialq1", "Text_partialq1", "Dropdown_partialq",
     "Label_partialq", intensity_units, "", "q1", "q1", ""},
    {PartRole::Value2, "InputField_partialq2", "Text_partialq2", "", "", intensity_units, "to q2",
     "q2", "q2", ""},
    {PartRole::Location, "InputField_partialstart", "Text_partialstart", "Dropdown_partialstart",
     "Label_partialstart", length_unit_list, "Start", "e.g. 0", "start", ""},
    {PartRole::End, "InputField_partialend", "Text_partialend", "Dropdown_partialend",
     "Label_partialend", length_unit_list, "End", "e.g. 1", "end", "measured from the clamp"},
};

} // namespace load_fields

// One formula a line: kept whole, since two literals side by side in a list read as a missing
// comma. A part load is a row of strips q dt, each a force at its place t.
// clang-format off
inline constexpr LoadKindRow load_kinds[] = {
    {LoadKind::EndOfBeam, "Sub-menu-force-end-of-beam", "BSstandaard", "Free end",
     "at the free end", "end of beam", "", LoadDrawing::EndArrow,
     "Button_force_end", "At the free end", "A point force on the tip of the beam.", "arrow_down",
     "Force F at the free end:  \u03b4 = F\u00b7L\u00b3 / (3\u00b7E\u00b7I)",
     false, load_fields::end_of_beam},
    {LoadKind::Middle, "Sub-menu-force-middle", "BSmidden", "Along beam",
     "along the beam", "middle", "", LoadDrawing::PlaceArrow,
     "Button_force_middle", "At a point along the beam",
     "A point force at a distance from the clamp.", "arrow_down",
     "Force F at a from the clamp:  \u03b4 = F\u00b7a\u00b2\u00b7(3L \u2212 a) / (6\u00b7E\u00b7I)",
     false, load_fields::middle},
    {LoadKind::Uniform, "Sub-menu-force-uniform", "BSuniformforce", "Spread",
     "spread over the length", "uniform", "", LoadDrawing::SpreadArrows,
     "Button_force_uniform", "Spread over the length",
     "The total load, spread evenly along the whole length.", "menu",
     "Total F spread, q = F / L:  \u03b4 = q\u00b7L^4 / (8\u00b7E\u00b7I)",
     false, load_fields::uniform},
    {LoadKind::Moment, "Sub-menu-moment", "BSmoment", "Moment",
     "moment", "moment", "Moment symbol", LoadDrawing::Turn,
     "Button_force_moment", "A turning moment",
     "A couple at a point, such as a bracket or an eccentric load.", "arrow_left",
     "Moment M at a:  \u03b4 = M\u00b7a\u00b7(2L \u2212 a) / (2\u00b7E\u00b7I)",
     true, load_fields::moment},
    {LoadKind::Partial, "Sub-menu-force-partial", "BSpartial", "Part load",
     "spread over a part", "part load", "Part load symbol", LoadDrawing::ArrowRow,
     "Button_force_partial", "Spread over a part",
     "Per metre from a start to an end, even or growing: books, water, snow.", "menu",
     "q1 at a to q2 at b:  \u03b4 = \u03a3 q\u00b7\u0394t\u00b7t\u00b2\u00b7(3L \u2212 t) / (6\u00b7E\u00b7I)",
     true, load_fields::partial},
};
// clang-format on

// The rows stand in the order of the kinds, so that a kind finds its row by number.
static_assert([] {
    for (std::size_t i = 0; i < std::size(load_kinds); ++i)
        if (static_cast<std::size_t>(load_kinds[i].kind) != i) return false;
    return true;
}());

/// The row of `kind`.
constexpr const LoadKindRow& load_kind_row(LoadKind kind) {
    return load_kinds[static_cast<int>(kind)];
}

/// The clones of a template carry this after its name: how the readings tell a sub-menu.
inline constexpr std::string_view clone_suffix = "(Clone)";

} // namespace tv
