// The benchmarks' problem: 500 slices with 30 forces of every kind in both planes plus the own
// weight on an I-section, in the whole app scene, set up and ready to calculate.
#pragma once

#include "analysis/slice_run.h"
#include "model/main_script.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scene/app_scene.h"

#include <string>
#include <vector>

namespace tv::bench {

// Builds the app scene, sets the controller's fields directly, then clones force sub-menus and
// fills in their texts, as the run reads its loads from there. The constructor stops before any
// calculation, so the caller starts one through ms or passes loads() to the analysis functions.
struct Problem {
    tv::Scene scene;
    // Points into scene, so it must not be used after this Problem is gone.
    tv::MainScript* ms = nullptr;

    Problem() {
        scene.log().set_echo(false);
        tv::build_app_scene(scene);
        scene.begin();
        ms = scene.find("Script(empty)")->get<tv::MainScript>();
        ms->squarecurrent = false;
        ms->ishapecurrent = true;
        ms->currentsample = ms->ishapesample;
        ms->dikte = 0.005f;
        ms->totnumberslices = 500;
        ms->includeownweight = true;
        const char* orientations[] = {"Downwards", "Upwards", "To the right", "To the left"};
        // Kind cycles by 3 and direction by 4, so all 12 pairs occur within 30 forces: i = 5 is a
        // uniform load pointing upwards.
        for (int i = 0; i < 30; ++i) {
            tv::Handle tmpl = i % 3 == 0   ? ms->BSsubmenuendofbeam
                              : i % 3 == 1 ? ms->BSsubmenumidbeam
                                           : ms->BSsubmenuuniform;
            tv::Object& m = scene.clone(*tmpl, ms->containersubmenuBS.get());
            m.set_active(true);
            for (tv::Object* o : m.descendants()) {
                const std::string& n = o->name();
                if (n.rfind("Text_", 0) == 0 && o->widget)
                    tv::ui::set_text(*o, n == "Text_loca" ? "0.2" : "10");
                if (n == "Label_orientation") o->widget->text = orientations[i % 4];
                // An input field is recognised by its label's name, so a location gets 0.2 here
                // too.
                if (o->widget && o->widget->kind == tv::WidgetKind::InputField)
                    tv::ui::set_text(*o, o->widget->text_label &&
                                                 o->widget->text_label->name() == "Text_loca"
                                             ? "0.2"
                                             : "10");
            }
        }
        ms->altintertiacalculatebtn();
        // Comes after the loop because it reads the sub-menus to draw the force symbols.
        ms->undeformedvoid();
    }

    std::vector<tv::SubmenuTexts> loads() const {
        std::vector<tv::SubmenuTexts> out;
        // Every listed sub-menu must have a name load_kind recognises, as its result is
        // dereferenced unchecked.
        for (tv::Object* m : tv::load_list(*ms->containersubmenuBS))
            out.push_back(tv::snapshot_submenu(*m, *tv::load_kind(m->name())));
        return out;
    }
};

} // namespace tv::bench
