// The input screens through their operations: materials, custom materials, shapes and their
// dimensions in units, the length and the force sub-menus.
#include "model/units.h"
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
    // The look is read from the first object that descendants() lists under the undeformed beam.
    // That list must not be empty and its first object must have a renderer, as neither is checked
    // here.
    Renderer& beam_look() { return *ms->undeformedbeam->descendants().front()->renderer; }
    // A form field is found through the label inside it: the label is looked up by name and its
    // parent is the widget that takes the text and carries the marking colour. The result is
    // dereferenced unchecked, so a misspelt label crashes the test instead of failing an
    // expectation.
    Object& form_field(const char* label) {
        return *ms->canvasnewmaterial->find_descendant(label, false)->parent();
    }
};

TEST_F(InputScreens, MaterialsSetConstantsTextsAndLook) {
    ms->choose_material("titaniumbutton");
    // The constant is held in pascals and only the text is scaled: 110e9 Pa reads as 110 GPa.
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
    // -1 stands for no custom material. Saved ones are numbered from 0, so it can't be mistaken
    // for one of them.
    EXPECT_EQ(ms->chosennewmaterialnumber, -1);
}

// In US customary units the material tiles and the own weight's density read with the three
// digits of every other result, not the seven of a converted float; SI reads as before.
TEST_F(InputScreens, MaterialValuesReadWithThreeDigitsInUsUnits) {
    // Aluminium is chosen because the own weight's text follows the material in use. The two tiles
    // show their own material's modulus whatever is chosen, which is why steel can be read without
    // choosing it.
    ms->choose_material("aluminiumbutton");
    Object& tile = *scene.find_any("Button_page_aluminium")->find_child("Text_modulus");
    Object& steel = *scene.find_any("Button_page_steel")->find_child("Text_modulus");
    struct Case {
        bool us;
        const char* aluminium;
        const char* steel;
        const char* own_weight;
    };
    // Worked through: 69 GPa is about 10008 ksi and reads 10000, 209 GPa is about 30313 ksi and
    // reads 30300, and 2700 kg/m³ is about 168.6 lb/ft³ and reads 169. The US row comes first, so
    // the SI row also checks that switching back restores the texts.
    const Case cases[] = {
        {true, "10000 ksi", "30300 ksi", "Own weight\n169 lb/ft\u00b3"},
        {false, "69 GPa", "209 GPa", "Own weight\n2700 kg/m\u00b3"},
    };
    for (const Case& c : cases) {
        ms->toggleusunits(c.us);
        EXPECT_EQ(ui::text_of(tile), c.aluminium);
        EXPECT_EQ(ui::text_of(steel), c.steel);
        EXPECT_EQ(ui::text_of(*ms->ownweightdensity), c.own_weight);
    }
}

TEST_F(InputScreens, CustomMaterialIsSavedListedAndChosen) {
    // The form takes the modulus in GPa, the yield stress in MPa and the density in kg/m³, so
    // these entries must come back below as 12e9 Pa, 40e6 Pa and 750.
    fill_new_material("Oak", "12", "40", "750");
    ms->savenewmaterialbtn();
    auto* holder = ms->saved_variables_script();
    ASSERT_EQ(holder->names.size(), 1u);
    EXPECT_FALSE(ms->canvasnewmaterial->active_self());
    // A custom material's button is named after its index in the saved list, so "0" is the first
    // one saved. The tag, not the name, tells what kind of button it is.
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
    // The name is left out on purpose while the other three fields are valid: one gap is enough to
    // store nothing, and only the field at fault may change colour.
    ms->newmaterialbtn();
    ui::submit_text(form_field("Text_emod"), "12");
    ui::submit_text(form_field("Text_yield"), "40");
    ui::submit_text(form_field("Text_density"), "750");
    ms->savenewmaterialbtn();
    EXPECT_TRUE(ms->saved_variables_script()->names.empty());
    EXPECT_EQ(to_color32(form_field("Text_name").widget->color), (Color32{255, 70, 70, 255}));
    EXPECT_EQ(to_color32(form_field("Text_emod").widget->color), (Color32{255, 255, 255, 255}));
    EXPECT_TRUE(ms->canvasnewmaterial->active_self());

    // A text that is no number is marked and named, and the fields after it are still looked at.
    ui::submit_text(form_field("Text_name"), "Mystery");
    ui::submit_text(form_field("Text_emod"), "twelve");
    ui::submit_text(form_field("Text_density"), "");
    ms->savenewmaterialbtn();
    EXPECT_TRUE(ms->saved_variables_script()->names.empty());
    EXPECT_EQ(to_color32(form_field("Text_emod").widget->color), form_missing);
    EXPECT_EQ(ui::text_of(form_field("Text_emod")), "twelve") << "kept to be corrected";
    EXPECT_EQ(to_color32(form_field("Text_density").widget->color), form_missing);
    EXPECT_TRUE(help_shown());
    // Two fields are at fault now, the unreadable modulus and the emptied density. The message
    // names the modulus, while both fields are marked.
    EXPECT_EQ(help_header(), "Young's modulus not valid");
    EXPECT_EQ(ms->help()->shown, "newmaterialemod");
}

// Once the corrected form is saved, the message that refused it has no cause left.
TEST_F(InputScreens, ASavedFormTakesBackTheMessageThatRefusedIt) {
    const struct {
        const char* name;
        const char* emod;
        const char* header;
    } cases[] = {{"Oak\n", "12", "Name not valid"}, {"Oak", "twelve", "Young's modulus not valid"}};
    // Both cases run in the same app, so the second one starts with a material already saved and
    // must still raise its own message before the corrected form takes it back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        fill_new_material(c.name, c.emod, "40", "750");
        ms->savenewmaterialbtn();
        ASSERT_TRUE(help_shown());
        ASSERT_EQ(help_header(), c.header);
        fill_new_material("Oak", "12", "40", "750");
        ms->savenewmaterialbtn();
        EXPECT_FALSE(ms->canvasnewmaterial->active_self()) << "saved";
        EXPECT_FALSE(ms->help()->is_open()) << "the panel slides away";
    }
}

// A name is one line of at most 64 characters: one that holds a control character or is
// longer is refused with the form's message, and the user keeps what they typed.
TEST_F(InputScreens, ANameWithControlsOrTooLongIsRefused) {
    std::string longest;
    for (int i = 0; i < 64; ++i) longest += "\u00e9"; // 64 characters, 128 bytes
    // U+0085 and U+2028 break a line although they lie outside ASCII, and the byte 0xff never
    // occurs in valid UTF-8, so a check for bytes below 0x20 alone would let these names through.
    // The 64 two-byte letters show that the limit counts characters and not bytes; one more letter
    // makes 65 and is refused.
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
    // Names pile up in one holder over the whole loop, so the expected size is the count so far
    // plus 0 or 1 for this case. The longest name takes it from 0 to 1, the one after it must
    // leave it at 1, and the last takes it to 2.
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
        // Only the name is marked. The modulus beside it is valid and keeps its white, so the user
        // sees which field to correct.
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
    // The typed 5 is kept and read again in the new unit, not converted: index 3 is millimetres,
    // so 0.05 m becomes 0.005 m.
    ms->dropdownunitbreedte(3);
    EXPECT_FLOAT_EQ(ms->breedte, 0.005f);
    ms->dropdownunitbreedte(7); // no such unit: remembered, nothing converted
    EXPECT_EQ(ms->recentinputunitbreedte, 7);
    EXPECT_FLOAT_EQ(ms->breedte, 0.005f);
    // Nothing typed yet: the field shows the start-up 5 cm, and that number is re-read.
    EXPECT_EQ(ui::text_of(*ms->hoogtefield), "5");
    // Index 0 is metres, so the 5 that stood for 5 cm is now a height of 5 m.
    ms->dropdownunithoogte(0);
    EXPECT_FLOAT_EQ(ms->hoogte, 5);
    // ibreedte holds the number as typed and breedte the same width in metres. A text that is no
    // number leaves the last good 5 in place.
    ms->inputbreedte("abc");
    EXPECT_FLOAT_EQ(ms->ibreedte, 5);
}

// After an edit, a field shows the number that was read from it; a text that is no number
// is marked, named in a message and keeps the user on the page until it is corrected.
TEST_F(InputScreens, AFieldShowsWhatWasReadOrHoldsTheUserBack) {
    ui::click(*scene.find("Button_disclaimer_confirm"));
    ms->easyberekenpaginabutton();
    seconds(1);
    Object& menu = add_force("BSstandaard", "1,000", "N", "Downwards");
    Object& force = *menu.find_descendant("InputField_endforce");
    ui::submit_text(force, "1,000");
    EXPECT_EQ(ui::text_of(force), "1") << "the comma is the decimal point";
    ui::submit_text(force, "12,5");
    EXPECT_EQ(ui::text_of(force), "12.5");

    ms->arrowbtn(4);
    seconds(1);
    Object* wizard_length = nullptr;
    // More than one field can write the length, so the wanted one is picked by two conditions: it
    // stores into MainScript::length and it lies on swipe screen 4. The search doesn't stop at a
    // match, so the last one would win.
    for (const MainScript::LengthField& f : ms->length_fields)
        if (f.stored == &MainScript::length && f.field->is_descendant_of(*ms->swipescreens[4]))
            wizard_length = f.field.get();
    ASSERT_TRUE(wizard_length);
    Object& length = *wizard_length;
    ASSERT_TRUE(length.active_in_hierarchy());
    // Since a comma counts as a decimal point, this text has two of them and can't be read,
    // whereas "1,000" above was simply 1.
    ui::submit_text(length, "1,000.5");
    EXPECT_EQ(ui::text_of(length), "1,000.5") << "what the user typed stays to be corrected";
    EXPECT_EQ(to_color32(length.widget->color), form_missing);
    EXPECT_TRUE(help_shown());
    EXPECT_EQ(help_header(), "Not a number");
    EXPECT_NE(ui::text_of(*ms->help()->helptext).find("Length"), std::string::npos);
    ms->nextswipescreen();
    // A swipe takes time, so the wait lets a wrongly allowed one finish before the screen number
    // is checked.
    seconds(1);
    EXPECT_EQ(ms->currentswipescreen, 4) << "the screen may not be left";

    ui::submit_text(length, "0,8");
    EXPECT_EQ(ui::text_of(length), "0.8");
    EXPECT_FLOAT_EQ(ms->length, 0.8f);
    EXPECT_NE(to_color32(length.widget->color), form_missing);
    ms->nextswipescreen();
    seconds(1);
    EXPECT_EQ(ms->currentswipescreen, 5);
}

// A number too large to compute with is told from a text that is no number, the field named.
TEST_F(InputScreens, ANumberTooLargeIsCalledSo) {
    // The limit is that of a float, about 3.4e38: 256 twos make roughly 2.2e255, which a double
    // could still hold, and -1e39 is just past it on the negative side. The last text is also 256
    // characters long but is no number, so length alone must not decide which message appears.
    const struct {
        std::string text;
        const char* header;
    } cases[] = {{std::string(256, '2'), "Number too large"},
                 {"-1e39", "Number too large"},
                 {"2" + std::string(255, '.'), "Not a number"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui::submit_text(*ms->breedtefield, c.text);
        EXPECT_EQ(ui::text_of(*ms->breedtefield), c.text) << "kept whole to be corrected";
        EXPECT_EQ(to_color32(ms->breedtefield->widget->color), form_missing);
        ASSERT_TRUE(help_shown());
        EXPECT_EQ(help_header(), c.header);
        EXPECT_NE(ui::text_of(*ms->help()->helptext).find("Width"), std::string::npos);
    }
    ui::submit_text(*ms->breedtefield, "4");
    EXPECT_FALSE(ms->help()->is_open()) << "its cause is gone";
}

// The engineering page's E and I take a unit after the number and show what was read; any
// other text is marked and holds Calculate back.
TEST_F(InputScreens, TheEngineeringEAndITakeAUnit) {
    ms->berekenpaginabutton();
    ui::submit_text(*ms->emodfield, "200 GPa");
    EXPECT_EQ(ms->typed_emod, std::optional<float>(200e9f));
    EXPECT_EQ(ui::text_of(*ms->emodfield), "200 GPa");
    ui::submit_text(*ms->inertiafield, "52 cm^4");
    // A centimetre to the fourth power is 1e-8 m⁴, so 52 cm⁴ is stored as 52e-8 and shown as
    // 5.2E-07 m⁴.
    EXPECT_EQ(ms->typed_inertiaZ, std::optional<float>(52e-8f));
    EXPECT_EQ(ui::text_of(*ms->inertiafield), "5.2E-07 m\u2074");
    EXPECT_FALSE(ms->emodfield->widget->numeric) << "the phone's keyboard must type a unit";

    ui::submit_text(*ms->emodfield, "200 GPascal");
    // The refused text doesn't clear the last good value. Calculate below must therefore be held
    // back by the marked field, because the stored modulus alone would be enough to compute with.
    EXPECT_EQ(ms->typed_emod, std::optional<float>(200e9f));
    EXPECT_EQ(to_color32(ms->emodfield->widget->color), form_missing);
    add_force("BSstandaard", "100", "N", "Downwards");
    calculate_engineering_and_wait();
    EXPECT_FALSE(ms->run_record.has_results());
    EXPECT_EQ(help_header(), "Not a number");
    ui::submit_text(*ms->emodfield, "2.1e5 MPa");
    calculate_engineering_and_wait();
    EXPECT_TRUE(ms->run_record.has_results());
}

// A bare modulus is read in the system's own unit: pascals in SI, ksi in US customary units,
// where new entries of E start; a typed unit wins in both.
TEST_F(InputScreens, ABareEngineeringEIsReadInTheChosenSystem) {
    ms->berekenpaginabutton();
    struct Case {
        bool us;
        const char* text;
        float pascals;
        const char* shown;
    };
    // Only a bare number depends on the system: 29000 is read as ksi in the second row. The shown
    // text is always in the system's unit, so 200 GPa typed in US units reads 29007.55 ksi, and
    // 29000 ksi typed in SI reads 199.948 GPa.
    const Case cases[] = {
        {false, "200000000000", 200e9f, "200 GPa"},
        {true, "29000", static_cast<float>(29000 * 6894757.293168361), "29000 ksi"},
        {true, "200 GPa", 200e9f, "29007.55 ksi"},
        {true, "3e7 psi", static_cast<float>(3e7 * 6894.757293168361), "30000 ksi"},
        {false, "29000 ksi", static_cast<float>(29000 * 6894757.293168361), "199.948 GPa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ms->toggleusunits(c.us);
        ui::submit_text(*ms->emodfield, c.text);
        ASSERT_TRUE(ms->typed_emod.has_value());
        EXPECT_FLOAT_EQ(*ms->typed_emod, c.pascals);
        EXPECT_EQ(ui::text_of(*ms->emodfield), c.shown);
    }
}

TEST(TypedUnits, AModulusAndASecondMomentReadTheirUnit) {
    struct Case {
        const char* text;
        std::optional<float> modulus, second_moment;
    };
    // A unit of the other quantity makes the text unreadable, while a bare number is accepted by
    // both functions. "5 kpa" shows that case is ignored, and "1e30 GPa" is a proper number whose
    // value in pascals, 1e39, no longer fits a float.
    const Case cases[] = {
        {"69 GPa", 69e9f, std::nullopt},      {"2.1e5 MPa", 2.1e11f, std::nullopt},
        {"5 kpa", 5e3f, std::nullopt},        {"5,2E-07", 5.2e-7f, 5.2e-7f},
        {"1 mm\u2074", std::nullopt, 1e-12f}, {"3 m^4", std::nullopt, 3},
        {"GPa", std::nullopt, std::nullopt},  {"1e30 GPa", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(modulus_from_text(c.text), c.modulus);
        EXPECT_EQ(second_moment_from_text(c.text), c.second_moment);
    }
}

TEST_F(InputScreens, ShapeDefaultsAndTheTube) {
    ms->ushapebutton();
    // The default wall is a twentieth of the start-up 5 cm, which is 2.5 mm. The solid square
    // afterwards has no wall and must put it back to 0.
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
    // Adding the flags counts how many shapes are current. The sum must be exactly 1, so choosing
    // a shape has to clear the one chosen before it.
    int flags = ms->squarecurrent + ms->ushapecurrent + ms->hshapecurrent + ms->ishapecurrent +
                ms->shshapecurrent + ms->rshapecurrent + ms->rhshapecurrent;
    EXPECT_EQ(flags, 1);
}

TEST_F(InputScreens, AShapeChangeRemovesTheResults) {
    calculate_and_wait();
    // The run leaves 100 objects under parentsim. The shape change must remove them within the
    // call itself, as no frame runs before the next count, while the undeformed beam stays.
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
    // The centre lies at the length divided by 1.5, here 0.4 / 1.5 = 0.267. Going through
    // millimetres and back to centimetres must end at 0.4 m again, with no error left from the
    // detour.
    EXPECT_NEAR(ms->center->position().x, 0.4f / 1.5f, 1e-6f);
    ms->inputlength("40");
    EXPECT_NEAR(ms->camerauserparentT->local_position.z, 0.4f * -0.715f - 1.689f, 1e-6f);

    // The place is beyond the end of the 0.4 m beam, so the load is refused with a message.
    add_force("BSmidden", "10", "N", "Downwards", "0.5", "m");
    EXPECT_TRUE(help_shown());
    EXPECT_EQ(help_header(), "Error");
    ms->close_help();
    seconds(1);
    Object& menu = *ms->clonemenu;
    // The location field has no name of its own to search for, so it is recognised by the name of
    // its text label, within the sub-menu added last. 0.3 m lies on the beam, and the message must
    // stay away after that.
    for (Object* o : menu.descendants())
        if (o->widget && o->widget->kind == WidgetKind::InputField &&
            o->widget->text_label->name() == "Text_loca")
            ui::submit_text(*o, "0.3");
    seconds(1);
    EXPECT_FALSE(help_shown());
    // Shortening the beam checks the loads already placed again: the force at 0.3 m was fine on
    // 0.4 m but is off the end of 0.2 m.
    ms->inputlength("20"); // 20 cm: shorter than the force's 0.3 m
    EXPECT_EQ(help_header(), "Error");

    // The typed number is set directly, past the field and its checks, so that only the power is
    // tested: 0.4 times 10 to the power 2 is 40.
    ms->ilength = 0.4f;
    ms->dropdownpowers(2);
    EXPECT_FLOAT_EQ(ms->length, 40);
}

// Every set-up checks the section and takes its messages back while it can exist: counting
// those calls counts the set-ups a change runs.
class CountingSink : public MessageSink {
  public:
    // Every call is passed on to the sink that was there before, so messages still appear and
    // disappear as usual while the calls are counted.
    explicit CountingSink(std::shared_ptr<MessageSink> inner) : inner_(std::move(inner)) {}
    void raise(std::string_view op, std::string_view detail) override { inner_->raise(op, detail); }
    void retract(std::string_view op) override {
        // The comparison adds 1 for this one message and 0 for any other, since a set-up may
        // retract others as well.
        setups += op == "dimensionnotpositive";
        inner_->retract(op);
    }
    void close() override { inner_->close(); }
    int setups = 0;

  private:
    std::shared_ptr<MessageSink> inner_;
};

TEST_F(InputScreens, OneChangeRunsTheSetUpOnce) {
    // The old sink has to be handed over before ms->messages is replaced. Wrapped afterwards, the
    // counter would forward to itself without end.
    auto sink = std::make_shared<CountingSink>(ms->messages);
    ms->messages = sink;
    const std::pair<const char*, void (*)(MainScript&)> changes[] = {
        {"a typed length", [](MainScript& m) { m.inputlength("2"); }},
        {"the length's unit", [](MainScript& m) { m.dropdownunitlengte(2); }},
        {"a typed width", [](MainScript& m) { m.inputbreedte("4"); }},
    };
    for (const auto& [change, run] : changes) {
        // The count starts afresh for each change, so the expected 1 belongs to that change alone
        // and includes nothing from the swap of the sink or from an earlier change.
        sink->setups = 0;
        run(*ms);
        EXPECT_EQ(sink->setups, 1) << change;
    }
    EXPECT_FLOAT_EQ(ms->length, 0.02f) << "2 cm, as the field shows";
}

TEST_F(InputScreens, AddingAndRemovingForces) {
    ms->newforce();
    EXPECT_TRUE(ms->canvasbelasting->active_self());
    ms->BSstandaard();
    EXPECT_FALSE(ms->canvasbelasting->active_self());
    // clonemenu refers to the sub-menu added last, so the first one must be kept here, before the
    // next force takes its place.
    Object& first = *ms->clonemenu;
    EXPECT_EQ(first.name(), "Sub-menu-force-end-of-beam(Clone)");
    ms->BSuniformforce();
    Color a = first.find_child("Image_color_indicator")->widget->color;
    Color b = ms->clonemenu->find_child("Image_color_indicator")->widget->color;
    EXPECT_FALSE(a == b);
    EXPECT_EQ(ms->numberemptyfieldswipe04, 0) << "adding runs no set-up";
    ms->undeformedvoid();
    // Both sub-menus are still untyped and add one empty field each. The count is worked out by a
    // set-up, which is why it was still 0 before undeformedvoid ran.
    EXPECT_EQ(ms->numberemptyfieldswipe04, 2);
    EXPECT_EQ(ms->parentweights->child_count(), 2u) << "one symbol per sub-menu";

    ms->DestroyThisGameObject(&first);
    ms->DestroyThisGameObject(ms->clonemenu.get());
    EXPECT_EQ(ms->containersubmenuBS->child_count(), 0u);
    // The sub-menus are gone at once, but the count and the symbols wait for a set-up that runs a
    // moment later. Three frames are too soon for it and a further 0.1 s is enough, so code that
    // reads the count right after a removal still gets the old 2.
    EXPECT_EQ(ms->numberemptyfieldswipe04, 2);
    frames(3);
    EXPECT_EQ(ms->numberemptyfieldswipe04, 2);
    seconds(0.1f);
    EXPECT_EQ(ms->numberemptyfieldswipe04, 0);
    EXPECT_EQ(ms->parentweights->child_count(), 0u);
}

} // namespace
} // namespace tv
