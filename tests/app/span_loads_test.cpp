// Point moments and part loads through the whole app: entered in the load list beside the other
// kinds, computed by the run and the engineering results, refused while a number lies outside
// what they can be.
#include "model/results_csv.h"
#include "render/diagram.h"
#include "shell/help_panel.h"
#include "support/app_fixture.h"

#include <cmath>
#include <map>

namespace tv {
namespace {

using testing::AppFixture;

class SpanLoads : public AppFixture {
  protected:
    void steel_bar() {
        ms->choose_material("steelbutton");
        ms->includeownweight = false;
        ms->inputlength("1");
        ms->inputbreedte("4");
        ms->inputhoogte("8");
    }
};

const std::map<std::string, std::string> moment_down{{"Text_moment", "3"},
                                                     {"Label_moment", "kN m"},
                                                     {"Label_orientation", "Downwards"},
                                                     {"Text_momentloc", "60"},
                                                     {"Label_momentloc", "cm"}};
const std::map<std::string, std::string> part_up{
    {"Text_partialq1", "1"},          {"Text_partialq2", "4"},     {"Label_partialq", "kN/m"},
    {"Label_orientation", "Upwards"}, {"Text_partialstart", "20"}, {"Label_partialstart", "cm"},
    {"Text_partialend", "0.8"},       {"Label_partialend", "m"}};

// The tip of a cantilever under q(t) dt point forces, integrated by Simpson's rule: an
// independent check of the closed forms the app uses.
double part_load_tip(double q1, double q2, double a, double b, double L, double EI) {
    const int n = 2000;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
        const double t = a + (b - a) * i / n, q = q1 + (q2 - q1) * (t - a) / (b - a);
        const double w = i == 0 || i == n ? 1 : i % 2 ? 4 : 2;
        sum += w * q * t * t * (3 * L - t) / (6 * EI);
    }
    return sum * (b - a) / (3 * n);
}

// A moment and a part load, mixed with a middle force, bend the beam as their closed forms say,
// in the run's slices and in the double-precision results; the CSV describes them.
TEST_F(SpanLoads, MomentAndPartLoadBendTheBeamAsTheirClosedForms) {
    steel_bar();
    add_span("BSmoment", moment_down);
    add_force("BSmidden", "2", "KN", "To the right", "0.5", "m");
    add_span("BSpartial", part_up);
    EXPECT_EQ(ms->numberemptyfieldswipe04, 0);
    EXPECT_FALSE(help_shown()) << help_header() << help_message();
    calculate_and_wait();
    ASSERT_TRUE(ms->run_record.has_results());
    const EngineeringResults& r = *ms->run_record.engineering;
    ASSERT_EQ(r.problem.loads.size(), 3u);
    EXPECT_EQ(r.problem.loads[0].kind, LoadKind::Moment);
    EXPECT_EQ(r.problem.loads[0].newtons, 3000);
    EXPECT_EQ(r.problem.loads[0].place, 0.6);
    EXPECT_EQ(r.problem.loads[2].kind, LoadKind::Partial);
    EXPECT_EQ(r.problem.loads[2].end, 0.8);

    const double R = (1000 + 4000) * 0.6 / 2, S = R * 0.2 + 0.36 * (1000 + 8000) / 6;
    EXPECT_NEAR(r.summary.reaction_y.force, -R, 1e-9);
    EXPECT_NEAR(r.summary.reaction_y.moment, -S + 3000, 1e-9);
    EXPECT_NEAR(r.summary.reaction_z.moment, -1000, 1e-9);

    // The results carry the second moment the single-precision run used.
    const double EI = r.problem.emod * r.problem.iz, L = 1;
    EXPECT_NEAR(EI, 209e9 * 0.04 * std::pow(0.08, 3) / 12, 1e-6 * EI);
    const double tip =
        -3000 * 0.6 * (2 * L - 0.6) / (2 * EI) + part_load_tip(1000, 4000, 0.2, 0.8, L, EI);
    EXPECT_NEAR(ms->run_record.slices.back().deflection_y, tip, 1e-5 * std::abs(tip));
    EXPECT_NEAR(r.summary.tip_deflection_y, tip, 1e-9 * std::abs(tip));
    // Under the part load the moment is a cubic: at 0.5 m the strips beyond it, 2.5 kN/m to
    // 4 kN/m over 0.3 m, plus the moment's -3 kN m.
    const std::vector<ResultRow> rows = result_rows(r.problem);
    const double d = 0.3, m_half = d * d * (2500 + 2 * 4000) / 6 - 3000;
    EXPECT_NEAR(rows[50].moment_y, m_half, 1e-9 * 3000);
    EXPECT_NEAR(rows[50].shear_y, (2500 + 4000) * d / 2, 1e-9 * 3000);

    const std::string csv = results_csv(r);
    EXPECT_NE(csv.find("load 1: kind=moment, direction=Downwards, value=3, unit=kN m, "
                       "moment_Nm=3000, place_m=0.6, place_typed=60 cm"),
              std::string::npos)
        << csv.substr(0, 2000);
    EXPECT_NE(csv.find("load 3: kind=part load, direction=Upwards, q1=1, q2=4, unit=kN/m, "
                       "q1_N_per_m=1000, q2_N_per_m=4000, start_m=0.2, start_typed=20 cm, "
                       "end_m=0.8, end_typed=0.8 m"),
              std::string::npos);

    // The engineering page computes the same loads.
    ms->berekenpaginabutton();
    calculate_engineering_and_wait();
    ASSERT_TRUE(ms->run_record.has_results());
    EXPECT_NEAR(ms->run_record.engineering->summary.reaction_y.force, -R, 1e-9);
}

// Typed at the free end in the length's own words, a part load's end and a moment's place are
// the free end as the results hold it, though the length was worked out in single precision:
// no sliver of the load hangs beyond the beam.
TEST_F(SpanLoads, ALoadTypedAtTheFreeEndEndsThere) {
    steel_bar();
    ms->dropdownunitlengte(2); // cm
    ms->inputlength("71.7");
    auto to_the_end = part_up;
    to_the_end["Text_partialend"] = "71.7";
    to_the_end["Label_partialend"] = "cm";
    add_span("BSpartial", to_the_end);
    auto at_the_end = moment_down;
    at_the_end["Text_momentloc"] = "0.717";
    at_the_end["Label_momentloc"] = "m";
    add_span("BSmoment", at_the_end);
    EXPECT_FALSE(help_shown()) << help_header() << help_message();
    calculate_and_wait();
    ASSERT_TRUE(ms->run_record.has_results());
    const EngineeringResults& r = *ms->run_record.engineering;
    ASSERT_EQ(r.problem.loads.size(), 2u);
    EXPECT_EQ(r.problem.loads[0].end, r.problem.length);
    EXPECT_EQ(r.problem.loads[1].place, r.problem.length);
    // Beyond its last slice the beam carries nothing.
    const std::vector<ResultRow> rows = result_rows(r.problem);
    EXPECT_EQ(rows.back().shear_y, 0);
}

// A number outside what a moment or a part load can be stays in its field, is named in a
// message, and keeps the user on the load screen and Calculate from running; mended, it is
// computed.
TEST_F(SpanLoads, AValueOrPlaceOutOfRangeBlocksTheLoadScreenAndCalculate) {
    struct Case {
        const char* kind_op;
        std::map<std::string, std::string> parts;
        const char* part; ///< the text part at fault
        const char* bad;
        const char* named;
        const char* header;
    };
    std::map<std::string, std::string> equal_zero = part_up;
    equal_zero["Text_partialq1"] = "0";
    const Case cases[] = {
        {"BSmoment", moment_down, "Text_moment", "-3", "Force 1 (moment), magnitude: -3 kN m",
         "Load value out of range"},
        {"BSmoment", moment_down, "Text_momentloc", "120",
         "Force 1 (moment), place at 1.2 m, on a beam of 1 m", "Load place out of range"},
        {"BSpartial", part_up, "Text_partialq2", "-4", "Force 1 (spread over a part), q2: -4",
         "Load value out of range"},
        {"BSpartial", equal_zero, "Text_partialq2", "0", "q1 and q2: 0 kN/m",
         "Load value out of range"},
        {"BSpartial", part_up, "Text_partialstart", "90", "end at 0.8 m, not beyond its start",
         "Load place out of range"},
        {"BSpartial", part_up, "Text_partialend", "1.5", "end at 1.5 m, on a beam of 1 m",
         "Load place out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + c.bad);
        steel_bar();
        go_to_screen(5);
        std::map<std::string, std::string> parts = c.parts;
        parts[c.part] = c.bad;
        Object& menu = add_span(c.kind_op, parts);
        EXPECT_TRUE(help_shown());
        EXPECT_EQ(help_header(), c.header);
        EXPECT_NE(help_message().find(c.named), std::string::npos) << help_message();
        EXPECT_EQ(ui::text_of(*menu.find_descendant(c.part, false)), c.bad);

        ms->close_help();
        ms->nextswipescreen();
        seconds(1);
        EXPECT_EQ(ms->currentswipescreen, 5);
        EXPECT_EQ(help_header(), c.header);
        ms->berekenpaginabutton();
        ms->close_help();
        calculate_engineering_and_wait();
        EXPECT_FALSE(ms->run_record.has_results());
        EXPECT_EQ(help_header(), c.header);
        ms->easyberekenpaginabutton();

        // Mended, the load screen lets the user on to a result.
        go_to_screen(5);
        ms->DestroyThisGameObject(&menu);
        seconds(0.5f);
        add_span(c.kind_op, c.kind_op == std::string("BSmoment") ? moment_down : part_up);
        EXPECT_FALSE(help_shown()) << help_header();
        ms->nextswipescreen();
        seconds(1.5f);
        EXPECT_EQ(ms->currentswipescreen, 6);
        EXPECT_TRUE(ms->run_record.has_results());
        go_to_screen(5);
        ms->DestroyThisGameObject(ms->clonemenu.get());
        seconds(0.5f);
        go_to_screen(0);
    }
}

// An empty or unread field of a part load is counted as the other kinds' are, and named.
TEST_F(SpanLoads, EmptyFieldsKeepTheUserOnTheLoadScreen) {
    steel_bar();
    go_to_screen(5);
    std::map<std::string, std::string> parts = part_up;
    parts.erase("Text_partialq2");
    add_span("BSpartial", parts);
    EXPECT_EQ(ms->numberemptyfieldswipe04, 1);
    ms->nextswipescreen();
    seconds(1);
    EXPECT_EQ(ms->currentswipescreen, 5);
    EXPECT_EQ(help_header(), "No valid input given");
    parts = moment_down;
    parts["Text_momentloc"] = "abc";
    add_span("BSmoment", parts);
    ms->nextswipescreen();
    seconds(1);
    EXPECT_EQ(ms->currentswipescreen, 5);
    EXPECT_NE(help_message().find("Force 2 (moment), location"), std::string::npos)
        << help_message();
}

// Each is drawn as soon as it is entered: a part load as a row of arrows growing with its
// intensity, with its caption; a moment as a curved arrow with its own.
TEST_F(SpanLoads, EachIsDrawnAsSoonAsEntered) {
    steel_bar();
    std::map<std::string, std::string> down = part_up;
    down["Label_orientation"] = "Downwards";
    add_span("BSpartial", down);
    add_span("BSmoment", moment_down);
    ASSERT_EQ(ms->parentweights->child_count(), 2u);
    std::vector<float> lengths;
    std::vector<std::string> captions;
    for (Object* o : ms->parentweights->descendants(true)) {
        if (o->name() == "arrowweight(Clone)" && o->parent()->name() == "Part load symbol")
            lengths.push_back(o->local_scale.z);
        if (o->text_mesh && !o->text_mesh->text.empty()) captions.push_back(o->text_mesh->text);
    }
    ASSERT_GE(lengths.size(), 3u);
    EXPECT_LT(lengths.front(), lengths.back());
    EXPECT_NEAR(lengths.front() * 4, lengths.back(), 1e-4f * lengths.back());
    EXPECT_EQ(captions, (std::vector<std::string>{"1 to 4 kN/m", "3 kN m"}));
}

// From the default camera, which looks at the beam from barely above, every symbol reads in
// each of the four directions: a row's arrows do not lie along the beam's own line on the
// screen (where they heap into dashes), a turn is not seen edge on, and both are as wide as a
// force's arrow.
TEST_F(SpanLoads, EachReadsFromTheDefaultCameraInEveryDirection) {
    steel_bar();
    go_to_screen(5);
    seconds(4);
    const Vec3 eye = ms->Cameraiso->position();
    const Vec3 view = normalized(Vec3{0.5f, 0, 0} - eye);
    // A direction as the screen shows it: its part across the line of sight.
    const auto on_screen = [&](Vec3 d) { return normalized(d - view * dot(d, view)); };
    const Vec3 beam_line = on_screen({1, 0, 0});
    for (const char* way : {"Downwards", "Upwards", "To the right", "To the left"}) {
        SCOPED_TRACE(way);
        std::map<std::string, std::string> part = part_up, moment = moment_down;
        part["Label_orientation"] = moment["Label_orientation"] = way;
        Object& part_menu = add_span("BSpartial", part);
        Object& moment_menu = add_span("BSmoment", moment);
        int arrows = 0;
        std::vector<Vec3> turn;
        std::map<std::string, float> caption_height;
        for (Object* o : ms->parentweights->descendants(true)) {
            const std::string symbol = o->parent() ? o->parent()->name() : "";
            if (o->text_mesh && !o->text_mesh->text.empty())
                caption_height[symbol] = o->position().y;
            if (symbol == "Part load symbol" && o->name() == "arrowweight(Clone)") {
                ++arrows;
                EXPECT_FLOAT_EQ(o->local_scale.x, ms->minsizeweight);
                const Vec3 along = on_screen(o->rotation().rotate({0, 0, 1}));
                EXPECT_LT(std::abs(dot(along, beam_line)), 0.9f);
            }
            // The turn's pieces, the arrow head aside.
            if (symbol == "Moment symbol" && o->renderer && o->name() != "arrowweight(Clone)")
                turn.push_back(o->position());
        }
        EXPECT_GE(arrows, 3);
        ASSERT_GE(turn.size(), 9u);
        const Vec3 normal = normalized(cross(turn[4] - turn[0], turn[8] - turn[0]));
        EXPECT_GT(std::abs(dot(normal, view)), 0.4f);
        // The moment's caption keeps off the captions of loads pressing down or sideways, which
        // stand above the beam, though both loads stand at the same place.
        if (std::string(way) != "Upwards") {
            EXPECT_GT(caption_height["Part load symbol"] - caption_height["Moment symbol"],
                      3 * ms->minsizeweight);
        }
        ms->DestroyThisGameObject(&part_menu);
        ms->DestroyThisGameObject(&moment_menu);
        seconds(0.5f);
    }
}

// The diagrams page plots what the two kinds do: the moment curve jumps by M at the couple's
// place, the shear under a triangle is a parabola, and a plane carrying only a couple is
// read out at the slider's line like any other.
TEST_F(SpanLoads, DiagramsShowTheMomentsJumpAndTheTrianglesParabola) {
    steel_bar();
    std::map<std::string, std::string> triangle = part_up, sideways = moment_down;
    triangle["Text_partialq1"] = "4";
    triangle["Text_partialq2"] = "0";
    triangle["Text_partialstart"] = "0";
    sideways["Label_orientation"] = "To the right";
    sideways["Text_momentloc"] = "80";
    add_span("BSpartial", triangle);
    add_span("BSmoment", moment_down);
    add_span("BSmoment", sideways);
    calculate_and_wait();
    ASSERT_TRUE(ms->run_record.has_results());
    const EngineeringResults& r = *ms->run_record.engineering;

    // The vertical plane's curve in N or N m, against x in m (the beam is 1 m long).
    struct Point {
        double x, value;
    };
    const auto curve = [&](DiagramKind kind) {
        const Diagram d = make_diagram(r, kind, 0.5);
        EXPECT_GE(d.y_ticks.size(), 2u);
        const TickMark &lo = d.y_ticks.front(), &hi = d.y_ticks.back();
        const double lo_v = std::stod(lo.text), per = (std::stod(hi.text) - lo_v) / (hi.at - lo.at);
        std::vector<Point> out;
        for (const Stroke& s : d.strokes)
            if (s.color == vertical_plane_colour)
                for (Vec2 p : s.points) out.push_back({p.x, lo_v + (p.y - lo.at) * per});
        return std::pair{out, d.place_text};
    };

    // Two samples at 0.6 m, one either side of the couple, 3 kN m apart.
    const auto [moment, moment_place] = curve(DiagramKind::Moment);
    std::vector<double> at_couple;
    for (const Point& p : moment)
        if (std::abs(p.x - 0.6) < 1e-6) at_couple.push_back(p.value);
    ASSERT_EQ(at_couple.size(), 2u);
    EXPECT_NEAR(std::abs(at_couple[1] - at_couple[0]), 3000, 1);

    // Under 4 kN/m falling to nothing at 0.8 m the shear is 2500 (0.8 - x)^2 N.
    const auto [shear, shear_place] = curve(DiagramKind::Shear);
    for (double x : {0.2, 0.4, 0.7}) {
        SCOPED_TRACE(x);
        const auto after =
            std::find_if(shear.begin(), shear.end(), [&](const Point& p) { return p.x >= x; });
        ASSERT_TRUE(after != shear.begin() && after != shear.end());
        const Point& before = *(after - 1);
        const double v =
            before.value + (after->value - before.value) * (x - before.x) / (after->x - before.x);
        EXPECT_NEAR(std::abs(v), 2500 * (0.8 - x) * (0.8 - x), 2);
    }
    // The sideways plane holds only the couple, which bends it all the same.
    EXPECT_NE(moment_place.find(", z 3.00 kN m"), std::string::npos) << moment_place;
    EXPECT_NE(shear_place.find(", z 0 N"), std::string::npos) << shear_place;
}

} // namespace
} // namespace tv
