/*
 * Checks the figures of a beam problem (section, length, point force, moment or distributed load)
 * and turns the first one that fails into a help operation with a text naming the figure. An empty
 * optional means that no check failed. The functions share no state, and each stops at its first
 * fault, so the order of the tests decides which message the user gets. Conditions written as !(x
 * > 0) also catch NaN, which would slip through x <= 0.
 */
#include "model/problem_check.h"

#include "platform/numbers.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace tv {

namespace {

std::string metres(float v) { return format_general(v) + " m"; }

// Two walls side by side must leave room between them; one wall must stay inside its edge.
ProblemFault wall_fault(const char* wall, float t, bool two, const char* across, float outer) {
    return {"diktetoobig", std::string(wall) + " " + metres(t) +
                               (two ? ": two walls do not fit in the " : " does not fit in the ") +
                               across + " of " + metres(outer)};
}

// The Part's limits, as written there (b x 0.5, h x 0.5 in single precision).
std::optional<ProblemFault> wall_that_does_not_fit(ShapeKind kind, const SectionDims& d) {
    const float b = d.b, h = d.h, t = d.t;
    const char* wall = "Wall thickness";
    switch (kind) {
    case ShapeKind::U:
    case ShapeKind::H:
        // Equality is refused too: with b = 0.2 and t = 0.1 the two walls touch and leave no gap.
        if (t >= b * 0.5f) return wall_fault(wall, t, true, "width", b);
        if (t >= h) return wall_fault(wall, t, false, "height", h);
        return std::nullopt;
    case ShapeKind::HollowRectangle:
        if (t >= b * 0.5f) return wall_fault(wall, t, true, "width", b);
        if (t >= h * 0.5f) return wall_fault(wall, t, true, "height", h);
        return std::nullopt;
    case ShapeKind::I:
        if (t >= b) return wall_fault(wall, t, false, "width", b);
        if (t >= h * 0.5f) return wall_fault(wall, t, true, "height", h);
        return std::nullopt;
    case ShapeKind::Tube:
        if (d.tt >= d.r) return wall_fault("Tube wall", d.tt, false, "outer radius", d.r);
        return std::nullopt;
    case ShapeKind::Rectangle:
    case ShapeKind::Circle:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool has_wall(ShapeKind kind) { return kind != ShapeKind::Rectangle && kind != ShapeKind::Circle; }

// Positivity comes before fit because the fit tests compare with >=, which a NaN or negative wall
// would pass. Only the dimensions this kind uses are looked at, so a leftover value in another
// field raises nothing.
std::optional<ProblemFault> section_fault(ShapeKind kind, const SectionDims& d) {
    // Named as the dimension screens caption them.
    const std::pair<const char*, float> width{"Width", d.b}, height{"Height", d.h},
        wall{"Wall thickness", d.t}, radius{"Outer radius", d.r}, tube_wall{"Tube wall", d.tt};
    // Three slots match the largest case below; a kind with more dimensions needs a larger array.
    std::pair<const char*, float> used[3];
    std::size_t n = 0;
    switch (kind) {
    case ShapeKind::Rectangle:
        used[n++] = width, used[n++] = height;
        break;
    case ShapeKind::U:
    case ShapeKind::H:
    case ShapeKind::I:
    case ShapeKind::HollowRectangle:
        used[n++] = width, used[n++] = height, used[n++] = wall;
        break;
    case ShapeKind::Circle:
        used[n++] = radius;
        break;
    case ShapeKind::Tube:
        used[n++] = radius, used[n++] = tube_wall;
        break;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!(used[i].second > 0))
            return ProblemFault{"dimensionnotpositive",
                                std::string(used[i].first) + ": " + metres(used[i].second)};
    return wall_that_does_not_fit(kind, d);
}

std::optional<std::string_view> length_fault(float length) {
    // A length of exactly longest_beam is accepted. NaN fails this comparison and is caught by the
    // next one.
    if (length > longest_beam) return "lengthtoolong";
    if (!(length > 0)) return "lengthnotpositive";
    return std::nullopt;
}

bool on_the_beam(float a, float length) {
    // The free end typed in another unit than the length can land a rounding above it.
    const float end = length + std::abs(length) * (4 * FLT_EPSILON);
    // For a length of 10 the margin is about 0.0000048, so 10.000004 still counts as the end and
    // 10.00001 does not.
    return a >= 0 && a <= end;
}

std::string force_name(std::size_t number, LoadKind kind) {
    return "Force " + std::to_string(number) + " (" + std::string(load_kind_row(kind).where) + ")";
}

// Stricter than on_the_beam: a force exactly at the end is refused, without any rounding margin,
// while one at 0 passes.
std::optional<ProblemFault> location_fault(std::size_t number, float a, float length) {
    const std::string force = force_name(number, LoadKind::Middle) + " at " + metres(a);
    if (a < 0) return ProblemFault{"locforcenegative", force + ", before the clamp"};
    if (a >= length)
        return ProblemFault{"locforcetoobig", force + ", on a beam of " + metres(length)};
    return std::nullopt;
}

} // namespace tv

namespace tv {

std::optional<ProblemFault> span_load_fault(std::size_t number, LoadKind kind,
                                            const SpanLoad<float>& l, float length) {
    const std::string load = force_name(number, kind);
    // The tests run on the converted value, but the message quotes the number as typed, with its
    // unit.
    const auto value = [&](const char* what, float typed) {
        return ProblemFault{"loadvalueoutofrange", load + ", " + what + ": " +
                                                       format_general(typed) + " " +
                                                       std::string(l.unit)};
    };
    const auto place = [&](const char* what, float at, const char* why) {
        return ProblemFault{"loadplaceoutofrange", load + ", " + what + " at " + metres(at) + why};
    };
    const std::string on_beam = ", on a beam of " + metres(length);
    if (kind == LoadKind::Moment) {
        if (!(l.value > 0)) return value("magnitude", l.typed);
        if (l.a < 0) return place("place", l.a, ", before the clamp");
        if (!on_the_beam(l.a, length)) return place("place", l.a, on_beam.c_str());
        return std::nullopt;
    }
    // One of q1 and q2 may be zero, which gives a load rising from or falling to nothing; only
    // both zero together is refused.
    if (!(l.value >= 0)) return value("q1", l.typed);
    if (!(l.value2 >= 0)) return value("q2", l.typed2);
    if (l.value == 0 && l.value2 == 0) return value("q1 and q2", l.typed);
    if (l.a < 0) return place("start", l.a, ", before the clamp");
    if (!on_the_beam(l.b, length)) return place("end", l.b, on_beam.c_str());
    // Refuses an empty or reversed stretch, such as start 2 and end 2. A NaN start also ends up
    // here, since it passes the test against the clamp.
    if (!(l.a < l.b))
        return place("end", l.b, (", not beyond its start at " + metres(l.a)).c_str());
    return std::nullopt;
}

} // namespace tv
