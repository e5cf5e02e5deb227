// The controller's named fields in one table: the ones the headless dump lists (and a script
// may set), and the handles the scene must bind before the app starts; each with its unit and
// the subsystem that owns it. The dump's registrations, the start-up check of the scene and the
// scene's contract test all read this table, so a field is in all of them or in none.
//
// Owns: the table and the check of the bound handles.
// Must not touch: the fields' values; the registry (platform/fields.h) reads and writes them.
#pragma once

#include "model/main_script.h"
#include "platform/value_range.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tv {

/// What a slider gives, and the wizard's screen indices: a field and an operation that take
/// them share the range.
inline constexpr ValueRange slider_value{0, 1};
inline constexpr ValueRange screen_index{
    0, std::tuple_size_v<decltype(MainScript::swipescreens)> - 1.0, true};

/// A part of one of the controller's slides: its flag, timer or duration.
template <class T> struct SlidePart {
    Slide MainScript::*slide;
    T Slide::*part;
    bool operator==(const SlidePart&) const = default;
};

/// A field of the controller, of one of the types the registry can publish.
using FieldMember =
    std::variant<float MainScript::*, int MainScript::*, bool MainScript::*,
                 std::string MainScript::*, std::optional<std::string> MainScript::*,
                 Handle MainScript::*, SlidePart<float>, SlidePart<bool>>;

/// The value a row's member names, in `ms`.
template <class T> T& member_of(MainScript& ms, T MainScript::*member) { return ms.*member; }
template <class T> T& member_of(MainScript& ms, SlidePart<T> member) {
    return (ms.*member.slide).*member.part;
}

/// The subsystem that owns a field: the section of main_script.h it is declared in.
enum class FieldOwner {
    BeamModel,
    LoadList,
    SectionProperties,
    Render,
    Results,
    Materials,
    Shapes,
    LengthAndForces,
    Flow,
    Gestures,
    Cameras,
    Links,
};

/// What a row is for: listed in the dump, a handle the scene must bind, or both.
enum FieldUse : unsigned { Dumped = 1u, Bound = 2u };

struct ControllerField {
    std::string_view name; ///< what the dump and scripts call it, whatever the member is called
    FieldMember member;
    std::string_view unit; ///< "m", "Pa", "s", ...; "as typed" for a number in its drop-down's
                           ///< unit; empty for counts, flags, texts and handles
    FieldOwner owner;
    unsigned use; ///< FieldUse bits
    /// The values a script may set a number to; without one, any value of the field's type.
    /// A range admits every value the app gives a meaning to (a unit index that changes
    /// nothing included); it keeps out counts and indices the app cannot serve.
    std::optional<ValueRange> range = {};
};

/// Every row, the dumped ones in the dump's order.
std::span<const ControllerField> controller_fields();

/// The names of the handles the scene must bind that `ms` holds empty (the rows marked Bound,
/// then the swipe screens and the diagrams' plots as "swipescreens[i]", "diagramplots[i]"), in
/// table order.
std::vector<std::string> unbound_handles(const MainScript& ms);

/// Throws std::logic_error naming every unbound handle of `ms`, if there is one.
void require_bound_handles(const MainScript& ms);

} // namespace tv
