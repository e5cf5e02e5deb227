// The controller's field table: what the dump publishes and what the start-up check asks the
// scene to bind both come from it.
#include "model/controller_fields.h"
#include "platform/json.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace tv {
namespace {

TEST(ControllerFields, NamesAreUniqueAndEveryBoundRowIsAHandle) {
    std::set<std::string_view> seen;
    for (const ControllerField& f : controller_fields()) {
        EXPECT_TRUE(seen.insert(f.name).second) << f.name << " is listed twice";
        EXPECT_NE(f.use & (Dumped | Bound), 0u) << f.name << " is listed for nothing";
        // The start-up check looks at handles only: any other bound row would go unchecked.
        const bool handle = std::holds_alternative<Handle MainScript::*>(f.member);
        EXPECT_TRUE(handle || !(f.use & Bound)) << f.name;
        EXPECT_TRUE(!handle || f.unit.empty()) << f.name << " is a handle with a unit";
    }
}

// Each row spells its name beside its member, so a copied row can give one member two names.
TEST(ControllerFields, EachMemberHasOneRowAndEachNameIsAWord) {
    const std::span<const ControllerField> rows = controller_fields();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FALSE(rows[i].name.empty()) << "row " << i << " has no name";
        for (char c : rows[i].name)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_')
                << "\"" << rows[i].name << "\" is not one word a script can write";
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_FALSE(rows[i].member == rows[j].member)
                << rows[i].name << " and " << rows[j].name << " are one member";
    }
}

TEST(ControllerFields, TheDumpPublishesTheDumpedRowsInTheirOrderAndWritesTheirMembers) {
    Scene scene;
    MainScript& ms = scene.create("Script(empty)").add<MainScript>();
    ms.register_with(scene);
    std::vector<std::string> expected;
    for (const ControllerField& f : controller_fields())
        if (f.use & Dumped) expected.emplace_back(f.name);
    EXPECT_EQ(scene.fields().names(), expected);

    // A script's `set` reaches the member of the row's name, whatever its type.
    EXPECT_TRUE(scene.fields().set("hoogte", "0.25"));
    EXPECT_TRUE(scene.fields().set("plusofmin1", "-1"));
    EXPECT_TRUE(scene.fields().set("includeownweight", "true"));
    EXPECT_FLOAT_EQ(ms.hoogte, 0.25f);
    EXPECT_EQ(ms.plusofmin1, -1);
    EXPECT_TRUE(ms.includeownweight);
    EXPECT_FALSE(scene.fields().set("currentsample", "x")) << "handles are read-only";
}

// The slides share one type; the dump and scripts still read each part under its own name.
TEST(ControllerFields, ASlidesPartsKeepTheirNames) {
    Scene scene;
    MainScript& ms = scene.create("Script(empty)").add<MainScript>();
    ms.register_with(scene);
    const struct {
        const char* name;
        void (*write)(MainScript&);
        Json reads;
    } cases[] = {
        {"swipescreenbool", [](MainScript& m) { m.screen_slide.running = true; }, true},
        {"Swcurrentlerptime", [](MainScript& m) { m.screen_slide.elapsed = 0.125f; }, 0.125},
        {"Swslidelerptime", [](MainScript& m) { m.screen_slide.duration = 1.25f; }, 1.25},
        {"slidemainmenubool", [](MainScript& m) { m.main_menu_slide.running = true; }, true},
        {"mmcurrentlerptime", [](MainScript& m) { m.main_menu_slide.elapsed = 0.25f; }, 0.25},
        {"mmslidelerptime", [](MainScript& m) { m.main_menu_slide.duration = 2.5f; }, 2.5},
        {"activateslide", [](MainScript& m) { m.panel_slide.running = true; }, true},
        {"slidelerptime", [](MainScript& m) { m.panel_slide.duration = 0.75f; }, 0.75},
        {"slidemenubool", [](MainScript& m) { m.lower_part_slide.running = true; }, true},
        {"slidesettingsmenubool", [](MainScript& m) { m.settings_slide.running = true; }, true},
        {"changecamera", [](MainScript& m) { m.iso_slide.running = true; }, true},
        {"lerptime", [](MainScript& m) { m.iso_slide.duration = 4.5f; }, 4.5},
        {"changecameraort", [](MainScript& m) { m.ortho_slide.running = true; }, true},
        {"Oslidelerptime", [](MainScript& m) { m.ortho_slide.duration = 0.5f; }, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_NE(scene.fields().get(c.name), std::optional<Json>(c.reads)) << c.name;
        c.write(ms);
        EXPECT_EQ(scene.fields().get(c.name), std::optional<Json>(c.reads)) << c.name;
    }
    // A script writes them there too, within their ranges.
    EXPECT_TRUE(scene.fields().set("lerptime", "0.5"));
    EXPECT_FLOAT_EQ(ms.iso_slide.duration, 0.5f);
    EXPECT_FALSE(scene.fields().set("Oslidelerptime", "61"));
    EXPECT_TRUE(scene.fields().set("changecameraort", "false"));
    EXPECT_FALSE(ms.ortho_slide.running);
}

TEST(ControllerFields, UnboundHandlesAreNamedInTableOrder) {
    Scene scene;
    MainScript& ms = scene.create("Script(empty)").add<MainScript>();
    std::vector<std::string> missing = unbound_handles(ms);
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing.back(), "diagramplots[3]");
    std::size_t bound_rows = 0;
    for (const ControllerField& f : controller_fields()) bound_rows += (f.use & Bound) ? 1 : 0;
    const std::size_t arrays = ms.swipescreens.size() + ms.diagramplots.size();
    EXPECT_EQ(missing.size(), bound_rows + arrays);

    // Binding one takes it off the list.
    ms.parentsim = &scene.create("parentsim");
    missing = unbound_handles(ms);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "parentsim"), 0);
    EXPECT_EQ(missing.size(), bound_rows + arrays - 1);
}

} // namespace
} // namespace tv
