/*
 * Pins the table from tv::material_catalogue(): its size and ends, chosen cells of sample rows,
 * and rules that hold for the whole table. Tests about single materials go through row(), which
 * searches by operation; the others loop over the table directly. The last test ties the catalogue
 * to the help texts, because a non-empty info_operation has to be a key that find_help_text()
 * knows.
 */
#include "screens/material_catalogue.h"

#include "shell/help_texts.h"

#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>

namespace {

// Exact, case-sensitive search from the front. An unknown name records a failure but does not stop
// the test, so the first row is returned in its place and later checks then report aluminium's
// values. The reference points at a row, so the rows must outlive the object material_catalogue()
// returns.
const tv::MaterialEntry& row(std::string_view operation) {
    for (const tv::MaterialEntry& m : tv::material_catalogue())
        if (m.operation == operation) return m;
    ADD_FAILURE() << "no material " << operation;
    return tv::material_catalogue().front();
}

TEST(MaterialCatalogue, TwentyOneMaterialsAluminiumFirst) {
    const auto all = tv::material_catalogue();
    // Stops the test on a wrong size, so front() and back() are not reached on an empty table.
    ASSERT_EQ(all.size(), 21u);
    EXPECT_EQ(all.front().operation, "aluminiumbutton");
    EXPECT_EQ(all.back().operation, "polystyrenebutton");
    std::set<std::string_view> operations, labels;
    for (const tv::MaterialEntry& m : all) {
        EXPECT_TRUE(operations.insert(m.operation).second) << m.operation;
        EXPECT_TRUE(labels.insert(m.label).second) << m.label;
        EXPECT_FALSE(m.label.empty()) << m.operation;
    }
}

TEST(MaterialCatalogue, SampleRows) {
    const tv::MaterialEntry& alu = row("aluminiumbutton");
    EXPECT_EQ(alu.display_text, "69 GPa");
    EXPECT_EQ(alu.modulus_text, "69000000000");
    // EXPECT_EQ on floats asks for the identical value; 95000000 fits a float exactly.
    EXPECT_EQ(alu.yield_stress, 9.5e7f);
    EXPECT_EQ(alu.density, 2700.0f);
    EXPECT_EQ(alu.render_class, tv::RenderClass::Metal);
    ASSERT_TRUE(alu.colour.has_value());
    EXPECT_EQ(*alu.colour, (tv::Color{0.86f, 0.86f, 0.86f, 1.0f}));

    const tv::MaterialEntry& pet = row("PETbutton");
    EXPECT_EQ(pet.render_class, tv::RenderClass::TransparentPlastic);
    ASSERT_TRUE(pet.colour.has_value());
    // Colour channels are 8-bit values scaled to 0..1, so 68 becomes about 0.267. EXPECT_FLOAT_EQ
    // tolerates a few units of rounding.
    EXPECT_FLOAT_EQ(pet.colour->r, 68 / 255.0f);
    EXPECT_FLOAT_EQ(pet.colour->g, 162 / 255.0f);
    EXPECT_FLOAT_EQ(pet.colour->b, 1.0f);
    EXPECT_FLOAT_EQ(pet.colour->a, 99 / 255.0f);
    EXPECT_EQ(pet.info_operation, "pet");

    const tv::MaterialEntry& acrylic = row("acrylicPMMAbutton");
    EXPECT_EQ(acrylic.render_class, tv::RenderClass::TransparentPlastic);
    EXPECT_FLOAT_EQ(acrylic.colour->a, 60 / 255.0f);
    EXPECT_TRUE(acrylic.info_operation.empty());

    // Opaque plastics borrow the tinted metal look.
    EXPECT_EQ(row("ABSbutton").render_class, tv::RenderClass::Metal);
    EXPECT_EQ(row("polypropylenebutton").render_class, tv::RenderClass::Metal);
    EXPECT_EQ(row("polystyrenebutton").render_class, tv::RenderClass::Metal);

    // Wood and carbon keep their render material's own colour.
    EXPECT_EQ(row("woodbutton").render_class, tv::RenderClass::Wood);
    EXPECT_FALSE(row("woodbutton").colour.has_value());
    EXPECT_EQ(row("carbonbutton").render_class, tv::RenderClass::Carbon);
    EXPECT_FALSE(row("carbonbutton").colour.has_value());
}

TEST(MaterialCatalogue, SharedValuesStaySeparateRows) {
    EXPECT_EQ(row("titaniumbutton").display_text, "110 GPa");
    EXPECT_EQ(row("castironbutton").display_text, "110 GPa");
    EXPECT_EQ(row("goldbutton").display_text, "80 GPa");
    EXPECT_EQ(row("zincbutton").display_text, "80 GPa");
    for (const char* op : {"brassbutton", "zincbutton", "nickelcompositionbutton"})
        EXPECT_EQ(row(op).yield_stress, 2e8f) << op;
    EXPECT_EQ(row("leadbutton").yield_stress, 1.1e7f);
    EXPECT_EQ(row("tinbutton").yield_stress, 1.1e7f);
    EXPECT_EQ(row("PETbutton").yield_stress, 6e7f);
    EXPECT_EQ(row("acrylicPMMAbutton").yield_stress, 6e7f);
    EXPECT_EQ(row("leadbutton").density, 10500.0f);
    EXPECT_EQ(row("silverbutton").density, 10500.0f);
    EXPECT_NE(row("titaniumbutton").colour->r, row("castironbutton").colour->r);
}

// The field shows "<n> GPa" while the model takes the Pa text; a typo in either would show one
// modulus and compute with another.
TEST(MaterialCatalogue, DisplayedModulusMatchesTheModulusText) {
    for (const tv::MaterialEntry& m : tv::material_catalogue()) {
        ASSERT_TRUE(m.display_text.ends_with(" GPa")) << m.operation;
        // Cuts the four characters of " GPa", so "69 GPa" leaves "69". The check above keeps
        // size() - 4 from wrapping around on a short text.
        const std::string_view shown = m.display_text.substr(0, m.display_text.size() - 4);
        double gpa = 0, pa = 0;
        ASSERT_EQ(std::from_chars(shown.data(), shown.data() + shown.size(), gpa).ec, std::errc{});
        const auto end = m.modulus_text.data() + m.modulus_text.size();
        const auto parsed = std::from_chars(m.modulus_text.data(), end, pa);
        ASSERT_EQ(parsed.ec, std::errc{}) << m.operation;
        // from_chars reports success even when it stops early: "69000000000x" would pass the ec
        // check. Comparing the stop position with the end demands that the whole text is a number.
        EXPECT_EQ(parsed.ptr, end) << m.operation;
        EXPECT_DOUBLE_EQ(pa, gpa * 1e9) << m.operation;
    }
}

TEST(MaterialCatalogue, InfoControlsOpenExistingHelpTexts) {
    std::set<std::string_view> with_info;
    for (const tv::MaterialEntry& m : tv::material_catalogue()) {
        if (m.info_operation.empty()) continue;
        with_info.insert(m.operation);
        EXPECT_NE(tv::find_help_text(m.info_operation), nullptr) << m.info_operation;
    }
    // Comparing whole sets catches a row that gains an info control as well as one that loses it.
    EXPECT_EQ(with_info,
              (std::set<std::string_view>{"aramidbutton", "polypropylenebutton", "ABSbutton",
                                          "PETbutton", "polystyrenebutton"}));
}

} // namespace
