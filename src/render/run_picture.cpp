// The picture of a run: the undeformed beam as a ghost while a run is armed, then one copy of
// the current sample per slice of the result, placed and turned by its deflections and
// rotations times the display factor, and coloured by deflection or by the yield ratio.
#include "analysis/slice_run.h"
#include "model/main_script.h"
#include "model/slice_colour.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <cmath>
#include <vector>

namespace tv {

void MainScript::draw_armed_run() {
    if (undeformedbeam && transparentmat)
        for (Object* part : undeformedbeam->self_and_descendants())
            if (part->renderer) part->renderer->set_material(transparentmat);
    destroyrender();
}

void MainScript::draw_run() {
    Scene& sc = scene();
    const RunRecord& run = run_record;
    const float k = display_factor(exaggeratednumber);

    // Place one copy of the sample per slice, each piece one slice of this run long (the render
    // quality may have changed since the set-up shaped them). The copies are made in the slices
    // of the last run; those left over go.
    shape_current_sample();
    // Looked up once: a handle's look-up is paid per slice otherwise.
    Object* const sim = parentsim.get();
    if (const Object* sample = currentsample.get(); sample && sim) {
        // The turns first, all together, several at a time.
        std::vector<Vec3> angles(run.slices.size());
        for (std::size_t i = 0; i < angles.size(); ++i) {
            const SliceResult& s = run.slices[i];
            angles[i] = {0, -(k * (s.rotation_z * rad_to_deg)), k * (s.rotation_y * rad_to_deg)};
        }
        std::vector<Quat> turns(angles.size());
        from_euler_each(angles, turns);
        // The slices are changed by nothing but the run and the slider's selection (place, turn,
        // size, activity and colour), so a sample as it was is made again in those alone.
        const std::size_t first = sim->child_count();
        sc.remake_copies(*sample, *sim, run.slices.size());
        Object* slice = nullptr;
        for (std::size_t i = 0; i < run.slices.size(); ++i) {
            const SliceResult& s = run.slices[i];
            slice = sim->child(first + i);
            slice->set_active(true);
            slice->local_position = {s.x, s.deflection_y * k, k * s.deflection_z};
            slice->local_rotation = turns[i];
        }
        if (slice) clone = slice;
    }
    if (sim) sc.free_set_aside(*sim);

    // Colour every slice from its true results. A yield view needs a yield stress to compare
    // with; without one the slices keep their look and the run tells the user, rather than
    // showing an all-green beam.
    const bool yield_view = yield_view_possible(*this);
    const std::size_t placed = sim ? sim->child_count() : 0;
    for (std::size_t i = 1; i <= run.slices.size() && i <= placed && (yield_view || !dsyieldtype);
         ++i) {
        const SliceResult& s = run.slices[i - 1];
        step = s.x;
        yposdefl = s.deflection_y;
        zposdefl = s.deflection_z;
        totposdefl = larger_in_size(yposdefl, zposdefl);
        Color c;
        if (!dsyieldtype) {
            c = deflection_colour(totposdefl, totmaxdefl);
            functiongreen = c.g;
        } else {
            c = yield_colour(yield_ratio(*this, run, s));
        }
        sim->child(i - 1)->for_each_in_subtree([c](Object& part) {
            if (part.renderer) part.renderer->set_color(c);
        });
    }

    if (exaggeratedtoggle) {
        bool pointless = std::abs(totmaxdefl) > hoogte * 1.5f;
        if (pointless) sc.log().write("geen nut exa");
        exaggeratedtoggle->set_active(!pointless);
    }
    ui::set_value(bound(resultsslider), 1);
    sliderresults(1);
    show_summary();
}

} // namespace tv
