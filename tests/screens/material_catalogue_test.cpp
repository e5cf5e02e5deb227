/*
 * Checks the material catalogue as data: its size, order and unique names, chosen values row by
 * row, the modulus in Pa against the text shown for it, and the help text behind a material's info
 * control. The cases look entries up by operation name through one shared helper, which reports a
 * missing name as a test failure. Each case reads the catalogue afresh and changes nothing in it,
 * so none depends on another having run.
 */
#include "screens/material_catalogue.h"

#include "platform/numbers.h"
#include "shell/help_texts.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <string>

namespace {

// Searches in order and returns the first entry whose operation matches exactly. The reference
// points into the catalogue's own storage, so that storage must outlive the call; a catalogue
// built anew on each call would leave it dangling.
const tv::MaterialEntry& row(std::string_view operation) {
    for (const tv::MaterialEntry& m : tv::material_catalogue())
        if (m.operation == operation) return m;
    // A fatal assertion can't be used here, because it returns without a value and this function
    // returns a reference. The failure is recorded, and the first row stands in so that the caller
    // can go on.
    ADD_FAILURE() << "no material " << operation;
    return tv::material_catalogue().front();
}

TEST(MaterialCatalogue, TwentyOneMaterialsAluminiumFirst) {
    const auto all = tv::material_catalogue();
    // Fatal, because front() and back() below need at least one entry.
    ASSERT_EQ(all.size(), 21u);
    EXPECT_EQ(all.front().operation, "aluminiumbutton");
    EXPECT_EQ(all.back().operation, "polystyrenebutton");
    std::set<std::string_view> operations, labels;
    for (const tv::MaterialEntry& m : all) {
        // insert() gives false in second when the name is already in the set, so a repeated
        // operation or label fails at its second row and is named there.
        EXPECT_TRUE(operations.insert(m.operation).second) << m.operation;
        EXPECT_TRUE(labels.insert(m.label).second) << m.label;
        EXPECT_FALSE(m.label.empty()) << m.operation;
    }
}

TEST(MaterialCatalogue, SampleRows) {
    const tv::MaterialEntry& alu = row("aluminiumbutton");
    EXPECT_EQ(alu.display_text, "69 GPa");
    EXPECT_EQ(alu.modulus(), 69e9f);
    EXPECT_EQ(alu.yield_stress, 9.5e7f);
    EXPECT_EQ(alu.density, 2700.0f);
    EXPECT_EQ(alu.render_class, tv::RenderClass::Metal);
    // An empty optional must stop the case here, before the next line dereferences it.
    ASSERT_TRUE(alu.colour.has_value());
    EXPECT_EQ(*alu.colour, (tv::Color{0.86f, 0.86f, 0.86f, 1.0f}));

    const tv::MaterialEntry& pet = row("PETbutton");
    EXPECT_EQ(pet.render_class, tv::RenderClass::TransparentPlastic);
    ASSERT_TRUE(pet.colour.has_value());
    // The expected channels are byte values divided by 255, so red is 68 / 255, about 0.267. The
    // comparison allows a few float steps of rounding.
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

// Several materials share a modulus, yield stress or density. Each is looked up under its own
// operation, so folding two equal rows into one would make the lookup of the dropped name fail.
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
    // Both show 110 GPa, yet they must remain different in colour; the red channel is enough to
    // tell them apart.
    EXPECT_NE(row("titaniumbutton").colour->r, row("castironbutton").colour->r);
}

// Each modulus is written once, as the field shows it; the model takes the same number in Pa,
// rounded once to a float as the Pa digits typed would be.
TEST(MaterialCatalogue, EveryModulusReadsAsShownAndComputesAsShown) {
    // Each row gives the operation, the text shown and the same modulus as Pa digits. "1.7 GPa",
    // for example, goes with "1700000000".
    const std::pair<const char*, std::pair<const char*, const char*>> table[] = {
        {"aluminiumbutton", {"69 GPa", "69000000000"}},
        {"steelbutton", {"209 GPa", "209000000000"}},
        {"brassbutton", {"112 GPa", "112000000000"}},
        {"woodbutton", {"11 GPa", "11000000000"}},
        {"carbonbutton", {"181 GPa", "181000000000"}},
        {"titaniumbutton", {"110 GPa", "110000000000"}},
        {"polypropylenebutton", {"1.7 GPa", "1700000000"}},
        {"copperbutton", {"117 GPa", "117000000000"}},
        {"stainlesssteelbutton", {"190 GPa", "190000000000"}},
        {"aramidbutton", {"90 GPa", "90000000000"}},
        {"castironbutton", {"110 GPa", "110000000000"}},
        {"goldbutton", {"80 GPa", "80000000000"}},
        {"leadbutton", {"14 GPa", "14000000000"}},
        {"silverbutton", {"71 GPa", "71000000000"}},
        {"tinbutton", {"43 GPa", "43000000000"}},
        {"zincbutton", {"80 GPa", "80000000000"}},
        {"nickelcompositionbutton", {"200 GPa", "200000000000"}},
        {"ABSbutton", {"2 GPa", "2000000000"}},
        {"PETbutton", {"3.5 GPa", "3500000000"}},
        {"acrylicPMMAbutton", {"3 GPa", "3000000000"}},
        {"polystyrenebutton", {"1.8 GPa", "1800000000"}},
    };
    // The loop walks this table and not the catalogue, so a material added there without a row
    // here would go unnoticed but for this check.
    ASSERT_EQ(std::size(table), tv::material_catalogue().size());
    for (const auto& [operation, values] : table) {
        const tv::MaterialEntry& m = row(operation);
        EXPECT_EQ(m.display_text, values.first) << operation;
        const std::optional<float> pascals = tv::parse_number(values.second);
        ASSERT_TRUE(pascals) << operation;
        // Equal bits leave no tolerance. Near 69e9 neighbouring floats are 8192 apart and
        // 69000000000 falls between two of them, so both ways of getting the number must round to
        // the same neighbour.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(m.modulus()), std::bit_cast<std::uint32_t>(*pascals))
            << operation;
    }
}

TEST(MaterialCatalogue, InfoControlsOpenExistingHelpTexts) {
    std::set<std::string_view> with_info;
    for (const tv::MaterialEntry& m : tv::material_catalogue()) {
        // An empty info operation means that the material has no help text to look for.
        if (m.info_operation.empty()) continue;
        with_info.insert(m.operation);
        EXPECT_NE(tv::find_help_text(m.info_operation), nullptr) << m.info_operation;
    }
    // Comparing whole sets catches both a lost info control and an unexpected new one. The sets
    // are sorted, so the order written here doesn't matter.
    EXPECT_EQ(with_info,
              (std::set<std::string_view>{"aramidbutton", "polypropylenebutton", "ABSbutton",
                                          "PETbutton", "polystyrenebutton"}));
}

} // namespace
