// Frame time of the desktop front end at 540 x 960 offscreen: 500 I-section slices (three
// unit-cube pieces each, every piece with its own colour, as a finished run leaves them) and
// the see-through ghost of the undeformed beam, under the iso camera looking at the beam
// diagonally, with the UI pass on. Every timed frame waits for the GPU (glFinish), so the
// rasteriser's work counts. Timed:
//   draw_still                 a frame whose 3D picture did not change (shown again)
//   draw_gliding               the camera moves every frame: the 3D scene is drawn anew
//   draw_gliding_best_quality  the same, always 4x multisampled (what pictures cost)
//   step_and_draw_gliding      scene.frame(1/60) plus a gliding frame
//   drag_results_slider        the whole app on its results screen after a run of 500 slices
//                              and 30 forces, the results slider moving every frame
//   draw_diagrams_page         the same on the diagrams page (all four plots drawn anew)
//
// Run it as the machine is, and with LP_NUM_THREADS=2 for a small phone-like CPU budget.
#include "bench_problem.h"
#include "desktop/gl/offscreen_parts.h"
#include "platform/scene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int slices = 500;
constexpr float length = 0.4f, width = 0.05f, height = 0.05f, wall = 0.005f;

struct BeamScene {
    tv::Scene scene;

    BeamScene() {
        scene.set_screen_size({540, 960});
        tv::Object& camera = scene.create("Cameraiso");
        camera.camera = tv::Camera{};
        // Where the iso camera ends its glide for this beam, looking at the beam's middle.
        camera.local_position = {0.97f, 0.142f, -0.97f};
        camera.set_local_euler_angles({6.5f, -38.4f, 0});

        auto metal = std::make_shared<tv::RenderMaterial>();
        metal->shading = tv::Shading::Metal;
        metal->color = {0.86f, 0.86f, 0.86f, 1};
        auto ghost = std::make_shared<tv::RenderMaterial>();
        ghost->shading = tv::Shading::Ghost;
        ghost->color = {0.8f, 0.85f, 0.95f, 1};

        const float step = length / slices;
        tv::Object& sample = scene.create("ishapesample");
        sample.set_active(false);
        const struct {
            const char* name;
            tv::Vec3 scale, position;
        } pieces[] = {
            {"ishape1", {step, wall, width}, {0, -(height - wall) * 0.5f, 0}},
            {"ishape2", {step, height, wall}, {0, 0, 0}},
            {"ishape3", {step, wall, width}, {0, (height - wall) * 0.5f, 0}},
        };
        for (const auto& p : pieces) {
            tv::Object& piece = scene.create(p.name, &sample);
            piece.renderer = tv::Renderer{tv::builtin_cube(), metal, std::nullopt};
            piece.local_scale = p.scale;
            piece.local_position = p.position;
        }

        tv::Object& parentsim = scene.create("parentsim");
        for (int i = 0; i < slices; ++i) {
            float t = (static_cast<float>(i) + 0.5f) / slices;
            // A cantilever's deflection, so the slices fan out a little like a real run.
            float sag = -0.02f * t * t * (3 - t);
            tv::Object& slice = scene.clone(sample, &parentsim, {t * length, sag, 0},
                                            tv::Quat::from_euler({0, 0, -3.0f * t}));
            slice.set_active(true);
            tv::Color c = tv::hsv_to_rgb(0.66f * (1 - t), 0.8f, 0.9f);
            for (tv::Object* piece : slice.children()) piece->renderer->set_color(c);
        }

        tv::Object& parentundeformed = scene.create("parentundeformedbeam");
        tv::Object& undeformed = scene.clone(sample, &parentundeformed, {length * 0.5f, 0, 0}, {});
        undeformed.set_active(true);
        undeformed.local_scale = {static_cast<float>(slices), 1, 0.999f};
        for (tv::Object* piece : undeformed.children()) piece->renderer->set_material(ghost);
        scene.begin();
        scene.frame(1.0f / 60);
    }
};

std::unique_ptr<tv::desktop::FrontendParts> offscreen(benchmark::State& state) {
    std::string error;
    auto gl = tv::desktop::FrontendParts::offscreen(540, 960, &error);
    if (!gl) state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return gl;
}

enum class Motion { Still, Gliding };

/// Frames of the front end; while gliding the camera moves a little every frame, so every
/// frame draws the 3D scene anew (a still scene shows its last picture again).
void frames(benchmark::State& state, Motion motion, tv::desktop::DrawQuality quality,
            bool step_scene) {
    BeamScene beam;
    auto gl = offscreen(state);
    if (!gl) return;
    const tv::Vec2 size = gl->surface->drawable_size();
    tv::Object& camera = *beam.scene.find("Cameraiso");
    const tv::Vec3 home = camera.local_position;
    gl->frontend->draw(beam.scene, size, 1.0f / 60, quality); // uploads the mesh and the fonts
    gl->surface->finish();
    long n = 0;
    for (auto _ : state) {
        if (motion == Motion::Gliding)
            camera.local_position = home + tv::Vec3{0, 0, (++n % 2) * 1e-4f};
        if (step_scene) beam.scene.frame(1.0f / 60);
        gl->frontend->draw(beam.scene, size, 1.0f / 60, quality);
        gl->surface->finish();
    }
    state.counters["samples"] = gl->frontend->last_samples();
    state.counters["draw_calls"] = static_cast<double>(gl->frontend->last_draw_calls());
}

using tv::desktop::DrawQuality;

void draw_still(benchmark::State& state) {
    frames(state, Motion::Still, DrawQuality::Adaptive, false);
}
void draw_gliding(benchmark::State& state) {
    frames(state, Motion::Gliding, DrawQuality::Adaptive, false);
}
void draw_gliding_best_quality(benchmark::State& state) {
    frames(state, Motion::Gliding, DrawQuality::Best, false);
}
void step_and_draw_gliding(benchmark::State& state) {
    frames(state, Motion::Gliding, DrawQuality::Adaptive, true);
}

/// The whole app after a run of 500 slices and 30 forces, its results slider (and so the
/// highlighted slice and, with the diagrams page open, the line on every plot) moving every frame.
void slider_frames(benchmark::State& state, bool diagrams) {
    tv::bench::Problem p;
    p.ms->calculate();
    p.ms->run_slices();
    // The engineering page as a person sees it, not under the launch logo and the disclaimer
    // (the logo covers the whole window, so nothing under it would need drawing).
    p.ms->whole_logo_quorvell->set_active(false);
    p.ms->disclaimer_popup->set_active(false);
    p.ms->berekenpaginabutton();
    for (int i = 0; i < 60; ++i) p.scene.frame(1.0f / 60); // the main menu slides away
    if (diagrams) p.ms->diagramsbutton();
    auto gl = offscreen(state);
    if (!gl) return;
    const tv::Vec2 size = gl->surface->drawable_size();
    gl->frontend->draw(p.scene, size, 1.0f / 60, tv::desktop::DrawQuality::Adaptive);
    gl->surface->finish();
    long n = 0;
    for (auto _ : state) {
        tv::ui::slide(*(diagrams ? p.ms->diagramsslider : p.ms->resultsslider),
                      (++n % 2) ? 0.3f : 0.7f);
        gl->frontend->draw(p.scene, size, 1.0f / 60, tv::desktop::DrawQuality::Adaptive);
        gl->surface->finish();
    }
    state.counters["samples"] = gl->frontend->last_samples();
    state.counters["draw_calls"] = static_cast<double>(gl->frontend->last_draw_calls());
}

void drag_results_slider(benchmark::State& state) { slider_frames(state, false); }
void draw_diagrams_page(benchmark::State& state) { slider_frames(state, true); }

BENCHMARK(draw_still)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(draw_gliding)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(draw_gliding_best_quality)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(step_and_draw_gliding)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(drag_results_slider)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(draw_diagrams_page)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
