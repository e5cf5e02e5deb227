// Reading the force sub-menus into the controller's working fields, quirks included.
#include "model/load_list.h"
#include "model/main_script.h"
#include "support/submenus.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using namespace tv::testing;

// Every submenu is read into the one `ms`, so its fields show the last value written and outlive a
// `read_all` call. The references point to objects made through `scene`, which therefore has to be
// declared before them.
struct LoadListTest : ::testing::Test {
    Scene scene;
    Object& script = scene.create("Script(empty)");
    MainScript& ms = script.add<MainScript>();
    Object& container = scene.create("container");

    void read_all(Reading mode) {
        // The kind is dereferenced without a check, which relies on `load_list` returning only
        // submenus whose name `load_kind` knows. The result of `read_submenu` is dropped here, so
        // a test about failed reads has to call it directly.
        for (Object* m : load_list(container))
            read_submenu(ms, snapshot_submenu(*m, *load_kind(m->name())), mode);
    }
};

TEST_F(LoadListTest, UnitsSignsAndPlanes) {
    struct Case {
        const char *value, *unit, *orientation;
        float newtons;
        int sign;
        const char* plane;
    };
    // Grams go through kilograms: 500 g gives 500 * 9.81 / 1000 = 4.905 N. The last row has a
    // decimal comma, and "2,5" must read as 2.5.
    const Case cases[] = {{"10", "Kg", "Downwards", 10 * 9.81f, -1, "y"},
                          {"500", "g", "Upwards", 500 * 9.81f / 1000, 1, "y"},
                          {"2", "KN", "To the right", 2000, 1, "z"},
                          {"7", "N", "To the left", 7, -1, "z"},
                          {"2,5", "N", "Downwards", 2.5f, -1, "y"}};
    for (const Case& c : cases) {
        scene.destroy_children(container);
        end_load(scene, container, c.value, c.unit, c.orientation);
        read_all(Reading::Run);
        EXPECT_FLOAT_EQ(ms.force, c.newtons) << c.value << " " << c.unit;
        EXPECT_EQ(ms.plusofmin1, c.sign);
        // An unset plane compares as "-" and fails the check, where dereferencing the empty
        // optional would be undefined.
        EXPECT_EQ(ms.yofz.value_or("-"), c.plane);
    }
}

TEST_F(LoadListTest, SetUpFillsTheCaptionAndCountsEmptyOrUnreadableFields) {
    middle_load(scene, container, "", "N", "Downwards", "", "cm");
    end_load(scene, container, "2.5", "Kg", "Upwards");
    middle_load(scene, container, "3", "N", "Downwards", "abc", "cm");
    ms.numberemptyfieldswipe04 = 0;
    read_all(Reading::SetUp);
    // The first submenu adds two, for its empty force and empty location, and the third adds one
    // for "abc". The count runs on across submenus, which is why it is zeroed before the read.
    EXPECT_EQ(ms.numberemptyfieldswipe04, 3);
    EXPECT_EQ(ms.orientationweight, "Downwards");

    scene.destroy_children(container);
    end_load(scene, container, "2.5", "Kg", "Upwards");
    read_all(Reading::SetUp);
    EXPECT_EQ(ms.weightstring, "2.5 Kg");
    EXPECT_EQ(ms.orientationweight, "Upwards");
    EXPECT_FALSE(ms.yofz.has_value()) << "the set-up does not choose a plane";
}

TEST_F(LoadListTest, LocationsConvertByTheirOwnUnit) {
    middle_load(scene, container, "1", "N", "Downwards", "25", "cm");
    read_all(Reading::Run);
    // A run stores the location in metres in both fields: 25 cm becomes 0.25.
    EXPECT_FLOAT_EQ(ms.locforce, 0.25f);
    EXPECT_FLOAT_EQ(ms.a, 0.25f);
    scene.destroy_children(container);
    middle_load(scene, container, "1", "N", "Downwards", "300", "mm");
    read_all(Reading::Run);
    EXPECT_FLOAT_EQ(ms.a, 0.3f);
}

TEST_F(LoadListTest, SharedWorkingFieldsCarryOverToTheNextSubmenu) {
    end_load(scene, container, "4", "KN", "To the left");
    Object& second = end_load(scene, container, "x", "N", "Sideways");
    read_all(Reading::Run);
    // "x" keeps the number read before; an unknown orientation keeps the sign and plane.
    EXPECT_FLOAT_EQ(ms.iforce, 4);
    // The kept 4 is converted with the second submenu's own unit, N, so the force is 4 and not the
    // 4000 that KN gave.
    EXPECT_FLOAT_EQ(ms.force, 4);
    EXPECT_EQ(ms.plusofmin1, -1);
    EXPECT_EQ(*ms.yofz, "z");
    (void)second;
}

TEST_F(LoadListTest, OnlyKnownKindsAndActiveLabelsCount) {
    scene.create("Something else", &container);
    Object& m = end_load(scene, container, "5", "N", "Downwards");
    // This second label has the same name but is inactive; if it counted, the force below could
    // come out as 9.
    add_label(scene, m, "Text_endforce", "9").set_active(false);
    EXPECT_EQ(load_list(container).size(), 1u);
    read_all(Reading::Run);
    EXPECT_FLOAT_EQ(ms.force, 5);
}

TEST_F(LoadListTest, ARunSkipsAForceItCannotRead) {
    // "1e" begins like a number but its exponent has no digits, so the whole text is refused
    // instead of being read as 1.
    Object& bad = end_load(scene, container, "1e", "N", "Downwards");
    Object& good = end_load(scene, container, "3", "N", "Downwards");
    EXPECT_FALSE(read_submenu(ms, snapshot_submenu(bad, LoadKind::EndOfBeam), Reading::Run));
    // A refused submenu does not stop the next one from being read.
    EXPECT_TRUE(read_submenu(ms, snapshot_submenu(good, LoadKind::EndOfBeam), Reading::Run));
    Object& empty = end_load(scene, container, "", "N", "Downwards");
    EXPECT_FALSE(read_submenu(ms, snapshot_submenu(empty, LoadKind::EndOfBeam), Reading::Run));
}

} // namespace
} // namespace tv
