#include "model/results_csv.h"
#include "platform/float_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tv;

// A middle force typed in centimetres and kilonewtons, sideways, with the own weight on.
EngineeringResults sample() {
    BeamProblem p;
    p.material = "Steel";
    p.emod = 210e9;
    p.yield_stress = 250e6;
    p.density = 7850;
    p.shape = ShapeKind::Tube;
    p.r = 0.03;
    p.tt = 0.004;
    p.iz = p.iy = 4.5e-7;
    p.cy = p.cz = 0.03;
    p.length = 1.2;
    // Eight slices of 0.15 m have nine stations, both ends included, hence the nine rows expected
    // below.
    p.slices = 8;
    LoadEntry l;
    l.kind = LoadKind::Middle;
    // Typed values and their SI counterparts are both set by hand, and the header prints both.
    // Change them together: 1.5 KN is 1500 N, and 30 cm is 0.3 m.
    l.typed = 1.5;
    l.unit = "KN";
    l.direction = "To the left";
    l.place_typed = 30;
    l.place_unit = "cm";
    l.newtons = 1500;
    l.place = 0.3;
    l.vertical = false;
    l.sign = -1;
    p.loads = {l};
    p.own_weight = true;
    p.own_weight_per_metre = 25;
    return engineering_results(p);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<double> numbers_of(const std::string& line) {
    std::vector<double> out;
    std::size_t start = 0;
    // With `<=`, a trailing comma still yields one last empty field, so a surplus separator is
    // noticed and not silently dropped.
    while (start <= line.size()) {
        std::size_t end = line.find(',', start);
        if (end == std::string::npos) end = line.size();
        const auto v = read_double(std::string_view(line).substr(start, end - start));
        EXPECT_TRUE(v) << line;
        // An unreadable field is reported above and kept as 0, so the later columns stay at their
        // own index.
        out.push_back(v.value_or(0));
        start = end + 1;
    }
    return out;
}

// The header describes the problem in full, the column row is exactly the agreed one, and
// every row reads back as the very doubles that were computed.
TEST(ResultsCsv, DescribesTheProblemAndRowsReadBackExactly) {
    const EngineeringResults r = sample();
    const std::vector<std::string> lines = lines_of(results_csv(r));
    std::size_t header = 0;
    std::string described;
    while (header < lines.size() && lines[header].rfind("# ", 0) == 0)
        described += lines[header++] + "\n";
    for (const char* expected :
         {"# material: Steel\n", "# E_Pa: 2.1e+11\n", "# yield_stress_Pa: 2.5e+08\n",
          "# density_kg_m3: 7850\n", "# section: tube\n", "# outer_radius_m: 0.03\n",
          "# wall_m: 0.004\n", "# I_z_m4: 4.5e-07\n", "# I_y_m4: 4.5e-07\n", "# length_m: 1.2\n",
          "# load 1: kind=middle, value=1.5, unit=KN, direction=To the left, force_N=1500, "
          "place_m=0.3, "
          "place_typed=30 cm\n",
          "# own_weight: on\n", "# own_weight_N_per_m: 25\n",
          "# units shown in the app: SI; the values here are SI, as the column names say\n"})
        EXPECT_NE(described.find(expected), std::string::npos) << expected << "in\n" << described;
    // Chosen US customary units change the header's word only, never a value.
    const std::string us = results_csv(r, UnitSystem::US);
    EXPECT_NE(us.find("# units shown in the app: US customary;"), std::string::npos);
    EXPECT_EQ(us.substr(us.find("x_m,")), results_csv(r).substr(results_csv(r).find("x_m,")));
    ASSERT_LT(header, lines.size());
    EXPECT_EQ(lines[header],
              "x_m,deflection_y_m,deflection_z_m,slope_y,slope_z,shear_y_N,shear_z_N,"
              "moment_y_Nm,moment_z_Nm,stress_Pa,utilisation");
    const std::vector<ResultRow> rows = result_rows(r.problem);
    ASSERT_EQ(lines.size() - header - 1, rows.size());
    ASSERT_EQ(rows.size(), 9u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<double> v = numbers_of(lines[header + 1 + i]);
        const auto expected = row_values(rows[i]);
        ASSERT_EQ(v.size(), expected.size());
        for (std::size_t k = 0; k < v.size(); ++k)
            EXPECT_EQ(v[k], expected[k].value) << expected[k].name;
    }
    EXPECT_EQ(numbers_of(lines[header + 1])[0], 0);
    EXPECT_EQ(numbers_of(lines[header + 3])[0], 0.3); // 1.2 * 2 / 8 as the decimal it is
}

// Inputs read as typed, not with the noise their single-precision conversion added; the
// section's derived numbers keep every digit, for the programs that read them back.
TEST(ResultsCsv, EchoesInputsAsTyped) {
    EngineeringResults r = sample();
    BeamProblem& p = r.problem;
    p.shape = ShapeKind::Rectangle;
    p.b = static_cast<double>(0.05f);
    p.h = static_cast<double>(8.43f / 100); // 0.084300004 as the float the app holds
    p.length = static_cast<double>(1.7f);
    p.iz = 2.4963877e-06;
    const std::string csv = results_csv(r);
    for (const char* expected : {"# width_m: 0.05\n", "# height_m: 0.0843\n", "# length_m: 1.7\n",
                                 "# I_z_m4: 2.4963877e-06\n"})
        EXPECT_NE(csv.find(expected), std::string::npos) << expected << "in\n" << csv;
}

// A text the user chose goes into a `#` line whole, but never as a second line: not for a
// reader that splits at any line break Python's splitlines() knows, and every escape reads back
// to the one text it came from.
TEST(ResultsCsv, ChosenTextsCannotForgeALine) {
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"Oak", "Oak"},
        {"Eik\\r", "Eik\\\\r"},
        {"Oak\r0,0,0,0,0,0,0,0,0,0,0", "Oak\\x0d0,0,0,0,0,0,0,0,0,0,0"},
        {"a\nb\tc\x0b\x0c\x1c\x1d\x1e\x7f", "a\\x0ab\\x09c\\x0b\\x0c\\x1c\\x1d\\x1e\\x7f"},
        {"next\u0085line", "next\\xc2\\x85line"},
        {"line\u2028par\u2029", "line\\u2028par\\u2029"},
        {"bad\xff\xc3", "bad\\xff\\xc3"},
        {"\u00d6lbaum \u6a61", "\u00d6lbaum \u6a61"},
    };
    const std::size_t plain_lines = lines_of(results_csv(sample())).size();
    for (const auto& c : cases) {
        EngineeringResults r = sample();
        r.problem.material = c.name;
        r.problem.loads[0].unit = c.name;
        const std::string csv = results_csv(r);
        std::size_t breaks = 0;
        for (const char* line_break :
             {"\r", "\x0b", "\x0c", "\x1c", "\x1d", "\x1e", "\u0085", "\u2028", "\u2029"})
            breaks += csv.find(line_break) != std::string::npos;
        EXPECT_EQ(breaks, 0u) << c.name;
        EXPECT_EQ(lines_of(csv).size(), plain_lines) << c.name;
        EXPECT_NE(csv.find(std::string("# material: ") + c.written + "\n"), std::string::npos)
            << csv;
        EXPECT_NE(csv.find(std::string(", unit=") + c.written + ", "), std::string::npos) << c.name;
    }
}

} // namespace
