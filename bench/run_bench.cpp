// One calculation of 500 slices with 30 forces of every kind in both planes plus the own
// weight on an I-section: the whole run from calculate() to coloured slices (its engineering
// results and summary included), the arithmetic alone, the engineering results alone (the
// problem read in double precision, the exact maxima and the summary's texts), the rows a
// table or dump writes, and the four diagrams of the diagrams page.
#include "analysis/engineering.h"
#include "analysis/slice_run.h"
#include "bench_problem.h"
#include "model/main_script.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "render/diagram.h"
#include "render/summary_text.h"
#include "scene/app_scene.h"

#include <benchmark/benchmark.h>

namespace {

using tv::bench::Problem;

// One whole calculation after another of the problem of `kinds` load kinds.
void whole_run(benchmark::State& state, int kinds) {
    Problem p(kinds);
    for (auto _ : state) {
        p.ms->calculate();
        p.ms->run_slices();
        // What the frame's end frees is part of the run.
        p.scene.flush_destroyed();
    }
    state.counters["slices"] = static_cast<double>(p.ms->parentsim->child_count());
    state.counters["results"] = p.ms->run_record.has_results() ? 1 : 0;
}

void whole_run_500_slices_30_forces(benchmark::State& state) { whole_run(state, 3); }
BENCHMARK(whole_run_500_slices_30_forces)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The same with the first force typed anew before each run (11 N, then 10 N, and so on): no
// run finds its problem's results worked out already.
void whole_run_500_slices_30_forces_each_another_problem(benchmark::State& state) {
    Problem p;
    tv::Object* value = nullptr;
    for (tv::Object* o : p.ms->containersubmenuBS->descendants())
        if (!value && o->name() == "Text_endforce") value = o;
    int newtons = 10;
    for (auto _ : state) {
        if (value) tv::ui::set_text(*value, std::to_string(newtons++ % 2 ? 11 : 10));
        p.ms->calculate();
        p.ms->run_slices();
        p.scene.flush_destroyed();
    }
    state.counters["typed"] = value ? 1 : 0;
}
BENCHMARK(whole_run_500_slices_30_forces_each_another_problem)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The same with moments and part loads among the 30, six of each of the five kinds.
void whole_run_500_slices_30_loads_five_kinds(benchmark::State& state) { whole_run(state, 5); }
BENCHMARK(whole_run_500_slices_30_loads_five_kinds)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void arithmetic_500_slices_30_forces(benchmark::State& state) {
    Problem p;
    auto loads = p.loads();
    for (auto _ : state) {
        p.ms->number = 0;
        tv::RunRecord r = tv::compute_slices(*p.ms, loads);
        benchmark::DoNotOptimize(r.slices.data());
    }
}
BENCHMARK(arithmetic_500_slices_30_forces)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void engineering_results_500_slices_30_forces(benchmark::State& state) {
    Problem p;
    auto loads = p.loads();
    for (auto _ : state) {
        tv::EngineeringResults r = tv::engineering_results(tv::beam_problem(*p.ms, loads));
        tv::SummaryText t = tv::summary_text(r.summary);
        benchmark::DoNotOptimize(r.summary.stress.value);
        benchmark::DoNotOptimize(t.reactions.data());
    }
}
BENCHMARK(engineering_results_500_slices_30_forces)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void result_rows_500_slices_30_forces(benchmark::State& state) {
    Problem p;
    const tv::EngineeringResults r = tv::engineering_results(tv::beam_problem(*p.ms, p.loads()));
    for (auto _ : state) {
        std::vector<tv::ResultRow> rows = tv::result_rows(r.problem);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(result_rows_500_slices_30_forces)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void four_diagrams_500_slices_30_forces(benchmark::State& state) {
    Problem p;
    const tv::EngineeringResults r = tv::engineering_results(tv::beam_problem(*p.ms, p.loads()));
    for (auto _ : state)
        for (tv::DiagramKind k : {tv::DiagramKind::Deflection, tv::DiagramKind::Rotation,
                                  tv::DiagramKind::Shear, tv::DiagramKind::Moment}) {
            tv::Diagram d = tv::make_diagram(r, k, 0.5f);
            benchmark::DoNotOptimize(d.strokes.data());
        }
}
BENCHMARK(four_diagrams_500_slices_30_forces)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
