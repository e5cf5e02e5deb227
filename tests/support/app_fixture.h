// Test fixture: the whole app scene, begun, with its preferences in a temporary file and the
// URL opener recording instead of opening.
#pragma once

#include "model/main_script.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/url_opener.h"
#include "scene/app_scene.h"
#include "shell/help_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace tv::testing {

inline std::filesystem::path temp_prefs_path(const std::string& tag) {
    return std::filesystem::temp_directory_path() /
           ("trelvane-test-" + tag + "-" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(reinterpret_cast<std::uintptr_t>(&tag)) + ".prefs");
}

class AppFixture : public ::testing::Test {
  protected:
    Scene scene;
    std::shared_ptr<RecordingUrlOpener> urls = std::make_shared<RecordingUrlOpener>();
    std::filesystem::path prefs_file;
    MainScript* ms = nullptr;

    /// Builds and begins the app; call from SetUp or a test (after preparing prefs).
    void start_app(Vec2 screen = {540, 960}) {
        scene.set_screen_size(screen);
        if (prefs_file.empty()) prefs_file = temp_prefs_path("app");
        scene.set_prefs(std::make_shared<PrefStore>(prefs_file));
        scene.set_url_opener(urls);
        build_app_scene(scene);
        ms = scene.find("Script(empty)")->get<MainScript>();
        scene.begin();
    }

    void SetUp() override { start_app(); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove(prefs_file, ec);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60.0f);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    /// The help panel as the user sees it: its header, its message, whether it is open.
    std::string help_header() { return ui::text_of(*ms->help()->helptextheader); }
    std::string help_message() { return ui::text_of(*ms->help()->helptext); }
    bool help_shown() { return ms->help()->canvashelpempty->active_self(); }

    /// Leaves the main menu for wizard screen `n` by its arrow, any running transition ended
    /// before and after.
    void go_to_screen(int n) {
        ms->mainmenuquitbtn();
        seconds(1);
        ms->arrowbtn(n);
        seconds(1);
    }

    /// Adds a force through its add button and fills its fields the way a person would.
    Object& add_force(const char* kind_op, const std::string& value, const std::string& unit,
                      const std::string& orientation, const std::string& location = "",
                      const std::string& location_unit = "m") {
        scene.bindings().call(kind_op, {});
        Object& menu = *ms->clonemenu;
        for (Object* o : menu.descendants(true)) {
            if (!o->widget) continue;
            Widget& w = *o->widget;
            if (w.kind == WidgetKind::InputField && w.text_label) {
                const std::string& part = w.text_label->name();
                ui::submit_text(*o, part == "Text_loca" ? location : value);
            } else if (w.kind == WidgetKind::Dropdown && w.caption_label) {
                const std::string& part = w.caption_label->name();
                const std::string& want = part == "Label_orientation" ? orientation
                                          : part == "Label_loca"      ? location_unit
                                                                      : unit;
                for (std::size_t i = 0; i < w.options.size(); ++i)
                    if (w.options[i] == want) ui::select(*o, static_cast<int>(i));
            }
        }
        return menu;
    }

    /// Adds a load through its add operation ("BSmoment", "BSpartial", ...) and fills its parts
    /// by the name of their text or caption part: numbers typed, drop-downs chosen by caption.
    Object& add_span(const char* kind_op, const std::map<std::string, std::string>& parts) {
        scene.bindings().call(kind_op, {});
        Object& menu = *ms->clonemenu;
        // The units first, so that no number is read in a unit it was not meant in.
        for (WidgetKind kind : {WidgetKind::Dropdown, WidgetKind::InputField})
            for (Object* o : menu.descendants(true)) {
                if (!o->widget || o->widget->kind != kind) continue;
                Widget& w = *o->widget;
                Object* part =
                    kind == WidgetKind::InputField ? w.text_label.get() : w.caption_label.get();
                if (!part || !parts.count(part->name())) continue;
                const std::string& want = parts.at(part->name());
                if (kind == WidgetKind::InputField) ui::submit_text(*o, want);
                for (std::size_t i = 0; i < w.options.size(); ++i)
                    if (w.options[i] == want) ui::select(*o, static_cast<int>(i));
            }
        frames(1);
        return menu;
    }

    /// Opens the new-material form and types its four fields (GPa, MPa, kg/m^3) as a person would.
    void fill_new_material(const std::string& name, const std::string& emod,
                           const std::string& yield, const std::string& density) {
        ms->newmaterialbtn();
        const std::pair<const char*, const std::string*> fields[] = {{"Text_name", &name},
                                                                     {"Text_emod", &emod},
                                                                     {"Text_yield", &yield},
                                                                     {"Text_density", &density}};
        for (auto [label, text] : fields)
            ui::submit_text(*ms->canvasnewmaterial->find_descendant(label, false)->parent(), *text);
    }

    /// Requests a calculation and waits for it to finish.
    void calculate_and_wait() {
        ms->start_calculation();
        seconds(0.6f);
    }

    /// The same through the engineering page's Calculate (typed E and I in force).
    void calculate_engineering_and_wait() {
        ms->calculate_engineering();
        seconds(0.6f);
    }
};

} // namespace tv::testing
