// Start-up, the wizard's flow and leave checks, the swipe gesture, menus, cameras and links.
#include "app/settings.h"
#include "shell/front_view.h"
#include "shell/help_panel.h"
#include "shell/url_escape.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>

namespace tv {
namespace {

using testing::AppFixture;

// Calls the main script's operations directly and uses the input queue only where the gesture
// itself matters. Transitions take time and refuse requests while they run, so the helpers below
// do the waiting that each test would otherwise have to repeat.
class ShellFlow : public AppFixture {
  protected:
    // Plays a one-finger drag with a frame for the press, for each step and for the release, so
    // the app sees the finger move and not jump. From x = 300 to 156 in 10 steps each move is 14.4
    // px. At the last step t is exactly 1, so the finger is already at `to` when it lifts. `steps`
    // must be at least 1 for any movement to be seen.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        InputQueue& q = scene.input_queue();
        q.pointer_down(0, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            q.pointer_move(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            frames(1);
        }
        q.pointer_up(0, to);
        frames(1);
    }
    /// Finishes any screen transition in progress.
    void settle() { seconds(1.0f); }
    // Settles first because a request made during a transition is ignored, and again afterwards so
    // that the caller finds the screen in place and may ask for the next one at once.
    void go_to(int screen) {
        settle();
        ms->arrowbtn(screen);
        settle();
    }
};

TEST_F(ShellFlow, StartUpState) {
    EXPECT_EQ(ms->currentswipescreen, 0);
    EXPECT_TRUE(ms->mainmenuoutbool);
    // Whether swiping is allowed is worked out as frames run, so one must pass before the check.
    frames(1);
    EXPECT_FALSE(ms->swipingallowed) << "the main menu is out";
    EXPECT_TRUE(ms->disclaimer_popup->active_self());
    EXPECT_TRUE(ms->Cameraiso->active_self());
    EXPECT_FALSE(ms->Cameraort->active_self());
    EXPECT_FLOAT_EQ(ms->exaggeratednumber, 1);
    EXPECT_EQ(ms->recentinputunitbreedte, 2);
    EXPECT_EQ(ms->recentinputunitlengte, 0);
    EXPECT_EQ(ui::text_of(*ms->rotationytext), "-");
    EXPECT_FALSE(help_shown()) << "a 9:16 screen raises no message";
    EXPECT_TRUE(scene.log().contains("Screen width: 540, height: 960"));
    // The logo shows for 3.5 s.
    EXPECT_TRUE(ms->fade_logo);
    seconds(3.6f);
    EXPECT_FALSE(ms->fade_logo);
    EXPECT_FALSE(ms->whole_logo_quorvell->active_self());
}

TEST_F(ShellFlow, DisclaimerConfirmedStaysConfirmedAfterARestart) {
    ms->readdisclaimerbtn();
    EXPECT_FALSE(ms->disclaimer_popup->active_self());
    EXPECT_EQ(scene.prefs().get_int("Readdisclaimersave1"), 1);
    // A new app on the same preference file.
    Scene again;
    // The new store shares nothing with the first but the file, while the first app is still
    // alive. The confirmation must therefore have been written when the button was pressed, not
    // when the app closed.
    again.set_prefs(std::make_shared<PrefStore>(prefs_file));
    build_app_scene(again);
    again.begin();
    EXPECT_FALSE(
        again.find_any("Script(empty)")->get<MainScript>()->disclaimer_popup->active_self());
}

TEST_F(ShellFlow, SwipesFollowTheThresholds) {
    // 960 px high: the threshold is 144 px; exactly 144 is a tap, 145 a swipe.
    ms->mainmenubtn();
    settle();
    // Emptied so that the checks below cannot be met by lines logged during start-up.
    scene.log().clear();
    drag({300, 500}, {156, 500});
    EXPECT_TRUE(scene.log().contains("Tap"));
    settle();
    drag({300, 500}, {155, 500});
    EXPECT_TRUE(scene.log().contains("Left Swipe"));
    settle();
    EXPECT_EQ(ms->currentswipescreen, 1);
    drag({100, 300}, {300, 500}); // |dx| = |dy|: vertical
    EXPECT_TRUE(scene.log().contains("Up Swipe"));
    EXPECT_EQ(ms->currentswipescreen, 1);
    drag({100, 500}, {400, 500});
    EXPECT_TRUE(scene.log().contains("Right Swipe"));
    settle();
    EXPECT_EQ(ms->currentswipescreen, 0);
    ms->mainmenubtn(); // out: the menu is not paged through
    drag({400, 500}, {50, 500});
    settle();
    EXPECT_EQ(ms->currentswipescreen, 0);
}

TEST_F(ShellFlow, DragDistanceTruncatesAndRatiosAreChecked) {
    struct Case {
        Vec2 screen;
        bool weird;
    };
    // The first two sizes are 9:16 or close to it, 0.5625 and about 0.562, so a small rounding
    // difference is tolerated. The others give about 0.46, 0.625 and 1.78: too narrow, too wide,
    // and lying on its side.
    const Case cases[] = {{{450, 800}, false},
                          {{480, 854}, false},
                          {{540, 1170}, true},
                          {{600, 960}, true},
                          {{960, 540}, true}};
    for (const Case& c : cases) {
        Scene s;
        // The size has to be set before begin(), since the message is expected as soon as that
        // returns, with no frame stepped in between.
        s.set_screen_size(c.screen);
        s.set_prefs(std::make_shared<PrefStore>(prefs_file));
        build_app_scene(s);
        s.begin();
        MainScript* m = s.find_any("Script(empty)")->get<MainScript>();
        EXPECT_EQ(m->help()->canvashelpempty->active_self(), c.weird)
            << c.screen.x << "x" << c.screen.y;
        if (c.weird) {
            EXPECT_EQ(ui::text_of(*m->help()->helptextheader), "Wrong aspect ratio");
        }
    }
}

TEST_F(ShellFlow, LeaveChecksHoldTheUserOnTheScreen) {
    go_to(4);
    // Written straight into the field, so the check made on leaving is tested alone. The limit
    // itself is allowed: 20.0001 holds the user back and 20 below does not.
    ms->length = 20.0001f;
    ms->nextswipescreen();
    EXPECT_EQ(ms->currentswipescreen, 4);
    EXPECT_EQ(help_header(), "Length above 20 m");
    ms->length = 20;
    ms->nextswipescreen();
    EXPECT_EQ(ms->currentswipescreen, 5);
    settle();

    ms->BSstandaard(); // its value field is still empty
    // Next, previous and a direct jump must all be held back by the same check. The unary plus
    // turns each lambda into a plain function pointer; without it the three would have different
    // types and could not stand in one list.
    for (auto leave :
         {+[](MainScript& m) { m.nextswipescreen(); },
          +[](MainScript& m) { m.previousswipescreen(); }, +[](MainScript& m) { m.arrowbtn(2); }}) {
        leave(*ms);
        settle();
        EXPECT_EQ(ms->currentswipescreen, 5);
        EXPECT_EQ(help_header(), "No valid input given");
    }
    // Removing the force with the empty value takes away the reason for the block, and the next
    // request goes through to 6.
    ms->DestroyThisGameObject(ms->clonemenu.get());
    seconds(0.2f);
    ms->nextswipescreen();
    EXPECT_EQ(ms->currentswipescreen, 6);
}

TEST_F(ShellFlow, RequestsDuringATransitionChangeNothing) {
    settle();
    ms->nextswipescreen();
    EXPECT_TRUE(ms->screen_slide.running);
    // Both requests are dropped, not kept for later: the screen number stays 1, and it is still
    // the current one after the slide has ended.
    ms->nextswipescreen();
    ms->arrowbtn(5);
    EXPECT_EQ(ms->currentswipescreen, 1);
    settle();
    ms->arrowbtn(1); // the current screen: nothing
    EXPECT_FALSE(ms->screen_slide.running);
    go_to(6);
    ms->nextswipescreen();
    EXPECT_EQ(ms->currentswipescreen, 6);
}

TEST_F(ShellFlow, MainMenuReversesWithItsElapsedTime) {
    settle();
    ms->mainmenubtn(); // in
    EXPECT_FALSE(ms->mainmenuoutbool);
    // Stops partway through the slide, so the second press has a movement to turn round.
    frames(6);
    float elapsed = ms->main_menu_slide.elapsed;
    EXPECT_GT(elapsed, 0);
    ms->mainmenubtn(); // out again, mid-slide
    EXPECT_TRUE(ms->mainmenuoutbool);
    // The elapsed time carries over and does not restart from 0. No frame passes between the two
    // reads, so they must be equal.
    EXPECT_FLOAT_EQ(ms->main_menu_slide.elapsed, elapsed);
    EXPECT_FALSE(ms->swipingallowed);
    seconds(1);
    EXPECT_FALSE(ms->main_menu_slide.running);
    EXPECT_EQ(ms->mmparent->position(), ms->mmpos2T->position());
}

TEST_F(ShellFlow, CamerasFrameTheDefaultBeam) {
    seconds(3.5f);
    Vec3 iso = ms->Cameraiso->position();
    EXPECT_NEAR(iso.x, 0.97f, 1e-4f);
    EXPECT_NEAR(iso.y, 0.025f + 0.82f / 7, 1e-4f);
    EXPECT_NEAR(iso.z, -0.97f, 1e-4f);
    Vec3 ort = ms->Cameraort->position();
    EXPECT_NEAR(ort.x, 998, 1e-3f);
    // The expected values come from the same function the app can use, so this checks that the
    // camera takes them over, not the formula. 1080 by 1920 has the same 9:16 shape as the
    // fixture's 540 by 960 screen.
    const FrontViewFrame front = frame_front_view(0.05f, 0.05f, ms->front_view_band, {1080, 1920});
    EXPECT_NEAR(ort.y, front.y, 1e-5f);
    EXPECT_NEAR(ms->Cameraort->camera->orthographic_size, front.size, 1e-5f);
    // The zoom runs in a straight line from -1.08 to 0.48, a span of 1.56, so the middle of the
    // slider gives -1.08 + 0.78 = -0.3.
    for (auto [slider, zoom] : {std::pair{0.0f, -1.08f}, {0.5f, -0.3f}, {1.0f, 0.48f}}) {
        ms->sliderzoom(slider);
        frames(2);
        EXPECT_NEAR(ms->zoomfloat, zoom, 1e-5f);
        EXPECT_NEAR(ms->Camerauser->local_position.z, zoom, 1e-5f);
    }
}

TEST_F(ShellFlow, FreeCameraIsBlockedBrieflyAfterATransitionAndQuitsCleanly) {
    ms->mainmenubtn();
    settle();
    ms->nextswipescreen();
    // Pressed right after the change of screen has begun, and therefore refused; after 1.6 s the
    // same call is accepted.
    ms->btnfreecamera();
    EXPECT_FALSE(ms->activefreecamera);
    seconds(1.6f);
    ms->btnfreecamera();
    EXPECT_TRUE(ms->activefreecamera);
    EXPECT_TRUE(ms->Camerauser->active_self());
    frames(1);
    EXPECT_FALSE(ms->swipingallowed);
    ms->btnquitfreecamera();
    EXPECT_FALSE(ms->activefreecamera);
    EXPECT_TRUE(ms->Cameraiso->active_self());
    // Swiping does not come back in the instant the camera is quit, so the check allows it 0.6 s.
    seconds(0.6f);
    EXPECT_TRUE(ms->swipingallowed);
    ms->btnfreecamera(); // turns it on again rather than "off"
    EXPECT_TRUE(ms->activefreecamera);
}

TEST_F(ShellFlow, TouchTurnsThePivotBySensitivity) {
    ms->sliderfreecamerasensitivity(1);
    seconds(0.6f);
    ms->btnfreecamera();
    ASSERT_TRUE(ms->activefreecamera);
    Vec3 before = ms->center->euler_angles();
    // 100 px to the right at full sensitivity must turn the view by 8 degrees, which is 0.08
    // degrees for each pixel.
    drag({200, 400}, {300, 400}, 4);
    Vec3 after = ms->center->euler_angles();
    float turned = after.y - before.y;
    // Angles start over after 360: going from 355 to 3 gives -352, and adding 360 restores the 8
    // degrees really turned.
    if (turned < -180) turned += 360;
    EXPECT_NEAR(turned, 8, 0.05f);
}

// Where the app cannot end (the browser), escape takes back the top-most open thing, one at a
// time, and with nothing open leaves everything as it is.
TEST_F(ShellFlow, EscapeWhereTheAppCannotEndClosesTheTopMostThing) {
    scene.set_can_end_app(false);
    seconds(3.6f);
    ms->readdisclaimerbtn();
    // One frame lets the app take the key and 1.6 s lets whatever it closed finish sliding, so the
    // next press meets a settled state.
    const auto escape = [&] {
        scene.input_queue().escape();
        frames(1);
        seconds(1.6f);
    };
    const auto sheet_open = [&] { return ms->canvasbelasting->active_in_hierarchy(); };
    // At start-up the main menu is out; the help panel, then settings, then the add-force sheet
    // go over it in turn.
    ms->btnsettings();
    ms->newforce();
    ms->raise("materialhelp");
    seconds(1);
    struct Step {
        const char* closes;
        bool help, sheet, settings, menu;
    };
    // Each row is the state expected after one more press. From row to row exactly one thing goes
    // from open to closed, so a press that closed two at once, or the wrong one, fails on its row.
    const Step steps[] = {
        {"the help panel", false, true, true, true},
        {"the add-force sheet", false, false, true, true},
        {"the settings", false, false, false, true},
        {"the main menu", false, false, false, false},
    };
    for (const Step& step : steps) {
        escape();
        EXPECT_EQ(help_shown(), step.help) << step.closes;
        EXPECT_EQ(sheet_open(), step.sheet) << step.closes;
        EXPECT_EQ(ms->slidesettingsmenuisout, step.settings) << step.closes;
        EXPECT_EQ(ms->mainmenuoutbool, step.menu) << step.closes;
    }
    // The camera is tested on its own, after the menus are all closed, so the press has nothing
    // else to take back.
    ms->btnfreecamera();
    escape();
    EXPECT_FALSE(ms->activefreecamera) << "the free camera";
    EXPECT_TRUE(ms->Cameraiso->active_self());

    // Nothing open: the typed length stays and nothing opens or ends.
    ms->arrowbtn(4);
    seconds(1);
    ms->inputlength("2");
    escape();
    EXPECT_FLOAT_EQ(ms->ilength, 2);
    EXPECT_EQ(ms->currentswipescreen, 4);
    EXPECT_FALSE(ms->mainmenuoutbool || ms->slidesettingsmenuisout || ms->activefreecamera);
    EXPECT_FALSE(scene.quit_requested());
}

TEST_F(ShellFlow, EscapeEndsTheAppWherePossibleWhateverIsOpen) {
    // The open message shows the difference to the test above: where the app can end, escape does
    // not close the panel first but asks to quit at once.
    ms->raise("materialhelp");
    scene.input_queue().escape();
    frames(1);
    EXPECT_TRUE(scene.quit_requested());
}

// The page reads its own bundled links file; it rates at the store page's web address, and
// without one offers no rating, the rows under it moving up.
TEST_F(ShellFlow, ThePageRatesOnlyAtAWebAddressFromItsOwnFile) {
    struct Case {
        std::string extra_line;
        bool rate_row;
        std::string opened;
    };
    const Case cases[] = {
        {"", false, ""},
        {"store_page_url = https://store.example/trelvane\n", true,
         "https://store.example/trelvane"},
    };
    for (const Case& c : cases) {
        TempDir data;
        const std::filesystem::path file = data / "links.conf";
        std::ofstream(file) << "feedback_address = page@ours.example\n" << c.extra_line;
        std::filesystem::permissions(file, std::filesystem::perms(0666));
        ::setenv("TRELVANE_DATA_DIR", data.path().c_str(), 1);
        Scene page;
        build_app_scene(page);
        // Records the addresses in place of opening them, so the test can read what would have
        // been sent out.
        const auto opened = std::make_shared<RecordingUrlOpener>();
        page.set_url_opener(opened);
        // Has to run while the data directory variable is still set, as that is what leads it to
        // the file written above; the variable is removed right after so that later tests do not
        // see it.
        apply_link_settings(page, LinkFile::page_bundle);
        ::unsetenv("TRELVANE_DATA_DIR");
        MainScript& script = *page.find_any("Script(empty)")->get<MainScript>();
        EXPECT_EQ(script.feedback_address, "page@ours.example") << c.extra_line;
        Object& rate = *page.find_any("Button_rate");
        EXPECT_EQ(rate.active_self(), c.rate_row) << c.extra_line;
        // The rows keep their pitch: no gap where the rating was.
        const auto y = [&](const char* row) { return page.find_any(row)->local_position.y; };
        // The rating sits between privacy and feedback, and the two rows above that place give the
        // normal distance. With the rating shown, feedback lies two such distances below privacy,
        // without it only one.
        const float pitch = y("Button_privacy") - y("Button_disclaimer");
        EXPECT_FLOAT_EQ(y("Button_feedback") - y("Button_privacy"), pitch * (c.rate_row ? 2 : 1))
            << c.extra_line;
        if (!c.rate_row) continue;
        script.openplaystore();
        EXPECT_EQ(opened->opened, std::vector<std::string>{c.opened});
    }
}

TEST_F(ShellFlow, LinksGoToTheOpenerAsOneEscapedUrl) {
    ms->SendEmail();
    ms->openplaystore();
    ms->openprivacypolicy();
    // The three entries are read by index below, so the count must be certain first. They stand in
    // the order of the calls.
    ASSERT_EQ(urls->opened.size(), 3u);
    EXPECT_EQ(
        urls->opened[0],
        "mailto:" + ms->feedback_address +
            "?subject=Feedback%20about%20Trelvane&body=Hi%2c%0d%0a%20Version%3a%201.6%20%0d%0a%20"
            "Model%20of%20phone%3a");
    EXPECT_EQ(urls->opened[1], "market://details?id=" + ms->store_package);
    EXPECT_EQ(urls->opened[2], ms->privacy_policy_url);
}

} // namespace
} // namespace tv
