// The calculate request: the loading indicator, a short wait, then a run armed for the next
// frame. The problem is drawn for it through the drawing the scene handed down.
#include "model/main_script.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "platform/ui.h"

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

void MainScript::toggleloadduetoownweight(bool toggle) {
    includeownweight = toggle;
    show_own_weight();
    // On the engineering page the weight is one more input, which Calculate takes in; the
    // result shown was computed with the weight as it was.
    if (canvasberekening && canvasberekening->active_in_hierarchy()) {
        forget_result();
        return;
    }
    // The result shown must be that of the beam with or without its weight, as the toggle says.
    start_calculation();
}

void MainScript::show_own_weight() {
    for (const Handle& t : ownweighttoggles)
        if (t) ui::set_on(*t, includeownweight);
    // The density is what the weight would be taken from, whether it is added or not.
    if (ownweightdensity)
        ui::set_text(*ownweightdensity, "Own weight\n" + format_general(density) + " kg/m\u00b3");
}

} // namespace tv
