// The normal mode walked as a user walks it: taps, typing and choices on the real controls,
// found by name, and swipes fed to the input queue; then the answer on the results screen
// against the closed forms. Also the places where the wizard must hold the user back, and the
// example script that does the same walk headless.
#include "app/script.h"
#include "platform/json.h"
#include "platform/numbers.h"
#include "shell/help_panel.h"
#include "support/app_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tv {
namespace {

using testing::AppFixture;

class WizardWalk : public AppFixture {
  protected:
    Object& control(std::string_view path) {
        Object* o = resolve_object(scene, path);
        if (!o) ADD_FAILURE() << "no active control " << path;
        return o ? *o : *scene.find("Script(empty)");
    }
    void tap(std::string_view path) {
        EXPECT_TRUE(ui::click(control(path))) << path;
        frames(1);
    }
    void type(std::string_view path, const std::string& text) {
        Object& f = control(path);
        ui::set_focus(f, true);
        frames(1);
        EXPECT_TRUE(ui::submit_text(f, text)) << path;
        frames(1);
    }
    void choose(std::string_view path, const std::string& option) {
        Object& d = control(path);
        const auto& options = d.widget->options;
        auto it = std::find(options.begin(), options.end(), option);
        ASSERT_NE(it, options.end()) << path << " has no " << option;
        EXPECT_TRUE(ui::select(d, static_cast<int>(it - options.begin()))) << path;
        frames(1);
    }
    /// A finger drawn across the middle of the screen, as the script's `swipe` does it.
    void swipe(bool left) {
        const Vec2 screen = scene.screen_size();
        const float dx = screen.x * 0.35f;
        const Vec2 c{screen.x * 0.5f, screen.y * 0.5f};
        const Vec2 from{left ? c.x + dx : c.x - dx, c.y}, to{left ? c.x - dx : c.x + dx, c.y};
        InputQueue& q = scene.input_queue();
        q.pointer_down(0, from);
        frames(1);
        for (int i = 1; i <= 15; ++i) {
            const float t = static_cast<float>(i) / 15;
            q.pointer_move(0, {from.x + (to.x - from.x) * t, from.y});
            frames(1);
        }
        q.pointer_up(0, to);
        frames(1);
        seconds(0.6f); // the screen slides in
    }
    std::string text(const Handle& h) { return ui::text_of(*h); }

    /// Launch as far as the wizard's first screen: the logo, the disclaimer, the menu.
    void open_the_wizard() {
        seconds(3.6f);
        tap("Button_disclaimer_confirm");
        EXPECT_FALSE(ms->disclaimer_popup->active_self());
        tap("Button_menu");
        seconds(0.6f);
        EXPECT_FALSE(ms->mainmenuoutbool);
        EXPECT_TRUE(ms->swipingallowed);
    }
    void add_end_force(const std::string& value) {
        tap("Button_add_force");
        tap("Button_force_end");
        if (!value.empty()) type("Sub-menu-force-end-of-beam(Clone)/InputField_endforce", value);
    }
};

TEST_F(WizardWalk, FromTheDisclaimerToTheResultsOfASteelIBeam) {
    open_the_wizard();
    EXPECT_EQ(ms->currentswipescreen, 0);

    swipe(true);
    ASSERT_EQ(ms->currentswipescreen, 1);
    tap("Button_steel");
    EXPECT_FLOAT_EQ(ms->emod, 209e9f);

    swipe(true);
    ASSERT_EQ(ms->currentswipescreen, 2);
    tap("Button_shape_i");
    EXPECT_TRUE(ms->ishapecurrent);

    swipe(true);
    ASSERT_EQ(ms->currentswipescreen, 3);
    EXPECT_TRUE(ms->Cameraort->active_self()) << "the dimensions are seen from the front";
    type("InputField_breedte", "10");
    type("InputField_hoogte", "20");
    type("InputField_dikte", "1");
    EXPECT_FLOAT_EQ(ms->breedte, 0.1f);
    EXPECT_FLOAT_EQ(ms->hoogte, 0.2f);
    EXPECT_FLOAT_EQ(ms->dikte, 0.01f);

    swipe(true);
    ASSERT_EQ(ms->currentswipescreen, 4);
    type("InputField_length", "2");
    EXPECT_FLOAT_EQ(ms->length, 2);

    swipe(true);
    ASSERT_EQ(ms->currentswipescreen, 5);
    add_end_force("5");
    choose("Sub-menu-force-end-of-beam(Clone)/Dropdown_endforce", "KN");
    choose("Sub-menu-force-end-of-beam(Clone)/Dropdown_orientation", "Downwards");
    tap("Button_add_force");
    tap("Button_force_middle");
    type("Sub-menu-force-middle(Clone)/InputField_middleforce", "2");
    choose("Sub-menu-force-middle(Clone)/Dropdown_middleforce", "KN");
    choose("Sub-menu-force-middle(Clone)/Dropdown_orientation", "To the right");
    type("Sub-menu-force-middle(Clone)/InputField_loca", "1");
    choose("Sub-menu-force-middle(Clone)/Dropdown_loca", "m");

    swipe(true);
    seconds(1.0f);
    ASSERT_EQ(ms->currentswipescreen, 6);
    ASSERT_EQ(ms->parentsim->child_count(), 100u);
    EXPECT_FALSE(ms->loadingbool);

    // The free end against the closed forms: the end force and the own weight bend the beam
    // down about z, the middle force sideways about y.
    const double E = 209e9, L = 2, a = 1, Iz = ms->inertiaZ, Iy = ms->inertiaY;
    const double w = ms->mass * 9.81 / L;
    const double y = -5000 * L * L * L / (3 * E * Iz) - w * std::pow(L, 4) / (8 * E * Iz);
    const double z = 2000 * a * a * (3 * L - a) / (6 * E * Iy);
    const Object& tip = *ms->parentsim->child(99);
    EXPECT_NEAR(tip.local_position.y, y, 2e-5 * std::abs(y));
    EXPECT_NEAR(tip.local_position.z, z, 2e-5 * std::abs(z));

    // What the results screen says about the selected free end.
    EXPECT_EQ(text(ms->locationtext), "2000.0 mm");
    EXPECT_EQ(text(ms->deflectionytext), format_fixed(static_cast<float>(y * 1000), 1) + " mm");
    EXPECT_EQ(text(ms->deflectionztext), format_fixed(static_cast<float>(z * 1000), 1) + " mm");
    EXPECT_EQ(text(ms->sigmayield), "400 MPa");
    EXPECT_EQ(text(ms->masstext), format_fixed(ms->mass, 3) + " kg");
    EXPECT_EQ(text(ms->volumetext).rfind(format_fixed(ms->volume * 1000000, 1) + " cm\u00b3", 0),
              0u);
    EXPECT_NE(text(ms->rotationytext), "-");
}

TEST_F(WizardWalk, TheWizardHoldsTheUserOnAnUnfinishedScreen) {
    open_the_wizard();
    for (int i = 0; i < 4; ++i) swipe(true);
    ASSERT_EQ(ms->currentswipescreen, 4);

    // Above 20 m the length screen cannot be left; exactly 20 m can.
    type("InputField_length", "20.0001");
    swipe(true);
    EXPECT_EQ(ms->currentswipescreen, 4);
    EXPECT_EQ(help_header(), "Length above 20 m");
    type("InputField_length", "20");
    swipe(true);
    ASSERT_EQ(ms->currentswipescreen, 5);

    // A force without a value keeps the user on the load screen, whichever way they leave.
    add_end_force("");
    ms->help()->helpquitbtn();
    swipe(true);
    EXPECT_EQ(ms->currentswipescreen, 5) << "forward";
    EXPECT_EQ(help_header(), "No valid input given");
    swipe(false);
    EXPECT_EQ(ms->currentswipescreen, 5) << "back";
    tap("arrow02/Button_arrow");
    seconds(0.6f);
    EXPECT_EQ(ms->currentswipescreen, 5) << "by the indicator";

    type("Sub-menu-force-end-of-beam(Clone)/InputField_endforce", "1");
    swipe(true);
    EXPECT_EQ(ms->currentswipescreen, 6);
}

// The example walk runs headless to the end and dumps the same answer.
TEST(WalkWizardScript, RunsHeadlessToTheResults) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("trelvane-walk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string script = std::string(TRELVANE_SOURCE_DIR) + "/examples/walk_wizard.script";
    const std::string command = "cd '" + dir.string() + "' && '" + TRELVANE_BINARY +
                                "' --headless --quiet --prefs walk.prefs --script '" + script + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dir / "walk.json");
    std::stringstream all;
    all << in.rdbuf();
    auto dump = parse_json(all.str());
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(dump.has_value());
    const Json& fields = (*dump)["fields"];
    EXPECT_EQ(fields["currentswipescreen"].get<double>(), 6);
    EXPECT_EQ(fields["numberemptyfieldswipe04"].get<double>(), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(fields["length"].get<double>()), 2);
    EXPECT_EQ((*dump)["labels"]["Text_location"].get<std::string>(), "2000.0 mm");
    EXPECT_EQ((*dump)["labels"]["Text_sigma_yield"].get<std::string>(), "400 MPa");
}

} // namespace
} // namespace tv
