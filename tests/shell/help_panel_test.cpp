// The help panel: its start state, the slide and its timing rules, the texts each operation
// shows, and the controller's way to it.
#include "shell/help_panel.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "shell/help_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tv {
namespace {

constexpr float step = 0.02f; // one frame of this length runs exactly one fixed step
// SetUp gives this to the panel and slide_in_at() divides by it, so it must stay above zero.
constexpr float duration = 0.35f;
// Seventeen steps reach only 0.34 s, so the eighteenth ends the slide. The tests run one step
// fewer to catch the panel still moving; a change to the step or the duration needs this count
// worked out again.
constexpr int steps_per_slide = 18; // 0.36 s is the first multiple of 0.02 s at or above 0.35 s

// The slide path is 840 units long and one step covers 840 * 0.02 / 0.35 = 48 of them, so the
// small tolerance absorbs rounding but never a step too many or too few.
void expect_near(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The widget has to be put in place before its kind can be set through it.
Object& make_label(Scene& s, Object& parent, const char* name) {
    Object& o = s.create(name, &parent);
    o.widget = Widget{};
    o.widget->kind = WidgetKind::Label;
    return o;
}

// A help canvas as the app has it, with the panel shown at start so that start() has work to do.
struct HelpPanelTest : ::testing::Test {
    Scene scene;
    Object* canvas = nullptr;
    Object* panel = nullptr;
    Object* hidden = nullptr;
    Object* shown = nullptr;
    // Points to a component of the "Help(empty)" object, so it must not be used after a test
    // destroys that object.
    Helptextbuttons* help = nullptr;

    // Wires every reference the panel component needs before the scene begins. The canvas starts
    // inactive and the panel active at the shown place, the reverse of what start() must leave, so
    // a start() that did nothing would be noticed.
    void SetUp() override {
        Object& owner = scene.create("Help(empty)");
        help = &owner.add<Helptextbuttons>();
        canvas = &scene.create("Canvas_help");
        canvas->canvas = Canvas{};
        canvas->set_active(false);
        panel = &scene.create("Help_panel", canvas);
        panel->widget = Widget{};
        panel->local_position = {540, 1480, 0};
        hidden = &scene.create("hidden", canvas);
        hidden->local_position = {540, 2320, 0};
        shown = &scene.create("shown", canvas);
        shown->local_position = {540, 1480, 0};
        help->canvashelp = canvas;
        help->canvashelpempty = panel;
        help->shpos1T = hidden;
        help->shpos2T = shown;
        help->helptextheader = &make_label(scene, *panel, "header");
        help->helptext = &make_label(scene, *panel, "message");
        help->shslidelerptime = duration;
        // Has to come last: the objects, labels and duration must all be set when start() runs.
        scene.begin();
    }

    // Runs one frame per step, so n counts fixed steps exactly and n * step is the slide time
    // spent.
    void fixed_steps(int n) {
        for (int i = 0; i < n; ++i) scene.frame(step);
    }
    // A failed assertion leaves only this helper; the test that called it carries on.
    void call(const std::string& operation) { ASSERT_TRUE(scene.bindings().call(operation, {})); }
    // Finds the section by name and runs its function at once, so each call is a new reading of
    // the panel. Without a "help" section the result is an empty Json.
    Json dump_help() const {
        for (auto& [name, make] : scene.dump_sections())
            if (name == "help") return make();
        return {};
    }
    std::string header() const { return ui::text_of(*help->helptextheader); }
    std::string message() const { return ui::text_of(*help->helptext); }
    // The point of the hidden-to-shown path after `t` seconds of a slide.
    Vec3 slide_in_at(float t) const {
        // After five steps t is 0.1 s, so the panel has covered 840 * 0.1 / 0.35 = 240 units and y
        // has gone from 2320 to 2080.
        return lerp(hidden->position(), shown->position(), t / duration);
    }
};

TEST_F(HelpPanelTest, StartParksThePanelHiddenAndShowsTheCanvas) {
    EXPECT_FALSE(panel->active_self());
    expect_near(panel->position(), hidden->position());
    EXPECT_TRUE(canvas->active_self());
    EXPECT_FALSE(help->slidehelpmenubool);
}

TEST_F(HelpPanelTest, MessageSlidesInOverTheDurationAndStaysShown) {
    call("diktetoobig");
    EXPECT_TRUE(panel->active_self());
    fixed_steps(5);
    expect_near(panel->position(), slide_in_at(5 * step));
    // Five steps and these twelve make seventeen, the last at which the slide is still running.
    fixed_steps(steps_per_slide - 6);
    EXPECT_TRUE(help->slidehelpmenubool);
    fixed_steps(1);
    EXPECT_FALSE(help->slidehelpmenubool);
    // The elapsed time must return to zero, or the next slide would begin partway along its path.
    EXPECT_EQ(help->shcurrentlerptime, 0);
    expect_near(panel->position(), shown->position());
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(header(), "Thickness too large");
}

// Both calls come before any fixed step. The later text replaces the earlier, and the slide still
// ends after the usual eighteen steps, not twice as many.
TEST_F(HelpPanelTest, TwoMessagesInOneFrameShowTheSecondWithOneSlide) {
    call("lengthtoolong");
    call("nothinginputted");
    fixed_steps(steps_per_slide);
    EXPECT_FALSE(help->slidehelpmenubool);
    expect_near(panel->position(), shown->position());
    EXPECT_EQ(header(), "No valid input given");
    EXPECT_EQ(message(), find_help_text("nothinginputted")->message);
}

TEST_F(HelpPanelTest, ARequestDuringASlideKeepsTheElapsedTime) {
    call("materialhelp");
    fixed_steps(8);
    call("shapehelp");
    EXPECT_TRUE(help->slidehelpmenubool);
    // The slide ends when the first one would have: the timer was not reset.
    fixed_steps(steps_per_slide - 8);
    EXPECT_FALSE(help->slidehelpmenubool);
    EXPECT_EQ(header(), "Shape selection");
}

TEST_F(HelpPanelTest, WarningDuringSlideOutReopensAndContinuesWithTheElapsedTime) {
    call("resultshelp");
    fixed_steps(steps_per_slide);
    call("helpquitbtn");
    fixed_steps(5);
    EXPECT_TRUE(panel->active_self()); // still sliding out
    call("angletoobig");
    EXPECT_TRUE(panel->active_self());
    // The five steps of sliding out count on, so this one makes 0.12 s. On the way in that is 288
    // units from the hidden place, at y = 2032.
    fixed_steps(1);
    // Six steps of slide time are spent: the panel jumps onto the slide-in path there.
    expect_near(panel->position(), slide_in_at(6 * step));
    // Five, one and these eleven steps make seventeen, so the slide must still be running.
    fixed_steps(steps_per_slide - 7);
    EXPECT_TRUE(help->slidehelpmenubool);
    fixed_steps(1);
    EXPECT_FALSE(help->slidehelpmenubool);
    expect_near(panel->position(), shown->position());
    EXPECT_TRUE(panel->active_self()); // the reopening cleared the pending hide
    EXPECT_EQ(header(), "Error");
}

// The panel has to stay active while it moves out; it is deactivated only by the step that ends
// the slide.
TEST_F(HelpPanelTest, QuitSlidesOutAndDeactivatesAtTheEnd) {
    call("lengthhelp");
    fixed_steps(steps_per_slide);
    call("helpquitbtn");
    fixed_steps(steps_per_slide - 1);
    EXPECT_TRUE(panel->active_self());
    fixed_steps(1);
    EXPECT_FALSE(panel->active_self());
    expect_near(panel->position(), hidden->position());
}

// Checked right after the call, after one step and after a full slide, so that quitting a hidden
// panel can't make it flash up at any of these points.
TEST_F(HelpPanelTest, QuitOnAHiddenPanelLeavesItInactiveAtTheHiddenPlace) {
    call("helpquitbtn");
    EXPECT_FALSE(panel->active_self());
    fixed_steps(1);
    EXPECT_FALSE(panel->active_self());
    fixed_steps(steps_per_slide);
    EXPECT_FALSE(panel->active_self());
    EXPECT_FALSE(help->slidehelpmenubool);
    expect_near(panel->position(), hidden->position());
}

// With no duration, dividing elapsed time by it would give infinity or NaN. The panel must land on
// the shown place instead, with a finite position.
TEST_F(HelpPanelTest, ZeroDurationEndsTheSlideOnTheFirstStep) {
    help->shslidelerptime = 0;
    call("weirdratio");
    fixed_steps(1);
    EXPECT_FALSE(help->slidehelpmenubool);
    expect_near(panel->position(), shown->position());
    EXPECT_TRUE(std::isfinite(panel->position().y));
}

TEST_F(HelpPanelTest, EveryOperationShowsItsTextVerbatim) {
    ASSERT_EQ(help_texts().size(), 25u);
    for (const HelpText& t : help_texts()) {
        // Both labels are overwritten before each call, so a text left over from the previous
        // operation can't pass for the new one. No step runs in between: the text must be there as
        // soon as the call returns.
        help->helptextheader->widget->text = "stale";
        help->helptext->widget->text = "stale";
        call(std::string(t.operation));
        EXPECT_EQ(header(), t.header) << t.operation;
        EXPECT_EQ(message(), t.message) << t.operation;
        EXPECT_TRUE(panel->active_self()) << t.operation;
    }
}

TEST_F(HelpPanelTest, UnknownOperationIsLoggedAndChangesNothing) {
    // Called directly, since call() requires the operation to be bound in the scene.
    help->show_text("nosuchhelp");
    EXPECT_FALSE(panel->active_self());
    EXPECT_FALSE(help->slidehelpmenubool);
    EXPECT_EQ(header(), "");
    EXPECT_TRUE(scene.log().contains("no help text named \"nosuchhelp\""));
}

TEST_F(HelpPanelTest, DumpSectionReportsThePanel) {
    // Read before the call, so the two results show the panel hidden and then shown with its slide
    // running.
    Json before = dump_help();
    call("cprobleem");
    Json after = dump_help();
    EXPECT_FALSE(before["shown"].get<bool>());
    EXPECT_FALSE(before["sliding"].get<bool>());
    EXPECT_TRUE(after["shown"].get<bool>());
    EXPECT_TRUE(after["sliding"].get<bool>());
    EXPECT_EQ(after["header"].get<std::string>(), "Warning: inaccurate situation");
    EXPECT_EQ(after["message"].get<std::string>(), find_help_text("cprobleem")->message);
}

TEST_F(HelpPanelTest, ControllerRaisesRetractsAndClosesThroughThePanelsSink) {
    MainScript ms;
    // From here raise(), retract() and close_help() on the controller reach the panel through this
    // sink, without the scene's bindings.
    ms.messages = help_panel_messages(scene.find("Help(empty)"));
    ms.raise("locforcetoobig");
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(header(), "Error");
    fixed_steps(steps_per_slide);
    // Only the message shown is taken back.
    ms.retract("nothinginputted");
    // A full slide's worth of steps, so a hide started by mistake would have finished and left the
    // panel inactive.
    fixed_steps(steps_per_slide);
    EXPECT_TRUE(panel->active_self());
    ms.retract("locforcetoobig");
    fixed_steps(steps_per_slide);
    EXPECT_FALSE(panel->active_self());

    ms.raise("diktetoobig");
    fixed_steps(steps_per_slide);
    ms.close_help();
    fixed_steps(steps_per_slide);
    EXPECT_FALSE(panel->active_self());
}

// The sink is taken while the panel exists and kept after its object is destroyed. Its three calls
// must then do nothing: no crash, and no new object under the old name.
TEST_F(HelpPanelTest, SinkOfAPanelGoneReachesNothing) {
    auto sink = help_panel_messages(scene.find("Help(empty)"));
    scene.destroy(*scene.find("Help(empty)"));
    scene.frame(1.0f / 60);
    sink->raise("diktetoobig", "");
    sink->retract("diktetoobig");
    sink->close();
    EXPECT_EQ(scene.find("Help(empty)"), nullptr);
}

} // namespace
} // namespace tv
