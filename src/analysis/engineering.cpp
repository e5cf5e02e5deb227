#include "analysis/engineering.h"

#include "analysis/slice_run.h"
#include "model/main_script.h"
#include "model/shape_flags.h"
#include "model/units.h"
#include "platform/float_text.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// What the readings carry from one sub-menu to the next, in double precision.
struct Working {
    double typed = 0, newtons = 0, place_typed = 0, place = 0;
    std::string unit, direction, place_unit;
    int sign = 1;
    char plane = 0;
};

// A typed field: "x" keeps the value before; empty or no number makes the force unusable.
bool read_typed(const SubmenuPart& part, double& into) {
    if (part.text == "x") return true;
    if (!part.number) return false;
    // The text itself when it is a plain decimal (most are): exactly what was typed, and
    // cheaper than going back from the float.
    const std::optional<double> typed = read_double(part.text);
    into = typed ? *typed : decimal_value(*part.number);
    return true;
}

void read_orientation(const SubmenuTexts& s, Working& w) {
    for (const SubmenuPart& p : s.parts)
        if (p.role == PartRole::Orientation)
            if (auto o = orientation_from_caption(p.text)) {
                w.direction = p.text;
                w.sign = o->sign;
                w.plane = o->plane;
            }
}

std::optional<double> typed_double(const SubmenuPart& part) {
    double v = 0;
    if (!read_typed(part, v)) return std::nullopt;
    return v;
}

// A moment or part load: its own numbers, the direction as the others pass it on. Its places
// are read from their texts in double precision, the length was worked out in single: the free
// end typed in another unit can lie a rounding beyond it, which the check lets through as the
// free end, and so it is held here.
std::optional<LoadEntry> read_span(const SubmenuTexts& s, Working& w, double length) {
    read_orientation(s, w);
    if (w.plane != 'y' && w.plane != 'z') return std::nullopt;
    const auto span = read_span_load<double>(s, typed_double);
    if (!span) return std::nullopt;
    LoadEntry l;
    l.kind = s.kind;
    l.typed = span->typed;
    l.unit = span->unit;
    l.direction = w.direction;
    l.newtons = span->value;
    l.vertical = w.plane == 'y';
    l.sign = w.sign;
    l.place_typed = span->a_typed;
    l.place_unit = span->a_unit;
    l.place = std::min(span->a, length);
    l.typed2 = span->typed2;
    l.newtons2 = span->value2;
    l.end_typed = span->b_typed;
    l.end_unit = span->b_unit;
    l.end = std::min(span->b, length);
    return l;
}

bool read(const SubmenuTexts& s, Working& w) {
    bool usable = true;
    read_orientation(s, w);
    for (const SubmenuPart& p : s.parts) {
        if (p.role == PartRole::Value) usable = read_typed(p, w.typed) && usable;
        if (p.role == PartRole::Location) usable = read_typed(p, w.place_typed) && usable;
    }
    for (const SubmenuPart& p : s.parts)
        if (p.role == PartRole::Unit)
            if (auto n = newtons_from_caption(w.typed, p.text)) {
                w.newtons = *n;
                w.unit = p.text;
            }
    if (s.kind == LoadKind::Middle)
        for (const SubmenuPart& p : s.parts)
            if (p.role == PartRole::LocationUnit)
                if (auto m = metres_from_caption(w.place_typed, p.text)) {
                    w.place = *m;
                    w.place_unit = p.text;
                }
    return usable && (w.plane == 'y' || w.plane == 'z');
}

} // namespace

BeamProblem beam_problem(const MainScript& ms, const std::vector<SubmenuTexts>& loads) {
    BeamProblem p;
    p.material = ms.material_name;
    // The table and the summary describe the beam the run bends, with a typed E or I where
    // the engineering page holds one.
    const RunStiffness k = run_stiffness(ms);
    p.emod = decimal_value(k.emod);
    p.yield_stress = decimal_value(ms.yieldstress);
    p.density = decimal_value(ms.density);
    p.shape = current_shape(ms).value_or(ShapeKind::Rectangle);
    const SectionDims d = current_dims(ms);
    p.b = decimal_value(d.b);
    p.h = decimal_value(d.h);
    p.t = decimal_value(d.t);
    p.r = decimal_value(d.r);
    p.tt = decimal_value(d.tt);
    p.iz = decimal_value(k.inertia_z);
    p.iy = decimal_value(k.inertia_y);
    const ExactFibres c = extreme_fibres_exact(p.shape, p.b, p.h, p.t, p.r, p.tt);
    p.cy = c.cy;
    p.cz = c.cz;
    p.length = decimal_value(ms.length);
    const float n = ms.totnumberslices;
    p.slices = std::isfinite(n) && n >= 1 && n <= 1e6f ? static_cast<int>(n) : 0;

    Working w;
    w.typed = decimal_value(ms.iforce);
    w.newtons = decimal_value(ms.force);
    w.place_typed = decimal_value(ms.ilocforce);
    w.place = decimal_value(ms.locforce);
    w.sign = ms.plusofmin1 < 0 ? -1 : 1;
    if (ms.yofz && ms.yofz->size() == 1) w.plane = (*ms.yofz)[0];
    for (const SubmenuTexts& s : loads) {
        if (reads_own_fields(s.kind)) {
            if (std::optional<LoadEntry> l = read_span(s, w, p.length))
                p.loads.push_back(std::move(*l));
            continue;
        }
        if (!read(s, w)) continue;
        LoadEntry l;
        l.kind = s.kind;
        l.typed = w.typed;
        l.unit = w.unit;
        l.direction = w.direction;
        l.newtons = w.newtons;
        l.vertical = w.plane == 'y';
        l.sign = w.sign;
        if (s.kind == LoadKind::Middle) {
            l.place_typed = w.place_typed;
            l.place_unit = w.place_unit;
            l.place = w.place;
        } else {
            l.place = p.length;
        }
        p.loads.push_back(std::move(l));
    }
    p.own_weight = ms.includeownweight;
    if (p.own_weight)
        p.own_weight_per_metre =
            p.density * section_area_exact(p.shape, p.b, p.h, p.t, p.r, p.tt) * standard_gravity;
    return p;
}

} // namespace tv
