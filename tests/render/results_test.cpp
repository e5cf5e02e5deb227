// Inspecting a run: which slice the results slider picks, its highlight, the five labels in the
// true and the exaggerated view, the display modes and the yield label.
#include "model/main_script.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace tv {
namespace {

const Color slice_colour{0.1f, 0.2f, 0.9f, 1};
const Color white{1, 1, 1, 1};

struct ResultsTest : ::testing::Test {
    Scene scene;
    Object& script = scene.create("Script(empty)");
    MainScript& ms = script.add<MainScript>();
    Object& slices = scene.create("parentsim");
    Object& labels = scene.create("labels");
    Object& placeholder = scene.create("emptyselectedslice");

    Object& label(const char* name) {
        Object& o = scene.create(name, &labels);
        o.widget = Widget{};
        o.widget->kind = WidgetKind::Label;
        o.widget->text = "-";
        return o;
    }

    Object& piece_of(Object& parent) {
        Object& p = scene.create("piece", &parent);
        p.renderer = Renderer{builtin_cube(), std::make_shared<RenderMaterial>(), slice_colour};
        return p;
    }

    // Slices as the run leaves them: along the beam, each piece with its own colour, and the
    // run's record of them.
    void make_slices(int n) {
        ms.run_record.clear();
        ms.run_record.length = ms.length;
        for (int i = 1; i <= n; ++i) {
            Object& s = scene.create("slice(Clone)", &slices);
            s.local_position = {ms.length / static_cast<float>(n) * static_cast<float>(i), 0, 0};
            piece_of(s);
            ms.run_record.slices.push_back({.x = s.local_position.x});
        }
    }

    Object& slice(std::size_t i) { return *slices.child(i); }
    std::string text(const Handle& h) { return h->widget->text; }

    void SetUp() override {
        ms.length = 0.4f;
        ms.hoogte = 0.05f;
        ms.totnumberslices = 100;
        ms.exaggeratednumber = 1;
        ms.parentsim = &slices;
        ms.emptyselectedslice = &placeholder;
        ms.selectedslice = &placeholder;
        piece_of(placeholder);
        ms.locationtext = &label("locationtext");
        ms.deflectionytext = &label("deflectionytext");
        ms.rotationytext = &label("rotationytext");
        ms.deflectionztext = &label("deflectionztext");
        ms.rotationztext = &label("rotationztext");
        ms.sigmayield = &label("sigmayield");
        Object& toggle = scene.create("Toggle_exaggerated");
        toggle.widget = Widget{};
        toggle.widget->kind = WidgetKind::Toggle;
        ms.exa_toggle = &toggle;
        make_slices(100);
    }
};

// [SECTION] Results slider

TEST_F(ResultsTest, SliderPicksTheSliceByRoundingHalvesToEven) {
    struct Case {
        float v, product;
        int index;
    };
    // n = N v rounded half to even; the slice is n - 1, but 1 instead of 0 at the clamp.
    for (Case c : {Case{1, 100, 99}, Case{0, 0, 1}, Case{0.005f, 0.5f, 1}, Case{0.025f, 2.5f, 1},
                   Case{0.035f, 3.5f, 3}, Case{0.015f, 1.5f, 1}, Case{0.5f, 50, 49}}) {
        ASSERT_EQ(ms.totnumberslices * c.v, c.product) << "the case must hit its product exactly";
        ms.sliderresults(c.v);
        EXPECT_EQ(ms.chosenintslider, c.index) << "v " << c.v;
        EXPECT_EQ(ms.selectedslice, &slice(static_cast<std::size_t>(c.index))) << "v " << c.v;
    }
}

// The place shown is the place of the slice whose values are shown: at the clamp end that is
// the second slice, near the free end the last one, never the slider's own fraction of L.
TEST_F(ResultsTest, ThePlaceShownIsThatOfTheSliceShown) {
    ms.length = 2;
    ms.totnumberslices = 10;
    scene.destroy_children(slices);
    make_slices(10);
    for (std::size_t i = 0; i < 10; ++i)
        ms.run_record.slices[i].deflection_y = -0.001f * static_cast<float>(i + 1);
    struct Case {
        float v;
        const char* place;
        const char* deflection;
    };
    for (Case c : {Case{0, "400.0 mm", "-2.0 mm"}, Case{0.995f, "2000.0 mm", "-10.0 mm"},
                   Case{0.06f, "200.0 mm", "-1.0 mm"}, Case{0.5f, "1000.0 mm", "-5.0 mm"}}) {
        ms.sliderresults(c.v);
        EXPECT_EQ(text(ms.locationtext), c.place) << "v " << c.v;
        EXPECT_EQ(text(ms.deflectionytext), c.deflection) << "v " << c.v;
        EXPECT_FLOAT_EQ(ms.lengthselection * 1000, std::stof(c.place)) << "v " << c.v;
    }
}

TEST_F(ResultsTest, WithoutARunOnlyTheLocationTextChanges) {
    ms.sliderresults(1);
    const std::string deflection = text(ms.deflectionytext);

    // The record is gone (the problem changed): the labels keep what they show.
    ms.run_record.clear();
    for (float v : {0.0f, 1.0f}) {
        ms.sliderresults(v);
        EXPECT_EQ(text(ms.locationtext), v == 0 ? "0.0 mm" : "400.0 mm");
        EXPECT_EQ(text(ms.deflectionytext), deflection);
    }

    ms.parentsim = nullptr;
    ms.sliderresults(0.5f);
    EXPECT_EQ(text(ms.locationtext), "200.0 mm");
    EXPECT_FLOAT_EQ(ms.lengthselection, 0.2f);
}

TEST_F(ResultsTest, SliderMapsOntoTheRunsOwnSlices) {
    // A later render-quality change must not remap the slider: 0.99 of a 100-slice run is its
    // slice 99 at 396 mm, whatever N says now.
    for (std::size_t i = 0; i < 100; ++i)
        ms.run_record.slices[i].deflection_y = -0.001f * static_cast<float>(i + 1);
    ms.totnumberslices = 50;
    ms.sliderresults(0.99f);
    EXPECT_EQ(ms.chosenintslider, 98);
    EXPECT_EQ(ms.selectedslice, &slice(98));
    EXPECT_EQ(text(ms.locationtext), "396.0 mm");
    EXPECT_EQ(text(ms.deflectionytext), "-99.0 mm");
}

TEST_F(ResultsTest, ARunOutOfRangeShowsNoNumber) {
    ms.run_record.slices.back().deflection_y = -1;
    ms.run_record.out_of_range = true;
    for (float v : {0.05f, 1.0f}) {
        ms.sliderresults(v);
        for (const Handle* label : {&ms.locationtext, &ms.deflectionytext, &ms.rotationytext,
                                    &ms.deflectionztext, &ms.rotationztext})
            EXPECT_EQ(text(*label), "-");
    }
}

TEST_F(ResultsTest, HighlightTurnsWhiteAndGivesTheColourBack) {
    ms.sliderresults(1);
    Object& last = slice(99);
    EXPECT_EQ(last.local_scale, (Vec3{4.5f, 1.2f, 1.2f}));
    EXPECT_EQ(last.child(0)->renderer->color(), white);
    ASSERT_EQ(ms.rendselectedslices.size(), 1u);
    EXPECT_EQ(ms.oldcolorslider, to_color32(slice_colour));

    ms.sliderresults(0);
    EXPECT_EQ(last.local_scale, (Vec3{1, 1, 1}));
    // The colour comes back through its 8-bit copy.
    EXPECT_EQ(last.child(0)->renderer->color(), to_color(to_color32(slice_colour)));
    EXPECT_EQ(slice(1).child(0)->renderer->color(), white);

    // A new render replaces the slices: the gone selection is left alone, the new one lit.
    scene.destroy_children(slices);
    make_slices(100);
    ms.sliderresults(1);
    EXPECT_EQ(ms.selectedslice, &slice(99));
    EXPECT_EQ(slice(99).child(0)->renderer->color(), white);
    EXPECT_EQ(slice(1).child(0)->renderer->color(), slice_colour);
}

TEST_F(ResultsTest, LabelsReadTheRecordNotTheDrawing) {
    struct Case {
        float factor;
        SliceResult truth;
        const char *ydefl, *yrot, *zdefl, *zrot;
    };
    // The drawing carries the display factor and folds turns past 180 degrees; the labels read
    // true values from the record whatever the drawn slice shows.
    const Case cases[] = {
        {1,
         {.x = 0.4f,
          .deflection_y = -0.0025f,
          .rotation_y = -0.0523599f,
          .deflection_z = 0.0012f,
          .rotation_z = -0.0436332f},
         "-2.5 mm",
         "3.00 degrees",
         "1.2 mm",
         "2.50 degrees"},
        {75,
         {.x = 0.4f,
          .deflection_y = -0.001f,
          .rotation_y = 0.00872665f,
          .rotation_z = -0.00698132f},
         "-1.0 mm",
         "0.50 degrees",
         "0.0 mm",
         "0.40 degrees"},
        {1,
         {.x = 0.4f, .deflection_y = -0.5f, .rotation_y = -4},
         "-500.0 mm",
         "229.18 degrees",
         "0.0 mm",
         "0.00 degrees"},
        {300,
         {.x = 0.4f, .deflection_y = -0.002f, .rotation_y = -0.0166f},
         "-2.0 mm",
         "0.95 degrees",
         "0.0 mm",
         "0.00 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "factor " << c.factor << ", rotation " << c.truth.rotation_y);
        ms.exaggeratednumber = c.factor;
        const SliceResult& t = c.truth;
        ms.run_record.slices.back() = t;
        const Vec3 drawn_position{t.x, t.deflection_y * c.factor, t.deflection_z * c.factor};
        slice(99).local_position = drawn_position;
        slice(99).set_local_euler_angles(
            {0, -c.factor * t.rotation_z * 57.29578f, c.factor * t.rotation_y * 57.29578f});
        ms.sliderresults(1);
        EXPECT_EQ(text(ms.locationtext), "400.0 mm");
        EXPECT_EQ(text(ms.deflectionytext), c.ydefl);
        EXPECT_EQ(text(ms.rotationytext), c.yrot);
        EXPECT_EQ(text(ms.deflectionztext), c.zdefl);
        EXPECT_EQ(text(ms.rotationztext), c.zrot);
        // The drawing itself stays as the run made it.
        EXPECT_EQ(slice(99).local_position, drawn_position);
    }
}

TEST_F(ResultsTest, SliderLocksSwipingForASecondAndAHalf) {
    scene.frame(0.5f);
    ms.sliderresults(0.5f);
    EXPECT_NEAR(ms.swipe_lock_until, scene.time() + 1.5, 1e-6);
    // A shorter lock taken later never cuts it short.
    ms.lock_swiping(0.5f);
    EXPECT_NEAR(ms.swipe_lock_until, scene.time() + 1.5, 1e-6);
}

// [SECTION] Display modes and yield label

TEST_F(ResultsTest, DisplayModesSetTheViewAndAskForACalculation) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        void (*op)(MainScript&);
        float totmaxdefl;
        bool yield;
        float factor;
    };
    auto realistic = [](MainScript& m) { m.dsrelativetodisplacement(); };
    auto exaggerated = [](MainScript& m) { m.dsexaggerated(); };
    auto yield = [](MainScript& m) { m.dsyield(); };
    auto toggle_on = [](MainScript& m) { m.toggleexagerratedview(true); };
    auto toggle_off = [](MainScript& m) { m.toggleexagerratedview(false); };
    // 1 mm down on a 50 mm section is drawn 75 times larger; without a usable maximum the
    // exaggerated view stays at true scale.
    for (Case c :
         {Case{"realistic", realistic, -0.001f, false, 1},
          Case{"exaggerated", exaggerated, -0.001f, false, 75},
          Case{"yield", yield, -0.001f, true, 1}, Case{"toggle on", toggle_on, -0.001f, false, 75},
          Case{"toggle off", toggle_off, -0.001f, false, 1},
          Case{"zero maximum", exaggerated, 0, false, 1},
          Case{"zero maximum, toggle", toggle_on, 0, false, 1},
          Case{"no number", exaggerated, nan, false, 1},
          Case{"overflowing factor", exaggerated, 1e-40f, false, 1}}) {
        SCOPED_TRACE(c.name);
        ms.dsyieldtype = !c.yield;
        ms.exaggeratednumber = 3;
        ms.loadingbool = false;
        ms.totmaxdefl = c.totmaxdefl;
        c.op(ms);
        EXPECT_EQ(ms.dsyieldtype, c.yield);
        EXPECT_FLOAT_EQ(ms.exaggeratednumber, c.factor);
        EXPECT_EQ(ms.exa_toggle->widget->on,
                  ms.display_mode == MainScript::DisplayMode::Exaggerated)
            << "the toggle says what the drawing does";
        EXPECT_TRUE(ms.loadingbool) << "a new calculation was requested";
    }
}

TEST_F(ResultsTest, ToggleDropsTheSelectionToThePlaceholder) {
    ms.sliderresults(1);
    ms.totmaxdefl = -0.001f;
    ms.toggleexagerratedview(true);
    EXPECT_EQ(ms.selectedslice, &placeholder);
    ASSERT_EQ(ms.rendselectedslices.size(), 1u);
    EXPECT_EQ(ms.rendselectedslices[0], placeholder.child(0));
}

// The exaggerated view says its scale, the one its slices were drawn at; the true view does not.
TEST_F(ResultsTest, TheExaggeratedViewShowsItsScale) {
    ms.totmaxdefl = -0.001f;
    ms.set_display_mode(MainScript::DisplayMode::Exaggerated);
    EXPECT_EQ(text(ms.exa_toggle), "Drawn \u00d7 75.0");
    ms.exaggeratednumber = 14651; // the run's own factor
    ms.sliderresults(1);
    EXPECT_EQ(text(ms.exa_toggle), "Drawn \u00d7 14700");
    ms.set_display_mode(MainScript::DisplayMode::Realistic);
    EXPECT_EQ(text(ms.exa_toggle), "Exaggerated view");
}

TEST_F(ResultsTest, YieldLabelInMegapascals) {
    struct Case {
        float pascals;
        const char* text;
    };
    for (Case c : {Case{9.5e7f, "95 MPa"}, Case{2.35e8f, "235 MPa"}, Case{1.2345e6f, "1.2345 MPa"},
                   Case{0, "0 MPa"}}) {
        ms.yieldstress = c.pascals;
        ms.sigmayieldtext();
        EXPECT_EQ(text(ms.sigmayield), c.text);
    }
}

} // namespace
} // namespace tv
