// Entering forces on the engineering page as a person does: "+ Add force", the end-of-beam
// kind, the force typed, one frame drawn after each step. Timed:
//   enter_1000_loads           the whole entry of 1,000 forces, from an empty load list
//   one_change_among_loads/N   typing one force again with N forces on the page, and the
//                              frame after it. A change rereads every entry once, so its work
//                              grows linearly with N; from a few thousand forces on, the time
//                              grows faster than the work, as the scene outgrows the caches.
#include "model/main_script.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scene/app_scene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float frame = 1.0f / 60;

struct EngineeringPage {
    tv::Scene scene;
    tv::MainScript* ms = nullptr;

    EngineeringPage() {
        scene.log().set_echo(false);
        tv::build_app_scene(scene);
        scene.begin();
        ms = scene.find("Script(empty)")->get<tv::MainScript>();
        ms->whole_logo_quorvell->set_active(false);
        ms->disclaimer_popup->set_active(false);
        tv::ui::click(*scene.find("Button_engineering_mode"));
        for (int i = 0; i < 60; ++i) scene.frame(frame); // the main menu slides away
    }

    tv::Object& force_field_of_last() {
        return *ms->clonemenu->find_descendant("InputField_endforce", false);
    }

    void add_load(const char* newtons) {
        tv::ui::click(*scene.find("Button_add_force_eng"));
        scene.frame(frame);
        tv::ui::click(*scene.find("Button_force_end"));
        scene.frame(frame);
        tv::ui::submit_text(force_field_of_last(), newtons);
        scene.frame(frame);
    }
};

void enter_1000_loads(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<EngineeringPage>();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) page->add_load("10");
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(enter_1000_loads)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

void one_change_among_loads(benchmark::State& state) {
    EngineeringPage page;
    for (long i = 0; i < state.range(0); ++i) page.add_load("10");
    tv::Object& field = page.force_field_of_last();
    long n = 0;
    for (auto _ : state) {
        tv::ui::submit_text(field, ++n % 2 ? "20" : "10");
        page.scene.frame(frame);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(one_change_among_loads)
    ->RangeMultiplier(2)
    ->Range(250, 4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
