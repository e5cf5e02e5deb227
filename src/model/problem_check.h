// What keeps a beam problem from being computed: a length beyond what the app computes, a
// section that cannot exist, or a point force that does not lie on the beam.
//
// Owns: those rules, as pure functions of the dimensions and places in metres, and the message
// each fault raises with a line that names the dimension or the force at fault.
// Must not touch: the scene or the controller; the set-up, the leave checks, the engineering
// page's Calculate and the run all ask here, so that they never disagree.
#pragma once

#include "model/load_list.h"
#include "model/section.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

/// One fault of the problem: the help operation that reports it and a line naming what is at
/// fault, shown under the message.
struct ProblemFault {
    std::string_view message; ///< help operation, e.g. "diktetoobig"
    std::string detail;       ///< e.g. "Height: -0.05 m"
    bool operator==(const ProblemFault&) const = default;
};

/// The section's fault, none when it can exist: first a dimension of shape `kind` at or below
/// 0 m ("dimensionnotpositive"), then a wall that does not fit in the outer dimensions
/// ("diktetoobig"; the walls' limits count as not fitting). Only the shape's own dimensions
/// count: a solid rectangle's unused wall thickness is never a fault.
std::optional<ProblemFault> section_fault(ShapeKind kind, const SectionDims& dims);

/// The shape has a wall whose fit is checked (all but the solid rectangle and circle).
bool has_wall(ShapeKind kind);

/// The longest beam the app computes, m: the length screen says so.
inline constexpr float longest_beam = 20;

/// The message a beam of `length` m raises, none while it can be computed: "lengthtoolong"
/// beyond the longest beam, "lengthnotpositive" at or below 0 m (and for no number at all).
std::optional<std::string_view> length_fault(float length);

/// A point force `a` m from the clamp can be computed on a beam of `length` m: it lies between
/// the clamp and the free end, both included. A place that differs from the free end's by no
/// more than single-precision rounding counts as the free end (30 cm and 0.3 m are one place).
bool on_the_beam(float a, float length);

/// How every message names force `number` of the load list (counted from 1) of kind `kind`:
/// "Force 2 (along the beam)", after the add-force menu's words for the kinds.
std::string force_name(std::size_t number, LoadKind kind);

/// The message a point force at `a` m raises on a beam of `length` m, none between the clamp
/// and the free end: "locforcenegative" before the clamp, "locforcetoobig" at or beyond the
/// free end (at the free end it is still computed, see on_the_beam). `number` is its place in
/// the load list, counted from 1, and names it in the detail.
std::optional<ProblemFault> location_fault(std::size_t number, float a, float length);

/// The message a moment or part load (`kind`) raises when a number of it lies outside what it
/// can be: "loadvalueoutofrange" for a moment of 0 or less, an intensity below 0 or both
/// intensities 0; "loadplaceoutofrange" for a place before the clamp or beyond the free end,
/// or a part load whose end is not beyond its start. None while it can be computed.
std::optional<ProblemFault> span_load_fault(std::size_t number, LoadKind kind,
                                            const SpanLoad<float>& load, float length);

} // namespace tv
