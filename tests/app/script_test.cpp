// The action script: each verb's arguments as the grammar reads them, and the actions run on
// the whole app, where a touch or a drag must reach the widget under it like a finger does.
#include "app/script.h"
#include "platform/pointer.h"
#include "shell/help_panel.h"
#include "support/app_fixture.h"

#include <cmath>
#include <utility>

namespace tv {
namespace {

// `error` decides how a row is judged. While it is null the line must parse to exactly one action
// whose arguments equal `args`; once it is set only the message is compared, and `args` is an
// empty pair of braces needed to reach the third member.
struct ParseCase {
    const char* line;
    std::vector<std::string> args; ///< expected arguments; empty with `error` set
    const char* error = nullptr;   ///< a part of the expected message
};

TEST(ScriptGrammar, ReadsEachVerbAgainstItsRow) {
    // For `type`, whatever follows the field is one text, so `7 5` with trailing blanks arrives as
    // the single argument "7 5". Quotes come off only when they enclose that whole text: `"a b"`
    // gives a b, while `"a" b` keeps them. No text gives one argument and `""` gives two, the
    // second empty, so the two remain distinguishable.
    const ParseCase cases[] = {
        {"type InputField_length \"a b\"", {"InputField_length", "a b"}},
        {"type InputField_length 7 5  ", {"InputField_length", "7 5"}},
        {"type InputField_length \"a\" b", {"InputField_length", "\"a\" b"}},
        {"type InputField_length", {"InputField_length"}},
        {"type InputField_length \"\"", {"InputField_length", ""}},
        // A '#' starts a comment at the start of a word outside quotes only.
        {"type InputField_length \"a #1\" # typed", {"InputField_length", "a #1"}},
        {"click Button#2 # the second", {"Button#2"}},
        {"type InputField_length \"a b", {}, "a quote is not closed"},
        {"call inputlength 8", {"inputlength", "8"}},
        {"dump out.json parentsim parentweights", {"out.json", "parentsim", "parentweights"}},
        {"drag 1 2 3 4", {"1", "2", "3", "4"}},
        {"type", {}, "wrong number of arguments for type"},
        {"click a b", {}, "wrong number of arguments for click"},
        {"slide s x", {}, "slide needs a number, got \"x\""},
        {"toggle t maybe", {}, "toggle takes on or off"},
        {"drag 1 2 3 4 61", {}, "drag needs seconds from 0 to 60"},
        {"wait -1", {}, "wait needs seconds from 0 to 3600"},
        {"wait 3600.5", {}, "wait needs seconds from 0 to 3600"},
        {"swipe sideways", {}, "swipe takes left, right, up or down"},
        {"key space", {}, "key takes escape"},
        {"pinch 1 2 3", {}, "wrong number of arguments for pinch"},
        {"hover 1 2", {}, "unknown action \"hover\""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedScript p = parse_script(c.line);
        if (c.error) {
            // The optional must hold a value before the next two checks read through it. An ASSERT
            // also leaves the whole test, so the rows after a failing one are not tried.
            ASSERT_TRUE(p.error.has_value());
            EXPECT_NE(p.error->message.find(c.error), std::string::npos) << p.error->message;
            EXPECT_EQ(p.error->line, 1);
        } else {
            // The streamed message is evaluated only when the assertion fails, which is just when
            // there is an error to read, so the empty optional is not dereferenced on success.
            ASSERT_FALSE(p.error.has_value()) << p.error->message;
            ASSERT_EQ(p.actions.size(), 1u);
            EXPECT_EQ(p.actions[0].args, c.args);
        }
    }
}

TEST(ScriptGrammar, AScriptAsksForAtMostAnHourOfAppTimeInAll) {
    // The limit itself is allowed: 3000 + 60 + 540 is exactly 3600. The fifth number of a drag is
    // its duration and counts towards the total just as a wait does.
    EXPECT_FALSE(parse_script("wait 3000\ndrag 1 2 3 4 60\nwait 540").error.has_value());
    struct Case {
        const char* text;
        int line; ///< where the total passes the hour
    };
    const Case cases[] = {
        {"wait 3000\ndrag 1 2 3 4 60\nwait 540\nwait 0.5", 4},
        {"wait 3600\nclick a\npinch 1 2 3 4 1\nwait 0", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedScript p = parse_script(c.text);
        ASSERT_TRUE(p.error.has_value());
        EXPECT_EQ(p.error->line, c.line);
        EXPECT_NE(p.error->message.find("more than 3600 s of app time in all"), std::string::npos)
            << p.error->message;
    }
}

// The fixture is also the driver handed to run_script, so the time a script asks for is played on
// the same scene that the assertions inspect. A test can therefore mix script text, direct calls
// to `seconds` and reads of `ms` freely, and they follow one another on one clock.
class ScriptRun : public testing::AppFixture, public ScriptDriver {
  protected:
    void step_frames(int n) override { frames(n); }
    // Script seconds are turned into frames with this length, 0.6 s being 36 of them. It has to
    // agree with the time one step of `frames` advances, or a wait in a script and a wait in a
    // test would last differently.
    float frame_time() const override { return 1.0f / 60.0f; }
    // The three output verbs report success and write nothing, so scripts here can name files such
    // as x.json without leaving any behind. It also means that an error from a dump in these tests
    // comes from run_script, not from the driver.
    bool dump(const std::string&, const std::vector<std::string>&, std::string*) override {
        return true;
    }
    bool screenshot(const std::string&, std::string*) override { return true; }
    bool export_csv(const std::string&, std::string*) override { return true; }

    void run(const std::string& text) {
        ParsedScript p = parse_script(text);
        // The parse result goes in unchecked because run_script also returns an error that parsing
        // found. The ASSERT below ends only this helper: after a failed script the calling test
        // carries on with its next statement.
        auto e = run_script(p, scene, *this);
        ASSERT_FALSE(e.has_value()) << "line " << e->line << ": " << e->message;
    }
    /// Where a widget is drawn now, in the script's pixels.
    ui::PlacedWidget placed(const char* name) {
        // The layout is computed anew on each call, so the result holds for this moment only. Let
        // a slide finish before asking, or the coordinates will be those of a widget still on its
        // way.
        for (const ui::PlacedWidget& p : ui::place_widgets(scene))
            if (p.object->name() == name) return p;
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // without stopping and a default widget is returned; checks that follow it in the test may
        // then fail as well.
        ADD_FAILURE() << name << " is not on the screen";
        return {};
    }
    // std::to_string writes a float in plain notation with six decimals, 270 becoming 270.000000,
    // so a coordinate does not turn into an exponent form in the script.
    static std::string at(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
};

TEST_F(ScriptRun, CallHandsTextOperationsTheArgumentAsWritten) {
    run("call inputlength 8");
    EXPECT_FLOAT_EQ(ms->length, 8);
}

TEST_F(ScriptRun, ANumberOutsideItsRangeIsRefusedAndChangesNothing) {
    struct Case {
        const char* line;
        const char* error; ///< a part of the expected message
    };
    // The large values are chosen to be representable: 3e38 is still a finite float and 2147483647
    // the largest int. It is thus the range of the field or operation that refuses them, not a
    // failed conversion. Where a whole number is wanted the spelling counts too: 2.0 is refused
    // although its value is whole.
    const Case cases[] = {
        {"set totnumberslices 2147483647",
         "field \"totnumberslices\" takes a whole number from 1 to 500"},
        {"set totnumberslices 3e38", "from 1 to 500, got \"3e38\""},
        {"set totnumberslices 501", "from 1 to 500"},
        {"set totnumberslices 0", "from 1 to 500"},
        {"set totnumberslices 100.5", "a whole number"},
        {"set currentswipescreen 9", "from 0 to 8"},
        {"set chosenintslider 500", "from 0 to 499"},
        {"set sliderzoomfloat 3e38", "a number from 0 to 1"},
        {"call arrowbtn 2147483647", "arrowbtn takes a whole number from 0 to 8"},
        {"call arrowbtn -1", "from 0 to 8"},
        {"call sliderzoom 3e38", "sliderzoom takes a number from 0 to 1"},
        {"call sliderrenderquality 1.01", "from 0 to 1"},
        {"call sliderresults x", "from 0 to 1, got \"x\""},
        {"call dropdownpowers 39", "from -45 to 38"},
        // An index is a whole number that an int holds, whether a call or a set brings it.
        {"call dropdownunitbreedte 3e38",
         "dropdownunitbreedte takes a whole number from -2147483648 to 2147483647"},
        {"call dropdownunitlengte 2.5", "a whole number"},
        {"call dropdownunitforce abc", "a whole number"},
        {"call chosenmaterialnumber 2147483648", "to 2147483647"},
        {"call dropdownunithoogte", "a whole number"},
        {"call arrowbtn 2.0", "from 0 to 8, got \"2.0\""},
        {"set recentinputunitbreedte 2.5",
         "field \"recentinputunitbreedte\" takes a whole number from -2147483648"},
        {"set chosennewmaterialnumber 3e38", "to 2147483647"},
        {"set numberemptyfieldswipe04 -1", "from 0 to 2147483647"},
        // Durations, and what the camera controls can ask for.
        {"set Swslidelerptime 3e38", "field \"Swslidelerptime\" takes a number from 0 to 60"},
        {"set mmcurrentlerptime -1", "from 0 to 60"},
        {"set lerptime 61", "from 0 to 60"},
        {"set zoomfloat 3e38", "a number from -5000 to 5000"},
        {"set camuserpcspeed 71", "from 0 to 70"},
        {"set camuserandroidspeed 1", "from 0 to 0.08"},
    };
    // One snapshot serves all the cases: it is compared as text after the loop, so a refused value
    // that changed a field in passing shows up there, whichever case did it.
    const Json before = scene.fields().dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The leading `wait 0` puts the refused line second, which shows that the run reports the
        // line's own place and not a constant 1. It asks for no time, so it does not disturb the
        // snapshot.
        auto e = run_script(parse_script(std::string("wait 0\n") + c.line), scene, *this);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->line, 2);
        EXPECT_NE(e->message.find(c.error), std::string::npos) << e->message;
    }
    EXPECT_EQ(json_text(scene.fields().dump()), json_text(before));
}

TEST_F(ScriptRun, EveryValueTheAppGivesAMeaningStaysAdmitted) {
    // The ends of each range, and a unit index outside the unit table, which changes nothing.
    run("set totnumberslices 500\nset totnumberslices 1\nset currentswipescreen 8\n"
        "set chosenintslider 499\nset sliderzoomfloat 1\nset recentinputunitbreedte 7\n"
        "call dropdownunitbreedte 9\ncall sliderzoom 0\ncall sliderrenderquality 1\n"
        "call arrowbtn 0\ncall dropdownunitlengte 2147483647\nset chosennewmaterialnumber -1\n"
        "set Swslidelerptime 60\nset lerptime 0\nset zoomfloat -5000\nset camuserpcspeed 70\n"
        "set camuserandroidspeed 0.08");
    // The two `set` lines leave 1 behind; it is the later `call sliderrenderquality 1` that raises
    // the number to 500. Moving that call in front of them would break this check.
    EXPECT_EQ(ms->totnumberslices, 500) << "the slider's top asks for 500 slices";
    // The call came after `set recentinputunitbreedte 7` and replaced it: an index the unit table
    // does not have is still stored.
    EXPECT_EQ(ms->recentinputunitbreedte, 9);
    // The nearest float to 2147483647 is 2147483648, which an int cannot hold, so the exact value
    // arrives only if the argument is not passed through a float on its way.
    EXPECT_EQ(ms->recentinputunitlengte, 2147483647) << "the largest int, not a float near it";
}

TEST_F(ScriptRun, AHugeTokenIsEchoedCutShortWithItsSize) {
    // 15 << 20 is 15,728,640 bytes, which is 15.0 MB when a megabyte counts 1,048,576 bytes, the
    // figure expected in the message.
    const std::string huge(15 << 20, 'n');
    // The long token takes each place in turn: a widget's name, a field's name, a value, the verb
    // and the on/off word. Some of these are refused while parsing and others while running, and
    // the same limit on the message must hold for both.
    for (const std::string& line :
         {"click " + huge, "set " + huge + " 1", "set number " + huge, huge, "toggle x " + huge}) {
        auto e = run_script(parse_script(line), scene, *this);
        ASSERT_TRUE(e.has_value());
        // Only the first 200 characters are printed on failure; a message that had not been cut
        // would otherwise put megabytes into the test's output.
        EXPECT_LT(e->message.size(), 200u) << e->message.substr(0, 200);
        EXPECT_NE(e->message.find("(15.0 MB)"), std::string::npos) << e->message.substr(0, 200);
    }
}

TEST_F(ScriptRun, ADumpNamingAParentNoObjectHasStopsTheRun) {
    // `parentsim` is a known name, so the error can only be about the second parent: one unknown
    // name among good ones stops the run. The last line of the test shows that the known one
    // passes alone.
    auto e = run_script(parse_script("wait 0\ndump x.json parentsim nosuchparent"), scene, *this);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->line, 2);
    EXPECT_NE(e->message.find("no object named \"nosuchparent\""), std::string::npos) << e->message;
    run("dump x.json parentsim");
}

TEST_F(ScriptRun, AScriptReadAsItRunsStopsBeforeItsFirstStepAtALineItCannotRead) {
    // The unreadable line stands last, behind a valid call. Had the lines been run one by one as
    // they were read, the length would already be 8 when the error came up.
    auto e = run_script_text("call inputlength 8\nwait 0\nbogus", scene, *this);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->line, 3);
    EXPECT_NE(ms->length, 8) << "nothing ran";
    // The same call now succeeds, which proves that the length above stayed different because
    // nothing ran and not because the call has no effect. Blank lines and comment lines are
    // accepted between actions.
    EXPECT_FALSE(run_script_text("call inputlength 8\n\n# typed\nwait 0", scene, *this));
    EXPECT_EQ(ms->length, 8);
}

TEST_F(ScriptRun, TouchPressesTheButtonUnderIt) {
    // The start-up logo shows for 3.5 s, so 3.6 s gets past it before the first touch.
    seconds(3.6f);
    run("call readdisclaimerbtn");
    ASSERT_TRUE(ms->mainmenuoutbool);
    // The button is pressed by position and not by name, so this goes through the search for the
    // widget under the finger. The button toggles the menu, here from out to in.
    run("touch " + at(placed("Button_menu").center));
    EXPECT_FALSE(ms->mainmenuoutbool);
    // Empty screen under the finger presses nothing.
    run("wait 0.6\ntouch 2 2");
    // Because the button toggles, a press by mistake would have turned this back to true.
    EXPECT_FALSE(ms->mainmenuoutbool);
}

// Gestures made by a script's finger, through the real widgets, on the results screen.
class Gestures : public ScriptRun {
  protected:
    void SetUp() override {
        // The base builds the app, so it has to come first: `scene` and `ms` are used from the
        // next line on.
        ScriptRun::SetUp();
        seconds(3.6f);
        run("call readdisclaimerbtn\nclick Button_menu\nwait 0.6\nclick arrow06/Button_arrow\nwait "
            "2");
        // These are the starting conditions of each gesture test. A fatal failure in SetUp keeps
        // the test body from running, so a broken start is reported here and not as a misleading
        // gesture failure.
        ASSERT_EQ(ms->currentswipescreen, 6);
        ASSERT_GT(ms->parentsim->child_count(), 0u) << "the results are drawn";
    }
    // Builds a horizontal drag of 0.3 s at the widget's middle height, with `from` and `to` as
    // fractions of its width. For a widget from x = 100 to x = 300, 0.2 and 0.9 give a drag from
    // 140 to 280. It returns the text only; the caller runs it.
    std::string drag_across(const char* name, float from, float to) {
        ui::PlacedWidget w = placed(name);
        const float x0 = w.min.x + (w.max.x - w.min.x) * from,
                    x1 = w.min.x + (w.max.x - w.min.x) * to;
        return "drag " + at({x0, w.center.y}) + " " + at({x1, w.center.y}) + " 0.3";
    }
    // A gesture that leaked through to the wizard would change the screen number. The child count
    // adds the case where the number stays but the drawn results have been cleared.
    bool results_kept() { return ms->currentswipescreen == 6 && ms->parentsim->child_count() > 0; }
};

TEST_F(Gestures, ADragOnASliderMovesTheSliderNotTheWizard) {
    run("click Button_menu\nwait 0.6\nclick Button_settings\nwait 1");
    // The layout is measured here, after the waits above have let the menu and the settings slide
    // into place; measured earlier, the drag could start beside the slider.
    run(drag_across("Slider_zoom", 0.2f, 0.9f) + "\nwait 0.6");
    EXPECT_GT(ms->sliderzoomfloat, 0.8f) << "the knob followed the finger";
    EXPECT_TRUE(results_kept());
}

TEST_F(Gestures, TheFreeCameraTurnsRightAfterTheResultsSliderMoved) {
    run(drag_across("Slider_results", 0.9f, 0.5f));
    run("wait 0.2\nclick Button_free_camera");
    ASSERT_TRUE(ms->activefreecamera);
    const Vec3 before = ms->center->euler_angles();
    // The drag covers 300 px, well over the 144 px that makes a swipe on a 960 px high screen. It
    // would page the wizard if swiping were still allowed, so it tests both that the view turns
    // and that the results stay.
    run("wait 1.6\ndrag 100 500 400 500 0.3\nwait 0.6");
    EXPECT_NE(ms->center->euler_angles().y, before.y) << "the drag turned the view";
    EXPECT_TRUE(results_kept());
}

TEST_F(Gestures, SwipingComesBackAfterTheFreeCameraWasOnBriefly) {
    // The same button turns the camera on and, 0.3 s later, off again. The wait of 1.5 s
    // afterwards gives swiping time to be allowed again.
    run("click Button_free_camera\nwait 0.3\nclick Button_free_camera\nwait 1.5");
    ASSERT_FALSE(ms->activefreecamera);
    run("swipe right\nwait 0.6");
    EXPECT_EQ(ms->currentswipescreen, 5);
}

TEST_F(Gestures, NothingPagesTheWizardBehindTheMainMenu) {
    run("click Button_menu\nwait 0.6\nswipe right\nwait 0.6");
    EXPECT_TRUE(results_kept());
    // Closing and opening it again quickly leaves it just as closed to swipes.
    run("click Button_menu\nwait 0.2\nclick Button_menu\nwait 0.5\nswipe right\nwait 0.6");
    EXPECT_TRUE(ms->mainmenuoutbool);
    EXPECT_TRUE(results_kept());
}

TEST_F(Gestures, TheCurrentScreensArrowChangesNothing) {
    run("click arrow06/Button_arrow\nwait 0.6");
    EXPECT_TRUE(results_kept());
    EXPECT_EQ(ui::text_of(*ms->locationtext), "400.0 mm");
    // Leaving the free camera by the arrows leaves the results too.
    run("wait 1.6\nclick Button_free_camera\nwait 0.2\nclick arrow06/Button_arrow\nwait 0.6");
    // An arrow ends the free camera even when it names the screen already shown, and does so
    // without going through a change of screen, which would cost the results.
    EXPECT_FALSE(ms->activefreecamera);
    EXPECT_TRUE(results_kept());
}

TEST_F(Gestures, WheelAndPinchZoomTheFreeCamera) {
    run("wait 1.6\nclick Button_free_camera\nwait 0.6");
    const float before = ms->sliderzoomfloat;
    run("wheel 2");
    EXPECT_NEAR(ms->sliderzoomfloat, before + 2 * ms->wheel_zoom_step, 1e-6f);
    // The two fingers start 300 px apart around the middle of the screen and end 100 px apart.
    // `before` was read ahead of the wheel, so the pinch must undo both wheel steps and go further
    // out still.
    run("pinch 270 480 300 100");
    EXPECT_LT(ms->sliderzoomfloat, before) << "fingers closing go farther";
    // The zoom can be changed by wheel, pinch and slider, so the slider's own value has to follow
    // or its knob would show an outdated zoom.
    EXPECT_FLOAT_EQ(ms->zoom_slider->widget->value, ms->sliderzoomfloat);
    EXPECT_TRUE(results_kept());
}

TEST_F(ScriptRun, EveryOwnMaterialCanBeReachedAndPressed) {
    seconds(3.6f);
    run("call readdisclaimerbtn\nclick Button_menu\nwait 0.6\nswipe left\nwait 0.6");
    Object& hint = *scene.find_any("Text_own_materials");
    EXPECT_TRUE(hint.active_self());
    for (int i = 0; i < 9; ++i)
        run("click Button_new_material\ntype InputField_name M" + std::to_string(i) +
            "\ntype InputField_emod 12\ntype InputField_yield 40\ntype InputField_density 750\n"
            "click Button_new_material_save");
    EXPECT_FALSE(hint.active_self()) << "the first own material takes its place";
    // Own materials are found under their number counted from 0, so the ninth is "8", the same
    // number that `chosennewmaterialnumber` takes when it is pressed.
    Object& last = *scene.find_any("8");
    const Vec2 screen = scene.screen_size();
    // Gives the point where a finger could press the ninth material, or nothing. The hit rectangle
    // must not be empty, its centre must lie within the screen's height, and the control found
    // there must be this very object, not one in front of it. A rectangle from (100, 200) to (180,
    // 260) gives (140, 230).
    auto reachable = [&] {
        for (const ui::PlacedWidget& p : ui::place_widgets(scene))
            if (p.object == &last) {
                auto [lo, hi] = p.hit_rect();
                Vec2 c{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
                bool on_screen = lo.x < hi.x && lo.y < hi.y && c.y > 0 && c.y < screen.y;
                return on_screen && ui::control_at(scene, c) == &last ? std::optional<Vec2>(c)
                                                                      : std::nullopt;
            }
        // Spelled as a full type because all returns of a lambda without a declared type must
        // agree; a bare std::nullopt would not compile here.
        return std::optional<Vec2>();
    };
    // The material saved last is chosen and scrolled into view; back at the top of the grid,
    // it lies below.
    ASSERT_TRUE(reachable()) << "the ninth own material is in view once saved";
    Object& area = *scene.find_any("Backdrop_materials");
    // Positive wheel steps scroll towards the top, and 20 is far more than needed. The last two
    // numbers place the pointer over the grid, so the grid scrolls.
    run("wheel 20 270 300");
    ASSERT_FALSE(reachable()) << "the ninth own material lies below the top of the grid";
    run("wheel -2 270 300");
    EXPECT_GT(area.widget->scroll, 0) << "the wheel scrolls the grid";
    run("wheel 5 270 300");
    EXPECT_EQ(area.widget->scroll, 0) << "and stops at the top";
    // A vertical drag over the grid scrolls it; it stops at the last row.
    run("click Button_steel\ndrag 270 150 270 900 0.5\ndrag 270 150 270 900 0.5");
    EXPECT_EQ(area.widget->scroll, area.widget->scroll_max);
    auto at = reachable();
    ASSERT_TRUE(at) << "the ninth own material can be reached";
    const int before = ms->chosennewmaterialnumber;
    // The local `at` hides the fixture's helper of the same name, hence the qualified call.
    run("touch " + ScriptRun::at(*at));
    EXPECT_NE(ms->chosennewmaterialnumber, before);
    EXPECT_EQ(ms->chosennewmaterialnumber, 8);
    // A sideways swipe over the grid still pages the wizard and presses nothing.
    run("swipe left\nwait 0.6");
    EXPECT_EQ(ms->currentswipescreen, 2);
    EXPECT_EQ(ms->chosennewmaterialnumber, 8);
}

TEST_F(ScriptRun, AnUpwardDragBringsTheAboutPagesLastSectionIntoView) {
    seconds(3.6f);
    run("click Button_disclaimer_confirm\nclick Button_learn_more\nwait 1");
    Object& area = *scene.find_any("Sections_learn_more");
    // Both in screen units: positions are, sizes scale by the canvas.
    auto span = [](const Object& o) {
        const float h = o.widget->size.y * std::abs(o.lossy_scale().y);
        return std::pair{o.position().y - h * 0.5f, o.position().y + h * 0.5f};
    };
    auto shown = [&](const char* name) {
        const auto [bottom, top] = span(*scene.find_any(name));
        const auto [area_bottom, area_top] = span(area);
        // Half a unit of slack on either side absorbs rounding in positions and scales.
        return bottom >= area_bottom - 0.5f && top <= area_top + 0.5f;
    };
    // Without this the test would prove nothing: if the last section were visible from the start,
    // the drag would not be needed.
    ASSERT_FALSE(shown("Text_3")) << "four sections do not fit unscrolled";
    run("drag 270 300 270 800 0.5\ndrag 270 300 270 800 0.5\nwait 0.2");
    EXPECT_EQ(area.widget->scroll, area.widget->scroll_max) << "stops at the end";
    EXPECT_TRUE(shown("Text_3"));
}

TEST_F(ScriptRun, FieldsShowRedOnlyWhileTheyHoldTheUserBack) {
    const Color red = to_color(form_missing), white = to_color(form_filled);
    auto colour = [&](const char* path) { return resolve_object(scene, path)->widget->color; };
    seconds(3.6f);
    run("call readdisclaimerbtn\nclick Button_menu\nwait 0.6\nswipe left\nwait 0.6");
    run("click Button_new_material\nclick Button_new_material_save");
    EXPECT_EQ(colour("InputField_emod"), red);
    run("type InputField_emod 12\ntype InputField_yield x");
    EXPECT_EQ(colour("InputField_emod"), white) << "filled: no longer red";
    EXPECT_EQ(colour("InputField_yield"), white) << "x is a value too";
    EXPECT_EQ(colour("InputField_name"), red);
    run("click Button_new_material_cancel");

    const char* value = "Sub-menu-force-end-of-beam(Clone)/InputField_endforce";
    run("click arrow05/Button_arrow\nwait 0.6\nclick Button_add_force\nclick Button_force_end");
    // The colour is remembered and not assumed to be white, because mending the field must bring
    // back exactly what it had before it was marked.
    const Color own = colour(value);
    EXPECT_NE(own, red) << "not marked before it holds anyone back";
    run("swipe left\nwait 0.6");
    ASSERT_EQ(ms->currentswipescreen, 5);
    EXPECT_EQ(colour(value), red) << "the field that blocks leaving is marked";
    run(std::string("type \"") + value + "\" 3");
    EXPECT_EQ(colour(value), own);
}

TEST_F(ScriptRun, NoSwipeWhileAFieldIsBeingEdited) {
    seconds(3.6f);
    run("call readdisclaimerbtn\nclick Button_menu\nwait 0.6\nclick arrow04/Button_arrow\nwait "
        "0.6");
    run("touch " + at(placed("InputField_length").center));
    ASSERT_TRUE(scene.find_any("InputField_length")->widget->focused) << "a tap focuses the field";
    run("swipe left\nwait 0.6");
    EXPECT_EQ(ms->currentswipescreen, 4);
    // `type` ends its edit, so the field no longer holds the focus and the very same swipe now
    // pages from 4 to 5.
    run("type InputField_length 2\nswipe left\nwait 0.6");
    EXPECT_EQ(ms->currentswipescreen, 5) << "the edit ended";
}

// Messages close once the input that caused them is mended.
TEST_F(ScriptRun, MessagesCloseWithTheirCause) {
    seconds(3.6f);
    run("call readdisclaimerbtn\nclick Button_menu\nwait 0.6\nclick arrow04/Button_arrow\nwait "
        "0.6");
    Helptextbuttons& help = *ms->help();
    run("type InputField_length 25\nswipe left\nwait 0.6");
    ASSERT_TRUE(help.is_open());
    EXPECT_EQ(help.shown, "lengthtoolong");
    // Correcting the value is enough to close the message, with no button pressed. The 2 m also
    // stays as the beam's length for the location checks below.
    run("type InputField_length 2\nwait 0.6");
    EXPECT_FALSE(help.is_open());

    // A middle force's location checked against the forces there are now, and its unit.
    run("swipe left\nwait 0.6\nclick Button_add_force\nclick Button_force_middle");
    run("type \"Sub-menu-force-middle(Clone)/InputField_middleforce\" 2");
    // The unit is still metres, so 150 lies far beyond the 2 m beam. Changing only the unit to cm
    // makes it 1.5 m and closes the message, and changing it back raises it again without the
    // number being retyped.
    run("type \"Sub-menu-force-middle(Clone)/InputField_loca\" 150\nwait 0.1");
    ASSERT_TRUE(help.is_open());
    EXPECT_EQ(help.shown, "locforcetoobig");
    run("select \"Sub-menu-force-middle(Clone)/Dropdown_loca\" cm\nwait 0.6");
    EXPECT_FALSE(help.is_open()) << "1.5 m lies on a 2 m beam";
    run("select \"Sub-menu-force-middle(Clone)/Dropdown_loca\" m\nwait 0.1");
    ASSERT_TRUE(help.is_open());
    run("type \"Sub-menu-force-middle(Clone)/InputField_loca\" -0.5\nwait 0.1");
    ASSERT_TRUE(help.is_open());
    EXPECT_EQ(help.shown, "locforcenegative") << "a place before the clamp is not on the beam";
    run("type \"Sub-menu-force-middle(Clone)/InputField_loca\" 0.5\nwait 0.1");
    EXPECT_FALSE(help.is_open());
    // The message is raised once more on purpose, so that its closing after the removal can have
    // no other cause.
    run("type \"Sub-menu-force-middle(Clone)/InputField_loca\" 150\nwait 0.1");
    ASSERT_TRUE(help.is_open());
    run("click \"Sub-menu-force-middle(Clone)/Button_remove\"\nwait 0.6");
    EXPECT_FALSE(help.is_open()) << "the force is gone";
    // A shorter beam makes the forces' locations be judged anew. The removed force still held 150
    // when it went, and must no longer be counted.
    run("type InputField_length 1");
    EXPECT_FALSE(help.is_open()) << "a removed force raises nothing";
}

// A force's field that holds no number is named as its force is; an empty one keeps the
// message of empty fields. Both keep the user on the load screen.
TEST_F(ScriptRun, AForceFieldThatIsNoNumberIsNamed) {
    seconds(3.6f);
    run("call readdisclaimerbtn\nclick Button_menu\nwait 0.6\nclick arrow05/Button_arrow\nwait "
        "0.6");
    Helptextbuttons& help = *ms->help();
    auto says = [&]() { return ui::text_of(*help.helptext); };
    // The order of adding sets the numbers in the messages: the force at the free end is Force 1
    // and the one along the beam Force 2.
    run("click Button_add_force\nclick Button_force_end\nclick Button_add_force\nclick "
        "Button_force_middle");
    run("type \"Sub-menu-force-end-of-beam(Clone)/InputField_endforce\" 100");
    run("type \"Sub-menu-force-middle(Clone)/InputField_middleforce\" 2");
    run("type \"Sub-menu-force-middle(Clone)/InputField_loca\" half\nwait 0.1");
    ASSERT_TRUE(help.is_open()) << "the edit that ends on no number says so";
    EXPECT_EQ(help.shown, "unreadnumber");
    EXPECT_NE(says().find("Force 2 (along the beam), location"), std::string::npos) << says();
    // Closing the message does not settle its cause: the swipe raises it again and the user stays
    // on screen 5.
    run("click Button_help_close\nwait 0.6\nswipe left\nwait 0.6");
    EXPECT_EQ(ms->currentswipescreen, 5);
    EXPECT_EQ(help.shown, "unreadnumber");
    EXPECT_NE(says().find("Force 2 (along the beam), location"), std::string::npos) << says();

    run("type \"Sub-menu-force-middle(Clone)/InputField_loca\" 0.2\nwait 0.1");
    EXPECT_FALSE(help.is_open()) << "mended";
    run("type \"Sub-menu-force-end-of-beam(Clone)/InputField_endforce\" ten");
    EXPECT_NE(says().find("Force 1 (at the free end), magnitude"), std::string::npos) << says();
    // A number no float holds is a number, only too large: it says so.
    run("type \"Sub-menu-force-end-of-beam(Clone)/InputField_endforce\" 1e39\nwait 0.1");
    EXPECT_EQ(help.shown, "numbertoolarge");
    EXPECT_NE(says().find("Force 1 (at the free end), magnitude"), std::string::npos) << says();
    run("type \"Sub-menu-force-end-of-beam(Clone)/InputField_endforce\" 100\nwait 0.1");
    EXPECT_FALSE(help.is_open()) << "its cause is gone";
    run("type \"Sub-menu-force-end-of-beam(Clone)/InputField_endforce\" \"\"\nwait 0.1");
    run("swipe left\nwait 0.6");
    EXPECT_EQ(ms->currentswipescreen, 5);
    EXPECT_EQ(help.shown, "nothinginputted") << "an empty field is not a text";
}

// Every route a text enters a field by ends in the same cap: a longer text is refused with its
// message, the field keeps what it held and its operation never sees the text.
TEST_F(ScriptRun, AFieldRefusesATextLongerThanItTakes) {
    seconds(3.6f);
    run("call readdisclaimerbtn\nclick Button_menu\nwait 0.6\nclick arrow04/Button_arrow\nwait "
        "0.6\ntype InputField_length 2");
    Helptextbuttons& help = *ms->help();
    Object& length = *scene.find_any("InputField_length");
    // Exactly as long as a field takes: a 2 followed by blanks. The next line adds one character
    // more. A field that cut the text short would hold the 2 with its blanks, so comparing with a
    // plain "2" tells refusing from cutting.
    const std::string longest = "2" + std::string(longest_field_text - 1, ' ');
    run("type InputField_length \"" + longest + "1\"");
    EXPECT_TRUE(help.is_open());
    EXPECT_EQ(help.shown, "texttoolong");
    EXPECT_EQ(ui::text_of(length), "2");
    EXPECT_FALSE(length.widget->focused) << "the edit has ended";
    EXPECT_FLOAT_EQ(ms->length, 2);

    // Characters, not bytes: 256 letters of two bytes each are a text a field takes.
    run("click Button_help_close\nwait 0.6");
    std::string accented;
    // The letter takes two bytes in UTF-8, so 256 of them make 512 bytes; a cap that counted bytes
    // would refuse this text.
    for (std::size_t i = 0; i < longest_field_text; ++i) accented += "\u00e9";
    ASSERT_TRUE(ui::submit_text(length, accented));
    EXPECT_EQ(ui::text_of(length), accented);
    // The letters are no length, so some other message may be up. Only the one about the cap is
    // ruled out here.
    EXPECT_NE(help.shown, "texttoolong");
}

} // namespace
} // namespace tv
