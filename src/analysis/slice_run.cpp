// The run: all slices of the bent beam in one frame step, then the maxima, the colours and the
// warnings.
//
// Each slice's deflection and rotation in both planes is the sum of the closed-form cantilever
// contributions of every force sub-menu, then the own weight. A slice is a copy of the current
// sample; its position and rotation carry its results, scaled by the display factor.
#include "analysis/slice_run.h"

#include "model/cantilever.h"
#include "model/load_list.h"
#include "model/main_script.h"
#include "model/section.h"
#include "model/slice_colour.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <cmath>

namespace tv {

namespace {

constexpr float gravity = 9.81f;
constexpr float rad_to_deg = 180.0f / pi_f;

// The larger in magnitude of two signed values; ties go to the second (the horizontal plane).
float larger(float y, float z) { return std::abs(y) > std::abs(z) ? y : z; }

void renew(float value, float& maximum) {
    if (std::abs(value) > std::abs(maximum)) maximum = value;
}

ShapeKind current_shape(const MainScript& ms) {
    ShapeKind kind = ShapeKind::Rectangle;
    const std::pair<bool, ShapeKind> flags[] = {
        {ms.squarecurrent, ShapeKind::Rectangle},  {ms.ushapecurrent, ShapeKind::U},
        {ms.hshapecurrent, ShapeKind::H},          {ms.ishapecurrent, ShapeKind::I},
        {ms.shshapecurrent, ShapeKind::HollowRectangle}, {ms.rshapecurrent, ShapeKind::Circle},
        {ms.rhshapecurrent, ShapeKind::Tube}};
    for (auto [on, k] : flags)
        if (on) kind = k;
    return kind;
}

bool positive_finite(float v) { return std::isfinite(v) && v > 0; }

bool drawable_at(const SliceRunResult& run, float k) {
    for (const SliceState& s : run.slices)
        if (!std::isfinite(s.ydefl * k) || !std::isfinite(k * s.zdefl) ||
            !std::isfinite(k * (s.yrot * rad_to_deg)) || !std::isfinite(k * (s.zrot * rad_to_deg)))
            return false;
    return true;
}

} // namespace

SliceRunResult compute_slices(MainScript& ms, const std::vector<SubmenuTexts>& loads) {
    SliceRunResult out;
    const float L = ms.length, E = ms.emod, Iz = ms.inertiaZ, Iy = ms.inertiaY;
    const float N = ms.totnumberslices;
    if (!(N >= 1) || !std::isfinite(N)) return out;
    out.stiff = positive_finite(E) && positive_finite(Iz) && positive_finite(Iy) &&
                positive_finite(E * Iz) && positive_finite(E * Iy) && positive_finite(L);

    ms.number = 0;
    ms.yposdefl = ms.yposrot = ms.zposdefl = ms.zposrot = 0;
    ms.ymaxdefl = ms.ymaxrot = ms.zmaxdefl = ms.zmaxrot = 0;
    ms.maxydefl = ms.maxzdefl = ms.maxyrot = ms.maxzrot = 0;

    while (N > static_cast<float>(ms.number)) {
        ++ms.number;
        const float x = ms.step = L / N * static_cast<float>(ms.number);
        ms.yposdefl = ms.yposrot = ms.zposdefl = ms.zposrot = 0;
        SliceState s;
        s.x = x;
        for (const SubmenuTexts& load : loads) {
            if (!read_submenu(ms, load, Reading::Run)) continue;
            if (!ms.yofz || (*ms.yofz != "y" && *ms.yofz != "z")) continue;
            const bool y = *ms.yofz == "y";
            const float I = y ? Iz : Iy;
            BendingIncrement inc{};
            float moment = 0;
            switch (load.kind) {
            case LoadKind::EndOfBeam:
                inc = end_load_increment(ms.force, x, L, E, I, ms.plusofmin1);
                moment = end_load_moment(ms.force, x, L, ms.plusofmin1);
                break;
            case LoadKind::Middle:
                inc = middle_load_increment(ms.force, x, ms.a, E, I, ms.plusofmin1);
                moment = middle_load_moment(ms.force, x, ms.a, ms.plusofmin1);
                break;
            case LoadKind::Uniform:
                ms.force = ms.force / L;
                inc = uniform_load_increment(ms.force, x, L, E, I, ms.plusofmin1);
                moment = uniform_load_moment(ms.force, x, L, ms.plusofmin1);
                break;
            }
            (y ? ms.yposdefl : ms.zposdefl) += inc.deflection;
            (y ? ms.yposrot : ms.zposrot) += inc.rotation;
            (y ? s.moment_z : s.moment_y) += moment;
        }
        if (ms.includeownweight) {
            ms.calcdensity();
            ms.plusofmin1 = -1;
            ms.force = ms.mass * gravity / L;
            BendingIncrement inc = own_weight_increment(ms.force, x, L, E, Iz);
            ms.yposdefl += inc.deflection;
            ms.yposrot += inc.rotation;
            s.moment_z += uniform_load_moment(ms.force, x, L, -1);
        }
        // A beam without a positive stiffness, or loads beyond what single precision holds,
        // would put non-numbers into the picture: such slices stay where the beam is.
        if (!out.stiff || !std::isfinite(ms.yposdefl) || !std::isfinite(ms.yposrot) ||
            !std::isfinite(ms.zposdefl) || !std::isfinite(ms.zposrot)) {
            out.out_of_range = out.out_of_range || out.stiff;
            ms.yposdefl = ms.yposrot = ms.zposdefl = ms.zposrot = 0;
        }
        s.ydefl = ms.yposdefl;
        s.yrot = ms.yposrot;
        s.zdefl = ms.zposdefl;
        s.zrot = ms.zposrot;
        renew(ms.yposdefl, ms.maxydefl);
        renew(ms.zposdefl, ms.maxzdefl);
        renew(ms.yposrot, ms.maxyrot);
        renew(ms.zposrot, ms.maxzrot);
        out.slices.push_back(s);
    }
    return out;
}

float yield_ratio(const MainScript& ms, const SliceState& s) {
    ShapeKind kind = current_shape(ms);
    SectionDims d{ms.breedte, ms.hoogte, ms.dikte, ms.outerradius, ms.diktetube};
    float stress = max_bending_stress(s.moment_z, s.moment_y, {ms.inertiaZ, ms.inertiaY},
                                      extreme_fibres(kind, d));
    return stress / ms.yieldstress;
}

void MainScript::run_slices() {
    if (!simulate) return;
    Scene& sc = scene();
    float k = std::isfinite(exaggeratednumber) && exaggeratednumber > 0 ? exaggeratednumber : 1;

    std::vector<SubmenuTexts> loads;
    if (containersubmenuBS)
        for (Object* submenu : load_list(*containersubmenuBS))
            loads.push_back(snapshot_submenu(*submenu, *load_kind(submenu->name())));

    SliceRunResult run = compute_slices(*this, loads);
    // A factor chosen for an earlier, smaller result can blow this one up past what a float
    // holds; such a result is drawn at true scale.
    if (k != 1 && !drawable_at(run, k)) {
        k = 1;
        exaggeratednumber = 1;
    }

    // Place one copy of the sample per slice.
    if (currentsample && parentsim) {
        for (const SliceState& s : run.slices) {
            Object& slice = sc.clone(*currentsample, parentsim.get());
            slice.set_active(true);
            slice.local_position = {s.x, s.ydefl * k, k * s.zdefl};
            slice.set_local_euler_angles({0, -(k * (s.zrot * rad_to_deg)), k * (s.yrot * rad_to_deg)});
            clone = &slice;
        }
    }

    // Final pass: read the slices back, keep the maxima, colour every part.
    ymaxdefl = maxydefl;
    zmaxdefl = maxzdefl;
    ymaxrot = maxyrot;
    zmaxrot = maxzrot;
    totmaxdefl = larger(ymaxdefl, zmaxdefl);
    totmaxrot = larger(ymaxrot, zmaxrot);
    const std::size_t placed = parentsim ? parentsim->child_count() : 0;
    for (std::size_t i = 1; i <= run.slices.size() && i <= placed; ++i) {
        Object& slice = *parentsim->child(i - 1);
        step = length / totnumberslices * static_cast<float>(i);
        yposdefl = slice.local_position.y / k;
        zposdefl = slice.local_position.z / k;
        totposdefl = larger(yposdefl, zposdefl);
        Color c;
        if (!dsyieldtype) {
            c = deflection_colour(totposdefl, totmaxdefl);
            functiongreen = c.g;
        } else {
            c = yield_colour(yield_ratio(*this, run.slices[i - 1]));
        }
        for (Object* part : slice.self_and_descendants())
            if (part->renderer) part->renderer->set_color(c);
    }
    if (gradientimage) gradientimage->set_active(dsyieldtype);

    if (exaggeratedtoggle) {
        bool pointless = std::abs(totmaxdefl) > hoogte * 1.5f;
        if (pointless) sc.log().write("geen nut exa");
        exaggeratedtoggle->set_active(!pointless);
    }
    finish_run();

    if (!run.stiff) raise("nostiffness");
    else if (run.out_of_range) raise("resultoutofrange");
    if (!run.slices.empty()) {
        const SliceState& end = run.slices.back();
        enddeflection = larger(end.ydefl, end.zdefl);
        endrotation = larger(end.yrot, end.zrot) * rad_to_deg;
    }
}

void MainScript::finish_run() {
    // Every slice has been computed by now, so the run always ends here, whatever N holds.
    number = 0;
    simulate = false;
    if (resultsslider) ui::set_value(*resultsslider, 1);
    sliderresults(1);
    if (ushapecurrent && zposdefl != 0) raise("cprobleem");
    const float r = totmaxrot;
    if (r * r >= 0.3f) raise("angletoobig");
    if (0.1f < r * r && r * r < 0.3f) raise("anglekindatoobig");
    loadingbool = false;
}

} // namespace tv
