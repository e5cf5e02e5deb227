// The run: all slices of the bent beam in one frame step, then the maxima, the drawing (handed
// down by the scene) and the warnings.
//
// Each slice's deflection and rotation in both planes is the sum of the closed-form cantilever
// contributions of every force sub-menu, then the own weight. The run keeps its true results in
// its record (MainScript::run_record); the drawing places a copy of the current sample per slice,
// turned by those results times the display factor (render/run_picture.cpp).
#include "analysis/slice_run.h"

#include "analysis/engineering.h"

#include "model/cantilever.h"
#include "model/load_list.h"
#include "model/main_script.h"
#include "model/problem_check.h"
#include "model/shape_flags.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/scene.h"

#include <cassert>
#include <cmath>

namespace tv {

namespace {

constexpr float gravity = static_cast<float>(standard_gravity);

void renew(float value, float& maximum) {
    if (std::abs(value) > std::abs(maximum)) maximum = value;
}

bool positive_finite(float v) { return std::isfinite(v) && v > 0; }

bool drawable_at(const RunRecord& run, float k) {
    for (const SliceResult& s : run.slices)
        if (!std::isfinite(s.deflection_y * k) || !std::isfinite(k * s.deflection_z) ||
            !std::isfinite(k * (s.rotation_y * rad_to_deg)) ||
            !std::isfinite(k * (s.rotation_z * rad_to_deg)))
            return false;
    return true;
}

bool finite(const SliceResult& s) {
    return std::isfinite(s.deflection_y) && std::isfinite(s.rotation_y) &&
           std::isfinite(s.deflection_z) && std::isfinite(s.rotation_z);
}

} // namespace

namespace {

// What one force sub-menu applies to a slice once its texts have been read.
struct AppliedLoad {
    LoadKind kind = LoadKind::EndOfBeam;
    bool y = true;   ///< vertical plane (Iz) or horizontal (Iy)
    float force = 0; ///< N, N/m for the uniform kind, N m for a moment, q1 (N/m) of a part load
    int sign = 1;
    float a = 0;
    float q2 = 0, b = 0;    ///< a part load's intensity at its end b (N/m), and b (m)
    std::size_t number = 0; ///< place in the load list, from 1
};

// The working fields the readings share from one sub-menu, and one slice, to the next.
struct WorkingState {
    float iforce, force, ilocforce, locforce, a, mass, volume;
    int plusofmin1;
    std::optional<std::string> yofz;
    bool operator==(const WorkingState&) const = default;
};

WorkingState working_state(const MainScript& ms) {
    return {ms.iforce, ms.force,  ms.ilocforce,  ms.locforce, ms.a,
            ms.mass,   ms.volume, ms.plusofmin1, ms.yofz};
}

// The first moment or part load whose numbers it cannot have, as the set-up names it.
std::optional<ProblemFault> span_fault(const std::vector<SubmenuTexts>& loads, float L) {
    std::size_t number = 0;
    for (const SubmenuTexts& load : loads) {
        ++number;
        if (!reads_own_fields(load.kind)) continue;
        if (const auto span = read_span_load(load))
            if (auto fault = span_load_fault(number, load.kind, *span, L)) return fault;
    }
    return std::nullopt;
}

// One slice's readings of every sub-menu, in order, then the own weight, exactly as the run
// performs them: they leave the working fields as the next slice finds them.
std::vector<AppliedLoad> read_loads(MainScript& ms, const std::vector<SubmenuTexts>& loads,
                                    float L) {
    std::vector<AppliedLoad> out;
    out.reserve(loads.size());
    std::size_t number = 0;
    for (const SubmenuTexts& load : loads) {
        ++number;
        if (!read_submenu(ms, load, Reading::Run)) continue;
        if (!ms.yofz || ms.yofz->size() != 1 || ((*ms.yofz)[0] != 'y' && (*ms.yofz)[0] != 'z'))
            continue;
        if (reads_own_fields(load.kind)) {
            const auto span = read_span_load(load);
            if (!span) continue;
            out.push_back({load.kind, (*ms.yofz)[0] == 'y', span->value, ms.plusofmin1, span->a,
                           span->value2, span->b, number});
            continue;
        }
        if (load.kind == LoadKind::Uniform) ms.force = ms.force / L;
        out.push_back(
            {load.kind, (*ms.yofz)[0] == 'y', ms.force, ms.plusofmin1, ms.a, 0, 0, number});
    }
    if (ms.includeownweight) {
        ms.calcdensity();
        ms.plusofmin1 = -1;
        ms.force = ms.mass * gravity / L;
    }
    return out;
}

// Adds one force to slices [from, to). The kind and the plane are fixed for the whole loop,
// so it is a straight run over the slices.
template <LoadKind kind>
void add_load_kind(const AppliedLoad& p, const float* xs, std::size_t from, std::size_t to, float L,
                   float E, float I, SliceResult* slices, bool moments) {
    for (std::size_t i = from; i < to; ++i) {
        const float x = xs[i];
        BendingIncrement inc;
        if constexpr (kind == LoadKind::EndOfBeam)
            inc = end_load_increment(p.force, x, L, E, I, p.sign);
        else if constexpr (kind == LoadKind::Middle)
            inc = middle_load_increment(p.force, x, p.a, E, I, p.sign);
        else if constexpr (kind == LoadKind::Moment)
            inc = moment_load_increment(p.force, x, p.a, E, I, p.sign);
        else if constexpr (kind == LoadKind::Partial)
            inc = partial_load_increment(p.force, p.q2, p.a, p.b, x, E, I, p.sign);
        else
            inc = uniform_load_increment(p.force, x, L, E, I, p.sign);
        SliceResult& s = slices[i];
        (p.y ? s.deflection_y : s.deflection_z) += inc.deflection;
        (p.y ? s.rotation_y : s.rotation_z) += inc.rotation;
        if (moments) {
            float m;
            if constexpr (kind == LoadKind::EndOfBeam)
                m = end_load_moment(p.force, x, L, p.sign);
            else if constexpr (kind == LoadKind::Middle)
                m = middle_load_moment(p.force, x, p.a, p.sign);
            else if constexpr (kind == LoadKind::Moment)
                m = moment_load_moment(p.force, x, p.a, p.sign);
            else if constexpr (kind == LoadKind::Partial)
                m = partial_load_moment(p.force, p.q2, p.a, p.b, x, p.sign);
            else
                m = uniform_load_moment(p.force, x, L, p.sign);
            (p.y ? s.moment_z : s.moment_y) += m;
        }
    }
}

void add_load(const AppliedLoad& p, const float* xs, std::size_t from, std::size_t to, float L,
              float E, float Iz, float Iy, RunRecord& out, bool moments) {
    const float I = p.y ? Iz : Iy;
    SliceResult* slices = out.slices.data();
    switch (p.kind) {
    case LoadKind::EndOfBeam:
        add_load_kind<LoadKind::EndOfBeam>(p, xs, from, to, L, E, I, slices, moments);
        break;
    case LoadKind::Middle:
        add_load_kind<LoadKind::Middle>(p, xs, from, to, L, E, I, slices, moments);
        break;
    case LoadKind::Uniform:
        add_load_kind<LoadKind::Uniform>(p, xs, from, to, L, E, I, slices, moments);
        break;
    case LoadKind::Moment:
        add_load_kind<LoadKind::Moment>(p, xs, from, to, L, E, I, slices, moments);
        break;
    case LoadKind::Partial:
        add_load_kind<LoadKind::Partial>(p, xs, from, to, L, E, I, slices, moments);
        break;
    }
}

} // namespace

RunStiffness run_stiffness(const MainScript& ms) {
    // What the engineering page typed holds for its own calculations only.
    const bool typed = ms.engineering_run;
    return {typed && ms.typed_emod ? *ms.typed_emod : ms.emod,
            typed && ms.typed_inertiaZ ? *ms.typed_inertiaZ : ms.inertiaZ, ms.inertiaY};
}

RunRecord compute_slices(MainScript& ms, const std::vector<SubmenuTexts>& loads) {
    RunRecord out;
    const float L = ms.length;
    const auto [E, Iz, Iy] = run_stiffness(ms);
    out.length = L;
    out.emod = E;
    out.inertia_z = Iz;
    out.inertia_y = Iy;
    const float N = ms.totnumberslices;
    ms.number = 0;
    ms.yposdefl = ms.yposrot = ms.zposdefl = ms.zposrot = 0;
    ms.ymaxdefl = ms.ymaxrot = ms.zmaxdefl = ms.zmaxrot = 0;
    ms.maxydefl = ms.maxzdefl = ms.maxyrot = ms.maxzrot = 0;
    if (!(N >= 1) || !std::isfinite(N)) return out;
    if (const std::optional<ShapeKind> shape = current_shape(ms))
        out.fault = section_fault(*shape, current_dims(ms));
    out.stiff = positive_finite(E) && positive_finite(Iz) && positive_finite(Iy) &&
                positive_finite(E * Iz) && positive_finite(E * Iy) && positive_finite(L);

    // Slice positions, as the run steps them: x = L / N * number.
    std::vector<float> xs;
    for (int number = 1; N > static_cast<float>(number - 1); ++number)
        xs.push_back(L / N * static_cast<float>(number));
    const std::size_t n = xs.size();
    out.slices.resize(n);
    for (std::size_t i = 0; i < n; ++i) out.slices[i].x = xs[i];

    // Every slice rereads every sub-menu. The readings share their working fields, so the
    // first slices may read differently (a sub-menu can inherit from the one before); once a
    // slice leaves the fields as it found them, every later slice reads the same. Reading until
    // then, and adding each force to all remaining slices at once, gives the same numbers.
    if (!out.fault) out.fault = span_fault(loads, L);
    const bool moments = ms.dsyieldtype;
    std::size_t i = 0;
    std::vector<AppliedLoad> applied;
    while (i < n) {
        WorkingState before = working_state(ms);
        applied = read_loads(ms, loads, L);
        // A force off the beam would bend it by formulas that hold on the beam only.
        for (const AppliedLoad& p : applied) {
            if (!out.fault && p.kind == LoadKind::Middle && !on_the_beam(p.a, L))
                out.fault = location_fault(p.number, p.a, L);
        }
        bool settled = working_state(ms) == before;
        std::size_t to = settled ? n : i + 1;
        for (const AppliedLoad& p : applied)
            add_load(p, xs.data(), i, to, L, E, Iz, Iy, out, moments);
        if (ms.includeownweight)
            for (std::size_t k = i; k < to; ++k) {
                BendingIncrement inc = own_weight_increment(ms.force, xs[k], L, E, Iz);
                out.slices[k].deflection_y += inc.deflection;
                out.slices[k].rotation_y += inc.rotation;
                if (moments) out.slices[k].moment_z += uniform_load_moment(ms.force, xs[k], L, -1);
            }
        i = to;
    }

    // A beam without a positive stiffness, or loads beyond what single precision holds, would
    // put non-numbers into the picture and the labels. One such slice makes the whole run
    // meaningless, so every slice stays where the beam is and nothing of it is shown as a result;
    // so with a problem that cannot be computed.
    bool all_finite = true;
    for (const SliceResult& s : out.slices) {
        all_finite = all_finite && finite(s);
        renew(s.deflection_y, ms.maxydefl);
        renew(s.deflection_z, ms.maxzdefl);
        renew(s.rotation_y, ms.maxyrot);
        renew(s.rotation_z, ms.maxzrot);
    }
    if (!out.stiff || !all_finite || out.fault) {
        out.out_of_range = out.stiff && !all_finite && !out.fault;
        for (SliceResult& s : out.slices) s = SliceResult{.x = s.x};
        ms.maxydefl = ms.maxzdefl = ms.maxyrot = ms.maxzrot = 0;
    }
    if (n > 0) {
        const SliceResult& last = out.slices.back();
        ms.step = last.x;
        ms.yposdefl = last.deflection_y;
        ms.yposrot = last.rotation_y;
        ms.zposdefl = last.deflection_z;
        ms.zposrot = last.rotation_z;
    }
    ms.number = static_cast<int>(n);
    return out;
}

float exaggeration_factor(float hoogte, float totmaxdefl) {
    if (totmaxdefl == 0) return 1;
    const float k = std::abs(hoogte * 1.5f / totmaxdefl);
    return std::isfinite(k) && k > 1 ? k : 1;
}

float yield_ratio(const MainScript& ms, const RunRecord& run, const SliceResult& s) {
    const ShapeKind kind = current_shape(ms).value_or(ShapeKind::Rectangle);
    float stress = max_bending_stress(kind, s.moment_z, s.moment_y, {run.inertia_z, run.inertia_y},
                                      extreme_fibres(kind, current_dims(ms)));
    return stress / ms.yieldstress;
}

float larger_in_size(float y, float z) { return std::abs(y) > std::abs(z) ? y : z; }

float display_factor(float exaggeratednumber) {
    return std::isfinite(exaggeratednumber) && exaggeratednumber > 0 ? exaggeratednumber : 1;
}

bool yield_view_possible(const MainScript& ms) { return ms.dsyieldtype && ms.yieldstress > 0; }

void MainScript::run_slices() {
    if (!simulate) return;
    std::vector<SubmenuTexts> loads;
    if (containersubmenuBS)
        for (Object* submenu : load_list(*containersubmenuBS))
            loads.push_back(snapshot_submenu(*submenu, *load_kind(submenu->name())));

    // The problem as the run finds it, before the run's readings move the working fields.
    BeamProblem problem = beam_problem(*this, loads);
    run_record = compute_slices(*this, loads);
    // The results are those of the problem alone: a run of the same problem again (another
    // display mode, the weight toggled back) has them already.
    if (run_record.has_results()) {
        if (!last_engineering || !same_problem(last_engineering->problem, problem))
            last_engineering =
                std::make_shared<const EngineeringResults>(engineering_results(std::move(problem)));
        run_record.engineering = last_engineering;
    }

    // The exaggerated view scales this run by its own largest deflection: a factor left from
    // an earlier run of another problem would draw this one too big or too small.
    if (display_mode == DisplayMode::Exaggerated)
        exaggeratednumber = exaggeration_factor(hoogte, larger_in_size(maxydefl, maxzdefl));
    // A factor chosen for an earlier, smaller result can blow this one up past what a float
    // holds; such a result is drawn at true scale.
    if (const float k = display_factor(exaggeratednumber); k != 1 && !drawable_at(run_record, k))
        exaggeratednumber = 1;

    keep_run_maxima();
    // Every slice has been computed by now, so the run always ends here, whatever N holds.
    number = 0;
    simulate = false;
    assert(drawing && "the scene gives the controller its drawing");
    if (drawing) drawing->draw_problem();
    report_run();
}

void MainScript::keep_run_maxima() {
    ymaxdefl = maxydefl;
    zmaxdefl = maxzdefl;
    ymaxrot = maxyrot;
    zmaxrot = maxzrot;
    totmaxdefl = larger_in_size(ymaxdefl, zmaxdefl);
    totmaxrot = larger_in_size(ymaxrot, zmaxrot);
}

// The warnings a finished run leaves, and its free-end values.
void MainScript::report_run() {
    const RunRecord& run = run_record;
    if (ushapecurrent && zposdefl != 0) raise("cprobleem");
    const float r = totmaxrot;
    if (r * r >= 0.3f) raise("angletoobig");
    if (0.1f < r * r && r * r < 0.3f) raise("anglekindatoobig");
    loadingbool = false;

    if (run.fault)
        raise(run.fault->message, run.fault->detail);
    else if (!run.stiff)
        raise("nostiffness");
    else if (run.out_of_range)
        raise("resultoutofrange");
    else if (dsyieldtype && !yield_view_possible(*this))
        raise("noyieldstress");
    if (!run.slices.empty()) {
        const SliceResult& end = run.slices.back();
        enddeflection = larger_in_size(end.deflection_y, end.deflection_z);
        endrotation = larger_in_size(end.rotation_y, end.rotation_z) * rad_to_deg;
    }
}

} // namespace tv
