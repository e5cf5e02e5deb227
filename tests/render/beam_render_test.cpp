// Drawing the problem: the shaped sample and the undeformed beam, the dimension arrows, the
// force symbols, the material look and the render-quality setting, on a small hand-made scene.
#include "model/load_list.h"
#include "model/main_script.h"
#include "platform/scene.h"
#include "support/submenus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tv {
namespace {

using namespace tv::testing;

// Compares each axis on its own, so a failure names the component that is off, and the test goes
// on to its next check. The default tolerance is absolute: 1e-6 in the same units as the vector.
void expect_near(Vec3 got, Vec3 want, float tol = 1e-6f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Same turn, whatever Euler angles it reads back as (a quaternion and its negative agree).
void expect_turn(Quat got, Vec3 euler_degrees) {
    // For unit quaternions the dot product is the cosine of half the angle between the two turns,
    // so 1 or -1 both mean the same turn. The 1e-6 tolerance on that cosine still lets through a
    // difference of about 0.16 degrees.
    Quat want = Quat::from_euler(euler_degrees);
    float d = got.w * want.w + got.x * want.x + got.y * want.y + got.z * want.z;
    EXPECT_NEAR(std::abs(d), 1.0f, 1e-6f)
        << "want Euler " << euler_degrees.x << ", " << euler_degrees.y << ", " << euler_degrees.z;
}

// A small stage with one controller and the parents it works under, built afresh for each test.
// Members are initialised in the order they are declared: scene has to stay first, and script
// before ms, because the references below are bound to objects created from them.
struct BeamRenderTest : ::testing::Test {
    Scene scene;
    Object& script = scene.create("Script(empty)");
    MainScript& ms = script.add<MainScript>();
    Object& samples = scene.create("samples");
    Object& container = scene.create("container");
    Object& weights = scene.create("parentweights");
    Object& beams = scene.create("parentundeformedbeam");
    std::shared_ptr<RenderMaterial> metal = std::make_shared<RenderMaterial>();

    // Gives the object a cube mesh and the material shared by all boxes, but no colour of its own,
    // so a colour found on it later was put there by the code under test.
    Object& box(const std::string& name, Object& parent) {
        Object& o = scene.create(name, &parent);
        o.renderer = Renderer{builtin_cube(), metal, std::nullopt};
        return o;
    }

    // A symbol template as the scene parks it: hidden, a caption and a body.
    Object& symbol_template(const std::string& name) {
        Object& t = scene.create(name, &samples);
        t.set_active(false);
        // The order of these two children matters: the tests reach the caption as child(0) and the
        // body as child(1), on the template and on its clones alike.
        scene.create("Caption", &t).text_mesh = TextMesh{};
        box("Body", t);
        return t;
    }

    void SetUp() override {
        // With 100 slices on a length of 0.4, one slice is 0.004 thick. The tests below rely on
        // that figure and on the 0.05 square section unless they set their own sizes.
        ms.length = 0.4f;
        ms.breedte = ms.hoogte = 0.05f;
        ms.dikte = 0.01f;
        ms.outerradius = 0.1f;
        ms.totnumberslices = 100;
        ms.containersubmenuBS = &container;
        ms.parentweights = &weights;
        ms.parentundeformedbeam = &beams;
        ms.weight = &symbol_template("Weight");
        ms.arrowweight = &symbol_template("Arrow");
        ms.uniformweight = &symbol_template("Uniform");
    }

    // The set-up's symbol steps: size, uniform counts, then readings and one symbol per load.
    void draw_symbols() {
        // The order counts. Symbol positions are built from the size set here, and the uniform
        // loads are counted over the whole list first, so that a point load can make room for a
        // uniform one that comes later in it. The made counters live across the loop, which is how
        // the second load of a kind knows to stack beyond the first.
        ms.set_symbol_size();
        std::array<int, 4> counts = ms.count_uniform_orientations();
        MainScript::SymbolCounters made;
        for (Object* m : load_list(container)) {
            // The reading leaves its values in the controller's fields and the drawing takes them
            // from there, so each load must be read just before its symbol is drawn.
            read_submenu(ms, snapshot_submenu(*m, *load_kind(m->name())), Reading::SetUp);
            ms.draw_force_symbol(*m, counts, made);
        }
    }

    // Symbols stand in the order their loads were drawn. The child is dereferenced unchecked, so
    // tests assert the child count before they call this.
    Object& symbol(std::size_t i) { return *weights.child(i); }
};

// [SECTION] Sample and undeformed beam

TEST_F(BeamRenderTest, RectangleSliceAndUndeformedBeamSpanTheLength) {
    Object& sample = scene.create("Sample square", &samples);
    sample.set_active(false);
    ms.squarechild = &box("square", sample);
    ms.squaresample = ms.currentsample = &sample;
    ms.squarecurrent = true;

    // Shaping comes first because the undeformed beam is made from the shaped piece: 100 slices
    // times a thickness of 0.004 gives the full 0.4.
    ms.shape_current_sample();
    ms.make_undeformed_beam();

    expect_near(ms.squarechild->local_scale, {0.004f, 0.05f, 0.05f});
    ASSERT_TRUE(ms.undeformedbeam);
    Object& beam = *ms.undeformedbeam;
    EXPECT_EQ(beam.parent(), &beams);
    // The sample was hidden above, yet the beam made from it has to be visible.
    EXPECT_TRUE(beam.active_in_hierarchy());
    // A cube is centred on its own origin, so the beam sits at half the length, 0.4 / 2 = 0.2, to
    // start at x = 0.
    expect_near(beam.local_position, {0.2f, 0, 0});
    expect_near(beam.local_scale, {100, 1, 0.999f});
    // The stretched piece covers the clamp to the free end.
    expect_near(beam.child(0)->lossy_scale(), {0.4f, 0.05f, 0.05f * 0.999f}, 1e-6f);
}

TEST_F(BeamRenderTest, TubeStartsAtTheClampAndRoundPiecesLieAlongTheBeam) {
    Object& sample = scene.create("Sample tube", &samples);
    ms.rhshapechild = &box("tube", sample);
    ms.currentsample = &sample;
    ms.rhshapecurrent = true;

    ms.shape_current_sample();
    ms.make_undeformed_beam();

    // Diameter across, half a slice along the piece's own y (the mesh is two units tall).
    expect_near(ms.rhshapechild->local_scale, {0.2f, 0.002f, 0.2f});
    // Unlike the square beam, which is placed at half its length, this one keeps its origin at the
    // clamp.
    expect_near(ms.undeformedbeam->local_position, {0, 0, 0});
}

TEST_F(BeamRenderTest, WalledPiecesSitAtTheSectionEdges) {
    Object& sample = scene.create("Sample U", &samples);
    ms.ushape1 = &box("bottom", sample);
    ms.ushape2 = &box("side 1", sample);
    ms.ushape3 = &box("side 2", sample);
    ms.squarechild = &box("untouched", sample);
    ms.currentsample = &sample;
    ms.ushapecurrent = true;
    // Width now differs from the height of 0.05, so swapping the two would show in the numbers
    // below.
    ms.breedte = 0.06f;

    ms.shape_current_sample();

    expect_near(ms.ushape1->local_scale, {0.004f, 0.01f, 0.06f});
    // The bottom wall's centre lies half a wall inside the lower edge: -(0.05 / 2 - 0.01 / 2) =
    // -0.02. The sides follow the same rule across the width: 0.06 / 2 - 0.01 / 2 = 0.025.
    expect_near(ms.ushape1->local_position, {0, -0.02f, 0});
    expect_near(ms.ushape2->local_scale, {0.004f, 0.05f, 0.01f});
    expect_near(ms.ushape2->local_position, {0, 0, -0.025f});
    expect_near(ms.ushape3->local_position, {0, 0, 0.025f});
    // Only the current shape is shaped.
    expect_near(ms.squarechild->local_scale, {1, 1, 1});
}

// [SECTION] Dimension arrows

TEST_F(BeamRenderTest, ArrowHeadsTurnRoundOnASlenderDimension) {
    Object& arrows = scene.create("arrows");
    const char* names[] = {"br", "bl", "bm", "hr", "hl", "hm"};
    // Runs parallel to the names above: the three width arrows, then the three height arrows.
    Handle* slots[] = {&ms.arbreedter, &ms.arbreedtel, &ms.arbreedtem,
                       &ms.arhoogter,  &ms.arhoogtel,  &ms.arhoogtem};
    for (int i = 0; i < 6; ++i) *slots[i] = &scene.create(names[i], &arrows);

    struct Case {
        float b, h;
        // Only the right head's angle is listed, since the left head is expected at its negative.
        float width_right_y, height_right_y;
    };
    // The limit is h x 0.1667, a little above h / 6: 0.008334 lies between the two.
    for (Case c : {Case{0.005f, 0.05f, 90, -90}, Case{0.008334f, 0.05f, 90, -90},
                   Case{0.05f, 0.005f, -90, 90}, Case{0.0084f, 0.05f, -90, -90},
                   Case{0.05f, 0.05f, -90, -90}}) {
        SCOPED_TRACE(::testing::Message() << "b " << c.b << " h " << c.h);
        ms.breedte = c.b;
        ms.hoogte = c.h;
        // The same six arrows are placed again for each case, so the turn has to be set outright
        // and not added to the last one: the final cases expect -90 again after the earlier ones
        // were turned round.
        ms.place_dimension_arrows();
        expect_turn(ms.arbreedter->local_rotation, {0, c.width_right_y, 0});
        expect_turn(ms.arbreedtel->local_rotation, {0, -c.width_right_y, 0});
        expect_turn(ms.arhoogter->local_rotation, {0, c.height_right_y, 0});
        expect_turn(ms.arhoogtel->local_rotation, {0, -c.height_right_y, 0});
        expect_turn(ms.arbreedtem->local_rotation, {0, 0, 0});
    }

    // b 0.05, h 0.05: heads at the edges, the shaft a quarter of its dimension long.
    const float sa = ms.scalearrows, head = sa / 20;
    // The sizes are those of the last case in the loop, so a head is 0.05 / 20 = 0.0025 and the
    // shaft 0.05 / 4 = 0.0125 long.
    EXPECT_FLOAT_EQ(sa, 0.05f);
    expect_near(ms.arbreedter->local_position, {0, 0.025f, 0.025f});
    expect_near(ms.arbreedtel->local_position, {0, 0.025f, -0.025f});
    expect_near(ms.arbreedtem->local_scale, {0.0125f, head, head});
    expect_near(ms.arhoogtel->local_scale, {head, head, head});
}

// [SECTION] Force symbols

TEST_F(BeamRenderTest, SymbolSizeIsTheWidthUnlessTheBeamIsShorter) {
    struct Case {
        float L, b, h, m;
    };
    // The size is the smaller of L and b, and h plays no part: the third case has an h of 0.02,
    // below both, and still gives 0.1. The last case has L equal to b.
    for (Case c : {Case{0.4f, 0.05f, 0.05f, 0.05f}, Case{0.03f, 0.05f, 0.05f, 0.03f},
                   Case{1, 0.1f, 0.02f, 0.1f}, Case{0.05f, 0.05f, 0.1f, 0.05f}}) {
        ms.length = c.L;
        ms.breedte = c.b;
        ms.hoogte = c.h;
        ms.set_symbol_size();
        EXPECT_EQ(ms.minsizeweight, c.m) << "L " << c.L << " b " << c.b << " h " << c.h;
    }
}

TEST_F(BeamRenderTest, DownwardEndWeightsStackAboveAnyUniformBlock) {
    const float h = 0.05f, m = 0.05f;
    for (bool with_uniform : {false, true}) {
        SCOPED_TRACE(with_uniform ? "with a uniform load" : "point loads only");
        // Both rounds share one fixture, so the loads and symbols of the first round must go or
        // they would be counted in the second.
        scene.destroy_children(container);
        scene.destroy_children(weights);
        end_load(scene, container, "10", "N", "Downwards");
        end_load(scene, container, "20", "N", "Downwards");
        // The uniform load is added last on purpose: the two weights drawn before it must already
        // be lifted.
        if (with_uniform) uniform_load(scene, container, "5", "N", "Downwards");

        draw_symbols();

        // The block is half a symbol high, 0.025, and rests on the beam's top at 0.025. The
        // weights therefore move from 0.025 and 0.08 up to 0.05 and 0.105.
        const float lift = with_uniform ? 0.5f * m : 0;
        ASSERT_EQ(weights.child_count(), with_uniform ? 3u : 2u);
        expect_near(symbol(0).local_position, {0.4f, h * 0.5f + lift, 0});
        expect_near(symbol(1).local_position, {0.4f, h * 0.5f + 1.1f * m + lift, 0});
        expect_near(symbol(0).local_scale, {m, m, 0.05f});
        EXPECT_EQ(symbol(0).name(), "Weight(Clone)");
        EXPECT_TRUE(symbol(0).active_in_hierarchy());
        if (with_uniform) {
            Object& block = symbol(2);
            EXPECT_EQ(block.name(), "Uniform(Clone)");
            expect_near(block.local_position, {0.2f, h * 0.5f + 0.25f * m, 0});
            expect_near(block.local_scale, {0.4f, m * 0.5f, 0.05f});
            // The caption keeps its letters narrow on a block L long.
            EXPECT_FLOAT_EQ(block.child(0)->local_scale.x, 0.008f / 0.4f);
            EXPECT_EQ(block.child(0)->local_scale.y, 1);
            EXPECT_EQ(ms.cloneuniformweight, &block);
        }
        EXPECT_EQ(ms.cloneweight, &symbol(1));
    }
}

TEST_F(BeamRenderTest, PointArrowsStandOutsideUniformArrowsOfTheirOrientation) {
    // An end and a middle force upwards, one uniform upwards and one to the right.
    uniform_load(scene, container, "5", "N", "Upwards");
    end_load(scene, container, "10", "N", "Upwards");
    middle_load(scene, container, "7", "N", "Upwards", "10", "cm");
    uniform_load(scene, container, "3", "N", "To the right");
    // Only the two uniform loads are counted, one in each of their orientations; the end and
    // middle forces leave the counts alone.
    EXPECT_EQ(ms.count_uniform_orientations(), (std::array<int, 4>{0, 1, 1, 0}));

    draw_symbols();
    const float h = 0.05f, b = 0.05f, m = 0.05f;
    ASSERT_EQ(weights.child_count(), 4u);
    Object& uniform_up = symbol(0);
    expect_near(uniform_up.local_position, {0, -h * 0.5f, 0});
    expect_near(uniform_up.local_scale, {m, 0.4f / 0.15f, m});
    expect_turn(uniform_up.local_rotation, {-90, 0, -90});
    // One uniform arrow upwards pushes the point arrows out by 1.1 symbol sizes: -0.025 - 0.055 =
    // -0.08. The end and middle forces share that height, because they stand at different places
    // along the beam and do not stack on each other.
    expect_near(symbol(1).local_position, {0.4f - 0.15f * m, -h * 0.5f - m * 1.1f, 0});
    expect_near(symbol(2).local_position, {0.1f, -h * 0.5f - 1.1f * m, 0});
    // The uniform load to the right starts at the side face itself, since the upward loads take no
    // room on that side.
    expect_near(symbol(3).local_position, {0, 0, -b * 0.5f});
    EXPECT_EQ(ms.clonearrow, &symbol(3));
}

TEST_F(BeamRenderTest, SymbolCarriesItsForceCaptionAndColour) {
    Object& menu = end_load(scene, container, "2.5", "Kg", "To the right");
    Object& indicator = add_label(scene, menu, "Image_color_indicator", "");
    // The label helper supplies the widget, which is then made an image whose colour the symbol's
    // body must take over.
    indicator.widget->kind = WidgetKind::Image;
    indicator.widget->color = {0.2f, 0.6f, 0.4f, 1};

    draw_symbols();

    ASSERT_EQ(weights.child_count(), 1u);
    Object& arrow = symbol(0);
    EXPECT_EQ(arrow.name(), "Arrow(Clone)");
    expect_near(arrow.local_position, {0.4f - 0.15f * 0.05f, 0, -0.025f});
    expect_turn(arrow.local_rotation, {0, 0, -90});
    Object& caption = *arrow.child(0);
    EXPECT_EQ(ms.weighttext, &caption);
    // The view writes the unit as SI does; the field the dump lists keeps the caption.
    EXPECT_EQ(caption.text_mesh->text, "2.5 kg");
    EXPECT_EQ(ms.weightstring, "2.5 Kg");
    // A sideways arrow's caption is turned to read upright.
    expect_turn(caption.local_rotation, {90, 0, 90});
    expect_near(caption.local_position, {-0.166f, 0.15f, -1.05f});
    EXPECT_EQ(arrow.child(1)->renderer->color(), (Color{0.2f, 0.6f, 0.4f, 1}));
    // The template keeps its own look and text.
    EXPECT_EQ(ms.arrowweight->child(0)->text_mesh->text, "");
    EXPECT_FALSE(ms.arrowweight->child(1)->renderer->color_override.has_value());
}

TEST_F(BeamRenderTest, UnknownOrientationDrawsTheOneReadLastOrNothing) {
    end_load(scene, container, "1", "N", "Sideways");
    // No orientation has been read before this load, so there is none to fall back on and nothing
    // is drawn.
    draw_symbols();
    EXPECT_EQ(weights.child_count(), 0u);

    end_load(scene, container, "2", "N", "To the left");
    end_load(scene, container, "3", "N", "Sideways");
    // All three loads are gone through again. The first still has no earlier orientation and is
    // skipped without advancing the stacking counter, so the second load sits at 0.025 and the
    // third, which borrows its orientation, at 0.025 + 0.055 = 0.08.
    draw_symbols();
    ASSERT_EQ(weights.child_count(), 2u);
    // Both draw as arrows to the left and stack outwards by the end-load counter.
    expect_near(symbol(0).local_position, {0.4f - 0.15f * 0.05f, 0, 0.025f});
    expect_near(symbol(1).local_position, {0.4f - 0.15f * 0.05f, 0, 0.025f + 0.05f * 1.1f});
    EXPECT_EQ(symbol(1).child(0)->text_mesh->text, "3 N");
}

// [SECTION] Look and render quality

TEST_F(BeamRenderTest, UndeformedBeamTakesTheMaterialAndItsTint) {
    Object& beam = scene.create("beam", &beams);
    Object& piece = box("piece", beam);
    // A nested part with a red of its own shows that the look reaches all depths and replaces a
    // colour already set.
    box("inner", piece).renderer->set_color({1, 0, 0, 1});
    ms.undeformedbeam = &beam;
    Object& overall = box("rendereroverall", samples);
    ms.rendereroverall = &overall;
    auto wood = std::make_shared<RenderMaterial>();

    // The round without a tint comes second, so the colour given in the first round has to be
    // removed again, not merely left unset.
    for (std::optional<Color> tint :
         {std::optional<Color>{Color{0.5f, 0.4f, 0.3f, 1}}, std::optional<Color>{}}) {
        overall.renderer->material = wood;
        overall.renderer->color_override = tint;
        ms.undeformedrender();
        for (Object* part : beam.descendants()) {
            EXPECT_EQ(part->renderer->material, wood);
            EXPECT_EQ(part->renderer->color_override.has_value(), tint.has_value());
            if (tint) {
                EXPECT_EQ(part->renderer->color(), *tint);
            }
        }
    }
}

TEST_F(BeamRenderTest, RenderQualityRoundsHalvesToEvenAndPausesTurning) {
    struct Case {
        float v, product, slices;
    };
    for (Case c : {Case{0.201f, 100.5f, 100}, Case{0.203f, 101.5f, 102}, Case{0.2f, 100, 100},
                   Case{1, 500, 500}, Case{1.0f / 1024, 0.48828125f, 1}, Case{0, 0, 1},
                   Case{-0.5f, -250, 1}}) {
        // The rounding cases are only worth something when the float product is an exact half:
        // 0.201 must give 100.5, which goes to the even 100, while 101.5 goes to 102. Products
        // that round to zero or below end at one slice.
        ASSERT_EQ(c.v * 500, c.product) << "the case must hit its product exactly";
        ms.sliderrenderquality(c.v);
        EXPECT_EQ(ms.totnumberslices, c.slices) << "v " << c.v;
    }
    // NaN fails every ordered comparison, so a plain lower limit may let it through; it too must
    // end at one slice.
    ms.sliderrenderquality(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ms.totnumberslices, 1);

    // Cleared first to prove that the call itself sets the flag. It must outlast a frame of 0.3
    // and be gone after a second one, at 0.6 in total.
    ms.sliderzoomchangingbool = false;
    ms.sliderrenderquality(0.2f);
    EXPECT_TRUE(ms.sliderzoomchangingbool);
    scene.frame(0.3f);
    EXPECT_TRUE(ms.sliderzoomchangingbool);
    scene.frame(0.3f);
    EXPECT_FALSE(ms.sliderzoomchangingbool);
}

} // namespace
} // namespace tv
