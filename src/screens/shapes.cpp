// The cross-section screens: the seven shape buttons, the typed dimensions and their units,
// the tube sample's rebuild and the blinking of the dimension arrows.
#include "model/main_script.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "render/tube_behaviours.h"

namespace tv {

namespace {

enum class Bars { Rectangle, Walled, Circle, Tube };

void show(Handle& o, bool on) {
    if (o) o->set_active(on);
}

// Which input bars a shape shows: width and height, the two thickness bars, outer radius,
// tube wall.
void show_bars(MainScript& ms, Bars bars) {
    const bool rect = bars == Bars::Rectangle || bars == Bars::Walled;
    show(ms.hoogteinputbar, rect);
    show(ms.breedteinputbar, rect);
    show(ms.dikteinputbar, bars == Bars::Walled);
    show(ms.dikteinputbarduplicaat, bars == Bars::Walled);
    show(ms.outerradiusinputbar, !rect);
    show(ms.diktetubeinputbar, bars == Bars::Tube);
}

// Re-reads a typed value in the unit of index `unit`; any other index leaves `stored` alone.
void convert(float typed, int unit, float& stored) {
    if (auto v = length_from_unit(typed, unit)) stored = *v;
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
    undeformedvoid();
    undeformedrender();
    altintertiacalculatebtn();
}

void MainScript::iso_reaim() {
    currentlerptime = 0;
    if (Cameraiso) campos1 = Cameraiso->position();
    changecamera = true;
}

void MainScript::ortho_reaim() {
    Ocurrentlerptime = 0;
    if (Cameraort) {
        ortpos1 = Cameraort->position();
        if (Cameraort->camera) ortsize1 = Cameraort->camera->orthographic_size;
    }
    changecameraort = true;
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
    for (bool MainScript::*f : {&MainScript::squarecurrent, &MainScript::ushapecurrent,
                                &MainScript::hshapecurrent, &MainScript::ishapecurrent,
                                &MainScript::shshapecurrent, &MainScript::rshapecurrent,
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
}

} // namespace

void MainScript::squarebutton() { choose_shape(*this, {&MainScript::squarecurrent, &MainScript::squaresample, Bars::Rectangle}); }
void MainScript::ushapebutton() { choose_shape(*this, {&MainScript::ushapecurrent, &MainScript::ushapesample, Bars::Walled}); }
void MainScript::hshapebutton() { choose_shape(*this, {&MainScript::hshapecurrent, &MainScript::hshapesample, Bars::Walled}); }
void MainScript::Ishapebutton() { choose_shape(*this, {&MainScript::ishapecurrent, &MainScript::ishapesample, Bars::Walled}); }
void MainScript::shshapebutton() { choose_shape(*this, {&MainScript::shshapecurrent, &MainScript::shshapesample, Bars::Walled}); }
void MainScript::rshapebutton() { choose_shape(*this, {&MainScript::rshapecurrent, &MainScript::rshapesample, Bars::Circle}); }
void MainScript::rhshapebutton() { choose_shape(*this, {&MainScript::rhshapecurrent, &MainScript::rhshapesample, Bars::Tube}); }

// [SECTION] Typed dimensions

void MainScript::inputbreedte(const std::string& text) {
    auto v = parse_number(text);
    if (!v) return;
    ibreedte = *v;
    dropdownunitbreedte(recentinputunitbreedte);
    refresh();
    iso_reaim();
    ortho_reaim();
}

void MainScript::inputhoogte(const std::string& text) {
    auto v = parse_number(text);
    if (!v) return;
    ihoogte = *v;
    dropdownunithoogte(recentinputunithoogte);
    refresh();
    iso_reaim();
    ortho_reaim();
}

void MainScript::inputouterradius(const std::string& text) {
    auto v = parse_number(text);
    if (!v) return;
    iouterradius = *v;
    dropdownunitouterradius(recentinputunitouterradius);
    refresh();
    iso_reaim();
    ortho_reaim();
}

void MainScript::inputdikte(const std::string& text) {
    auto v = parse_number(text);
    if (!v) return;
    idikte = *v;
    dropdownunitdikte(recentinputunitdikte);
    refresh();
}

void MainScript::inputdiktetube(const std::string& text) {
    auto v = parse_number(text);
    if (!v) return;
    idiktetube = *v;
    dropdownunitdiktetube(recentinputunitdiktetube);
    refresh();
}

// [SECTION] Units

void MainScript::dropdownunitbreedte(int inputunit) {
    recentinputunitbreedte = inputunit;
    convert(ibreedte, inputunit, breedte);
    refresh();
    iso_reaim();
    ortho_reaim();
}

void MainScript::dropdownunithoogte(int inputunit) {
    recentinputunithoogte = inputunit;
    convert(ihoogte, inputunit, hoogte);
    refresh();
    iso_reaim();
    ortho_reaim();
}

void MainScript::dropdownunitdikte(int inputunit) {
    recentinputunitdikte = inputunit;
    convert(idikte, inputunit, dikte);
    refresh();
    iso_reaim();
    ortho_reaim();
}

void MainScript::dropdownunitouterradius(int inputunit) {
    recentinputunitouterradius = inputunit;
    convert(iouterradius, inputunit, outerradius);
    // Round shapes are as wide and as high as their diameter, whatever shape is current.
    breedte = hoogte = outerradius + outerradius;
    if (rhshapecurrent) rebuild_tube_sample();
    refresh();
    iso_reaim();
    ortho_reaim();
}

void MainScript::dropdownunitdiktetube(int inputunit) {
    recentinputunitdiktetube = inputunit;
    convert(idiktetube, inputunit, diktetube);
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
