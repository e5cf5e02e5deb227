// Cloning a template of four boxes 500 times under one parent, then destroying the copies:
// what the run does to the slices of every calculation. Turning 1000 slices by their Euler
// angles, as the run places them.
#include "platform/scene.h"

#include <benchmark/benchmark.h>

#include <vector>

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

// A slice's turns: none about x, and about y and z the beam's slopes, growing along it to some
// degrees (more when the bending is exaggerated).
std::vector<tv::Vec3> slice_angles_1000() {
    std::vector<tv::Vec3> angles;
    for (int i = 0; i < 1000; ++i) {
        const float along = static_cast<float>(i) / 1000.0f;
        angles.push_back({0, -12.5f * along * (2 - along), 7.25f * along * along});
    }
    return angles;
}

void from_euler_1000_slices(benchmark::State& state) {
    const std::vector<tv::Vec3> angles = slice_angles_1000();
    for (auto _ : state) {
        for (tv::Vec3 a : angles) benchmark::DoNotOptimize(tv::Quat::from_euler(a));
    }
}
BENCHMARK(from_euler_1000_slices)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The same turns, four slices at a time.
void from_euler_each_1000_slices(benchmark::State& state) {
    const std::vector<tv::Vec3> angles = slice_angles_1000();
    std::vector<tv::Quat> turns(angles.size());
    for (auto _ : state) {
        tv::from_euler_each(angles, turns);
        benchmark::DoNotOptimize(turns.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(from_euler_each_1000_slices)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
