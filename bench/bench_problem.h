// The benchmarks' problem: 500 slices with 30 forces of the three kinds (or of all five) in both
// planes plus the own weight on an I-section, in the whole app scene, set up and ready to
// calculate.
#pragma once

#include "analysis/slice_run.h"
#include "model/main_script.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scene/app_scene.h"

#include <string>
#include <vector>

namespace tv::bench {

struct Problem {
    tv::Scene scene;
    // Points into scene, so it must not be used after this Problem is gone.
    tv::MainScript* ms = nullptr;

    /// `kinds` 3: the end, middle and uniform kinds in turn; 5: the moment and the part load
    /// too.
    explicit Problem(int kinds = 3) {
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
        const tv::Handle* templates[] = {&ms->BSsubmenuendofbeam, &ms->BSsubmenumidbeam,
                                         &ms->BSsubmenuuniform, &ms->BSsubmenumoment,
                                         &ms->BSsubmenupartial};
        // The places on the 0.4 m beam; every other number is 10.
        auto text_of = [](const std::string& part) -> std::string {
            if (part == "Text_loca" || part == "Text_momentloc") return "0.2";
            if (part == "Text_partialstart") return "0.05";
            if (part == "Text_partialend") return "0.3";
            return "10";
        };
        for (int i = 0; i < 30; ++i) {
            const tv::Handle& tmpl = *templates[i % kinds];
            tv::Object& m = scene.clone(*tmpl, ms->containersubmenuBS.get());
            m.set_active(true);
            for (tv::Object* o : m.descendants()) {
                const std::string& n = o->name();
                if (n.rfind("Text_", 0) == 0 && o->widget) tv::ui::set_text(*o, text_of(n));
                if (n == "Label_orientation") o->widget->text = orientations[i % 4];
                if (o->widget && o->widget->kind == tv::WidgetKind::InputField &&
                    o->widget->text_label)
                    tv::ui::set_text(*o, text_of(o->widget->text_label->name()));
            }
        }
        ms->altintertiacalculatebtn();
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
