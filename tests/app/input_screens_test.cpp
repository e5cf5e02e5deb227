// The input screens through their operations: materials, custom materials, shapes and their
// dimensions in units, the length and the force sub-menus.
#include "platform/utf8.h"
#include "render/tube_behaviours.h"
#include "screens/custom_materials.h"
#include "shell/help_panel.h"
#include "support/app_fixture.h"

namespace tv {
namespace {

using testing::AppFixture;

class InputScreens : public AppFixture {
  protected:
    std::string help_header() { return ui::text_of(*ms->help()->helptextheader); }
    bool help_shown() { return ms->help()->canvashelpempty->active_self(); }
    Renderer& beam_look() { return *ms->undeformedbeam->descendants().front()->renderer; }
    Object& form_field(const char* label) {
        return *ms->canvasnewmaterial->find_descendant(label, false)->parent();
    }
};

TEST_F(InputScreens, MaterialsSetConstantsTextsAndLook) {
    ms->choose_material("titaniumbutton");
    EXPECT_FLOAT_EQ(ms->emod, 110e9f);
    EXPECT_EQ(ui::text_of(*ms->emodfield), "110 GPa");
    EXPECT_EQ(ui::text_of(*ms->sigmayield), "830 MPa");
    EXPECT_EQ(beam_look().material, ms->metalmat);
    EXPECT_EQ(to_color32(beam_look().color()), (Color32{126, 126, 125, 255}));
    // Wood keeps its own colour, even right after a tinted metal.
    ms->choose_material("woodbutton");
    EXPECT_EQ(beam_look().material, ms->woodmat);
    EXPECT_EQ(beam_look().color(), ms->woodmat->color);
    EXPECT_FLOAT_EQ(ms->density, 700);
    ms->choose_material("aluminiumbutton");
    EXPECT_EQ(ui::text_of(*ms->emodfield), "69 GPa");
    EXPECT_EQ(ui::text_of(*ms->sigmayield), "95 MPa");
    EXPECT_EQ(ms->chosennewmaterialnumber, -1);
}

TEST_F(InputScreens, CustomMaterialIsSavedListedAndChosen) {
    fill_new_material("Oak", "12", "40", "750");
    ms->savenewmaterialbtn();
    auto* holder = ms->saved_variables_script();
    ASSERT_EQ(holder->names.size(), 1u);
    EXPECT_FALSE(ms->canvasnewmaterial->active_self());
    Object* button = ms->parentmaterialbuttons->find_child("0");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->tag(), "Button_new_material(Clone)");
    EXPECT_EQ(ui::text_of(form_field("Text_name")), "");

    ui::click(*button);
    EXPECT_EQ(ms->chosennewmaterialnumber, 0);
    EXPECT_FLOAT_EQ(ms->emod, 12e9f);
    EXPECT_FLOAT_EQ(ms->yieldstress, 40e6f);
    EXPECT_FLOAT_EQ(ms->density, 750);
    EXPECT_EQ(ui::text_of(*ms->sigmayield), "40 MPa");
    EXPECT_EQ(to_color32(beam_look().color()), (Color32{255, 255, 255, 255}));

    // A second save rebuilds both buttons, in the order of saving.
    fill_new_material("Oak", "x", "41", "760");
    ms->savenewmaterialbtn();
    EXPECT_NE(ms->parentmaterialbuttons->find_child("1"), nullptr);
    EXPECT_FLOAT_EQ(holder->young[1], 12) << "\"x\" keeps the modulus of the previous save";
}

TEST_F(InputScreens, IncompleteOrUnreadableFormsStoreNothing) {
    ms->newmaterialbtn();
    ui::submit_text(form_field("Text_emod"), "12");
    ui::submit_text(form_field("Text_yield"), "40");
    ui::submit_text(form_field("Text_density"), "750");
    ms->savenewmaterialbtn();
    EXPECT_TRUE(ms->saved_variables_script()->names.empty());
    EXPECT_EQ(to_color32(form_field("Text_name").widget->color), (Color32{255, 70, 70, 255}));
    EXPECT_EQ(to_color32(form_field("Text_emod").widget->color), (Color32{255, 255, 255, 255}));
    EXPECT_TRUE(ms->canvasnewmaterial->active_self());

    ui::submit_text(form_field("Text_name"), "Mystery");
    ui::submit_text(form_field("Text_emod"), "twelve");
    ms->savenewmaterialbtn();
    EXPECT_TRUE(ms->saved_variables_script()->names.empty());
}

// A name is one line of at most 64 characters: one that holds a control character or is
// longer is refused with the form's message, and the user keeps what they typed.
TEST_F(InputScreens, ANameWithControlsOrTooLongIsRefused) {
    std::string longest;
    for (int i = 0; i < 64; ++i) longest += "\u00e9"; // 64 characters, 128 bytes
    const struct {
        std::string name;
        bool stored;
    } cases[] = {
        {"Oak\r0,0,0,0,0,0,0,0,0,0,0", false},
        {"Oak\n", false},
        {"\tOak", false},
        {"Oak\x7f", false},
        {"Oak\u0085", false},
        {"Oak\u2028", false},
        {"Oak\xff", false},
        {longest, true},
        {longest + "e", false},
        {"\u00d6lbaum", true},
    };
    std::size_t stored = 0;
    for (const auto& c : cases) {
        fill_new_material(c.name, "12", "40", "750");
        ms->savenewmaterialbtn();
        auto* holder = ms->saved_variables_script();
        ASSERT_EQ(holder->names.size(), stored + c.stored) << printable(c.name);
        if (c.stored) {
            EXPECT_EQ(holder->names.back(), c.name);
            ++stored;
            continue;
        }
        EXPECT_TRUE(help_shown());
        EXPECT_EQ(help_header(), "Name not valid");
        EXPECT_EQ(to_color32(form_field("Text_name").widget->color), (Color32{255, 70, 70, 255}));
        EXPECT_EQ(to_color32(form_field("Text_emod").widget->color), (Color32{255, 255, 255, 255}));
        EXPECT_EQ(ui::text_of(form_field("Text_name")), c.name);
        EXPECT_TRUE(ms->canvasnewmaterial->active_self());
        ms->close_help();
    }
}

TEST_F(InputScreens, TypedDimensionsAreReReadInTheirUnit) {
    ms->inputbreedte("5"); // centimetres since start-up
    EXPECT_FLOAT_EQ(ms->breedte, 0.05f);
    ms->dropdownunitbreedte(3);
    EXPECT_FLOAT_EQ(ms->breedte, 0.005f);
    ms->dropdownunitbreedte(7); // no such unit: remembered, nothing converted
    EXPECT_EQ(ms->recentinputunitbreedte, 7);
    EXPECT_FLOAT_EQ(ms->breedte, 0.005f);
    // Nothing typed yet: the field shows the start-up 5 cm, and that number is re-read.
    EXPECT_EQ(ui::text_of(*ms->hoogtefield), "5");
    ms->dropdownunithoogte(0);
    EXPECT_FLOAT_EQ(ms->hoogte, 5);
    ms->inputbreedte("abc");
    EXPECT_FLOAT_EQ(ms->ibreedte, 5);
}

TEST_F(InputScreens, ShapeDefaultsAndTheTube) {
    ms->ushapebutton();
    EXPECT_FLOAT_EQ(ms->dikte, 0.05f / 20);
    EXPECT_EQ(ms->currentsample, ms->ushapesample);
    ms->squarebutton();
    EXPECT_FLOAT_EQ(ms->dikte, 0);
    ms->rhshapebutton();
    EXPECT_FLOAT_EQ(ms->diktetube, 0.01f);
    EXPECT_FLOAT_EQ(ms->breedte, 0.2f);
    EXPECT_FLOAT_EQ(ms->hoogte, 0.2f);
    auto* tube = scene.find("Sample tube OG")->get<Tubetest>();
    EXPECT_NEAR(tube->thickness, 0.05f, 1e-6f);
    EXPECT_FALSE(ms->squarecurrent);
    int flags = ms->squarecurrent + ms->ushapecurrent + ms->hshapecurrent + ms->ishapecurrent +
                ms->shshapecurrent + ms->rshapecurrent + ms->rhshapecurrent;
    EXPECT_EQ(flags, 1);
}

TEST_F(InputScreens, AShapeChangeRemovesTheResults) {
    calculate_and_wait();
    ASSERT_EQ(ms->parentsim->child_count(), 100u);
    ms->ushapebutton();
    EXPECT_EQ(ms->parentsim->child_count(), 0u);
    EXPECT_EQ(ms->parentundeformedbeam->child_count(), 1u);
}

TEST_F(InputScreens, LengthAndLocationChecks) {
    ms->dropdownunitlengte(2);
    ms->inputlength("40");
    EXPECT_FLOAT_EQ(ms->length, 0.4f);
    ms->dropdownunitlengte(3);
    EXPECT_FLOAT_EQ(ms->length, 0.04f);
    ms->dropdownunitlengte(2);
    EXPECT_NEAR(ms->center->position().x, 0.4f / 1.5f, 1e-6f);
    ms->inputlength("40");
    EXPECT_NEAR(ms->camerauserparentT->local_position.z, 0.4f * -0.715f - 1.689f, 1e-6f);

    add_force("BSmidden", "10", "N", "Downwards", "0.5", "m");
    EXPECT_TRUE(help_shown());
    EXPECT_EQ(help_header(), "Error");
    ms->close_help();
    seconds(1);
    Object& menu = *ms->clonemenu;
    for (Object* o : menu.descendants())
        if (o->widget && o->widget->kind == WidgetKind::InputField &&
            o->widget->text_label->name() == "Text_loca")
            ui::submit_text(*o, "0.3");
    seconds(1);
    EXPECT_FALSE(help_shown());
    ms->inputlength("20"); // 20 cm: shorter than the force's 0.3 m
    EXPECT_EQ(help_header(), "Error");

    ms->ilength = 0.4f;
    ms->dropdownpowers(2);
    EXPECT_FLOAT_EQ(ms->length, 40);
}

TEST_F(InputScreens, AddingAndRemovingForces) {
    ms->newforce();
    EXPECT_TRUE(ms->canvasbelasting->active_self());
    ms->BSstandaard();
    EXPECT_FALSE(ms->canvasbelasting->active_self());
    Object& first = *ms->clonemenu;
    EXPECT_EQ(first.name(), "Sub-menu-force-end-of-beam(Clone)");
    ms->BSuniformforce();
    Color a = first.find_child("Image_color_indicator")->widget->color;
    Color b = ms->clonemenu->find_child("Image_color_indicator")->widget->color;
    EXPECT_FALSE(a == b);
    EXPECT_EQ(ms->numberemptyfieldswipe04, 0) << "adding runs no set-up";
    ms->undeformedvoid();
    EXPECT_EQ(ms->numberemptyfieldswipe04, 2);
    EXPECT_EQ(ms->parentweights->child_count(), 2u) << "one symbol per sub-menu";

    ms->DestroyThisGameObject(&first);
    ms->DestroyThisGameObject(ms->clonemenu.get());
    EXPECT_EQ(ms->containersubmenuBS->child_count(), 0u);
    EXPECT_EQ(ms->numberemptyfieldswipe04, 2);
    frames(3);
    EXPECT_EQ(ms->numberemptyfieldswipe04, 2);
    seconds(0.1f);
    EXPECT_EQ(ms->numberemptyfieldswipe04, 0);
    EXPECT_EQ(ms->parentweights->child_count(), 0u);
}

} // namespace
} // namespace tv
