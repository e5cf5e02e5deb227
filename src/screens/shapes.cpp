// The cross-section screens: the seven shape buttons, the typed dimensions and their units,
// the tube sample's rebuild and the blinking of the dimension arrows.
#include "model/main_script.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "render/tube_behaviours.h"
#include "screens/dimensions.h"

namespace tv {

namespace {

enum class Bars { Rectangle, Walled, Circle, Tube };

// Which input bars a shape shows: width and height, the two thickness bars, outer radius,
// tube wall.
void show_bars(MainScript& ms, Bars bars) {
    const bool rect = bars == Bars::Rectangle || bars == Bars::Walled;
    for (const Handle* bar : {&ms.hoogteinputbar, &ms.breedteinputbar, &ms.engineering_width_bar,
                              &ms.engineering_height_bar})
        set_active(*bar, rect);
    set_active(ms.dikteinputbar, bars == Bars::Walled);
    set_active(ms.dikteinputbarduplicaat, bars == Bars::Walled);
    set_active(ms.outerradiusinputbar, !rect);
    set_active(ms.engineering_outer_radius_bar, !rect);
    set_active(ms.diktetubeinputbar, bars == Bars::Tube);
    set_active(ms.engineering_tube_wall_bar, bars == Bars::Tube);
}

std::vector<Handle> sprites_of(const Handle& marker) {
    std::vector<Handle> out;
    if (!marker) return out;
    for (Object* o : marker->self_and_descendants(true))
        if (o->sprite) out.emplace_back(o);
    return out;
}

void tint(const std::vector<Handle>& sprites, Color c) {
    for (const Handle& h : sprites)
        if (h) h->sprite->tint = c;
}

constexpr Color black{0, 0, 0, 1};
constexpr Color white{1, 1, 1, 1};

} // namespace

// [SECTION] Refresh and re-aims

void MainScript::refresh() {
    problem_changed();
    altintertiacalculatebtn();
    show_lengths();
}

// [SECTION] Length fields

const Dimension& dimension_of(float MainScript::*stored) {
    for (const Dimension& d : dimensions)
        if (d.stored == stored) return d;
    return dimensions[0]; // every stored dimension has its row
}

bool type_dimension(MainScript& ms, const std::string& text, const Dimension& d) {
    auto v = parse_number(text);
    if (!v) {
        ms.report_unread_fields();
        return false;
    }
    ms.*d.typed = *v;
    (ms.*d.choose_unit)(ms.*d.unit);
    return true;
}

void take_unit(MainScript& ms, const Dimension& d, int unit) {
    ms.*d.unit = unit;
    if (auto v = length_from_unit(ms.*d.typed, unit)) ms.*d.stored = *v;
}

void MainScript::add_length_field(std::string_view input_operation, Object* field, Object* unit) {
    for (const Dimension& d : dimensions)
        if (d.operation == input_operation)
            length_fields.push_back({field, unit, d.stored, d.typed, d.unit, d.caption});
}

void MainScript::show_lengths() {
    for (const LengthField& f : length_fields) {
        const int unit = this->*f.unit_index;
        // A unit outside the table converts nothing, so there is nothing to show in it.
        const std::optional<float> shown = length_in_unit(this->*f.stored, unit);
        if (!shown) continue;
        // The number typed shows as typed while it still gives the value in force: converted
        // back, 0.79 cm would read 0.7900001.
        const float typed = this->*f.typed;
        const bool as_typed =
            length_from_unit(typed, unit) == std::optional<float>(this->*f.stored);
        const std::string text = format_general(as_typed ? typed : *shown);
        // A field that holds no number keeps the user's text, marked, until it is corrected.
        if (f.field && (ui::text_of(*f.field).empty() || parse_number(ui::text_of(*f.field))))
            ui::set_text(*f.field, text);
        if (f.unit) ui::set_index(*f.unit, unit);
        // A later unit choice re-reads the number the field shows.
        this->*f.typed = parse_number(text).value_or(*shown);
    }
    mark_unread_fields();
}

void MainScript::iso_reaim() {
    iso_slide.from = bound(Cameraiso).position();
    iso_slide.start();
}

void MainScript::ortho_reaim() {
    ortho_slide.from = bound(Cameraort).position();
    if (Cameraort->camera) ortsize1 = Cameraort->camera->orthographic_size;
    ortho_slide.start();
}

void MainScript::rebuild_tube_sample() {
    Object* sample = scene().find("Sample tube OG");
    if (!sample) sample = scene().find_any("Sample tube OG");
    Tubetest* tube = sample ? sample->get<Tubetest>() : nullptr;
    if (!tube) return;
    tube->thickness = diktetube / (outerradius + outerradius);
    tube->maketube();
}

// [SECTION] Shape buttons

namespace {

struct ShapeChoice {
    bool MainScript::*flag;
    Handle MainScript::*sample;
    Bars bars;
};

void choose_shape(MainScript& ms, const ShapeChoice& choice) {
    for (bool MainScript::*f :
         {&MainScript::squarecurrent, &MainScript::ushapecurrent, &MainScript::hshapecurrent,
          &MainScript::ishapecurrent, &MainScript::shshapecurrent, &MainScript::rshapecurrent,
          &MainScript::rhshapecurrent})
        ms.*f = false;
    ms.*choice.flag = true;
    ms.currentsample = ms.*choice.sample;
    show_bars(ms, choice.bars);
    // A default goes to the stored thickness only: the typed value and its field stay.
    ms.dikte = choice.bars == Bars::Walled ? ms.breedte / 20 : 0;
    if (choice.bars == Bars::Tube) {
        ms.diktetube = ms.outerradius / 10;
        ms.rebuild_tube_sample();
    }
    if (choice.bars == Bars::Circle || choice.bars == Bars::Tube) {
        ms.breedte = ms.hoogte = ms.outerradius + ms.outerradius;
        ms.iso_reaim();
        ms.ortho_reaim();
    }
    ms.altintertiacalculatebtn();
    ms.undeformedvoid();
    ms.destroyrender();
    ms.undeformedrender();
    ms.show_lengths();
}

} // namespace

void MainScript::squarebutton() {
    choose_shape(*this, {&MainScript::squarecurrent, &MainScript::squaresample, Bars::Rectangle});
}
void MainScript::ushapebutton() {
    choose_shape(*this, {&MainScript::ushapecurrent, &MainScript::ushapesample, Bars::Walled});
}
void MainScript::hshapebutton() {
    choose_shape(*this, {&MainScript::hshapecurrent, &MainScript::hshapesample, Bars::Walled});
}
void MainScript::Ishapebutton() {
    choose_shape(*this, {&MainScript::ishapecurrent, &MainScript::ishapesample, Bars::Walled});
}
void MainScript::shshapebutton() {
    choose_shape(*this, {&MainScript::shshapecurrent, &MainScript::shshapesample, Bars::Walled});
}
void MainScript::rshapebutton() {
    choose_shape(*this, {&MainScript::rshapecurrent, &MainScript::rshapesample, Bars::Circle});
}
void MainScript::rhshapebutton() {
    choose_shape(*this, {&MainScript::rhshapecurrent, &MainScript::rhshapesample, Bars::Tube});
}

// [SECTION] Typed dimensions

void MainScript::inputbreedte(const std::string& text) {
    type_dimension(*this, text, dimension_of(&MainScript::breedte));
}

void MainScript::inputhoogte(const std::string& text) {
    type_dimension(*this, text, dimension_of(&MainScript::hoogte));
}

void MainScript::inputouterradius(const std::string& text) {
    type_dimension(*this, text, dimension_of(&MainScript::outerradius));
}

void MainScript::inputdikte(const std::string& text) {
    type_dimension(*this, text, dimension_of(&MainScript::dikte));
}

void MainScript::inputdiktetube(const std::string& text) {
    type_dimension(*this, text, dimension_of(&MainScript::diktetube));
}

// [SECTION] Units

namespace {

// A unit choice for a plate dimension: remembered, the typed value re-read in it, the beam
// rebuilt and both cameras re-aimed.
void choose_unit(MainScript& ms, int unit, float MainScript::*stored) {
    take_unit(ms, dimension_of(stored), unit);
    ms.refresh();
    ms.iso_reaim();
    ms.ortho_reaim();
}

} // namespace

void MainScript::dropdownunitbreedte(int inputunit) {
    choose_unit(*this, inputunit, &MainScript::breedte);
}

void MainScript::dropdownunithoogte(int inputunit) {
    choose_unit(*this, inputunit, &MainScript::hoogte);
}

void MainScript::dropdownunitdikte(int inputunit) {
    choose_unit(*this, inputunit, &MainScript::dikte);
}

void MainScript::dropdownunitouterradius(int inputunit) {
    take_unit(*this, dimension_of(&MainScript::outerradius), inputunit);
    // Round shapes are as wide and as high as their diameter, whatever shape is current.
    breedte = hoogte = outerradius + outerradius;
    if (rhshapecurrent) rebuild_tube_sample();
    refresh();
    iso_reaim();
    ortho_reaim();
}

void MainScript::dropdownunitdiktetube(int inputunit) {
    take_unit(*this, dimension_of(&MainScript::diktetube), inputunit);
    rebuild_tube_sample();
    refresh();
}

// [SECTION] Blinking dimension arrows

Routine MainScript::blinkbreedte() {
    activebreedteblink = true;
    std::vector<Handle> sprites = sprites_of(arbreedteparent);
    for (int i = 0; i < 2; ++i) {
        tint(sprites, black);
        co_await wait(0.6);
        tint(sprites, white);
        co_await wait(0.6);
    }
    tint(sprites, black);
    activebreedteblink = false;
}

Routine MainScript::blinkhoogte() {
    activehoogteblink = true;
    std::vector<Handle> sprites = sprites_of(arhoogteparent);
    tint(sprites, black);
    co_await wait(0.4);
    tint(sprites, white);
    co_await wait(0.5);
    tint(sprites, black);
    activehoogteblink = false;
}

} // namespace tv
