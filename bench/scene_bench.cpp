// Cloning a template of four boxes 500 times under one parent, then destroying the copies:
// what the run does to the slices of every calculation.
#include "platform/scene.h"

#include <benchmark/benchmark.h>

namespace {

void clone_and_destroy_500(benchmark::State& state) {
    tv::Scene scene;
    auto material = std::make_shared<tv::RenderMaterial>();
    tv::Object& parent = scene.create("parentsim");
    tv::Object& tmpl = scene.create("ishapesample");
    for (const char* piece : {"ishape1", "ishape2", "ishape3", "ishape4"}) {
        tv::Object& p = scene.create(piece, &tmpl);
        p.renderer = tv::Renderer{tv::builtin_cube(), material, std::nullopt};
    }
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) {
            tv::Object& c = scene.clone(tmpl, &parent);
            c.local_position = {static_cast<float>(i) * 0.001f, 0, 0};
        }
        scene.destroy_children(parent);
        scene.flush_destroyed();
    }
}
BENCHMARK(clone_and_destroy_500)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
