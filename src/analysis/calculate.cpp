// The calculate request: the loading indicator, a short wait, then a run armed for the next
// frame. The problem is drawn for it through the drawing the scene handed down.
#include "model/main_script.h"
#include "platform/scene.h"

#include <cassert>

namespace tv {

Routine MainScript::loadthencalculate() {
    loadingbool = true;
    co_await wait(0.4);
    calculate();
}

void MainScript::start_calculation() {
    engineering_run = false;
    scene().start_routine(object(), loadthencalculate());
}

void MainScript::calculate() {
    simulate = true;
    assert(drawing && "the scene gives the controller its drawing");
    if (drawing) drawing->draw_problem();
}

} // namespace tv
