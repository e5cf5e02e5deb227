// The controller's field table (see controller_fields.h) and the check of the handles it lists.
#include "model/controller_fields.h"

#include "platform/components.h"

#include <algorithm>
#include <stdexcept>

namespace tv {

namespace {

using enum FieldOwner;

// The name is the member's own, spelt once: a macro, because no function can turn a member into
// its name.
#define FIELD(member, unit, owner, use, ...)                                                       \
    ControllerField {                                                                              \
#member, &MainScript::member, unit, owner, use, std::optional < ValueRange> {              \
            __VA_ARGS__                                                                            \
        }                                                                                          \
    }
// A part of a slide keeps the name it had as a field of its own, which dumps and scripts use.
#define SLIDE_FIELD(name, slide, part, unit, owner, use, ...)                                      \
    ControllerField {                                                                              \
#name, SlidePart < decltype(Slide::part)>{&MainScript::slide, &Slide::part }, unit, owner, \
                                                  use, std::optional < ValueRange> {               \
            __VA_ARGS__                                                                            \
        }                                                                                          \
    }

// The ranges that keep a script's values to what the controls can ask for: the render quality
// slider gives at most 500 slices, the wizard has nine screens, a slider runs from 0 to 1, the
// sensitivity slider's top gives the fastest turning.
constexpr double most_slices = MainScript::slices_per_quality;
constexpr ValueRange sign{-1, 1, true};
// A count never falls below zero.
constexpr ValueRange count{0, any_int.highest, true};
// Every duration the scene and the controls use is a few seconds; a minute admits them all and
// keeps an animation from never ending.
constexpr ValueRange duration{0, 60};
// The free camera never stands farther from its pivot than it can see.
constexpr ValueRange camera_distance{-Camera{}.far_plane, Camera{}.far_plane};

const ControllerField rows[] = {
    // Listed in the dump, in its order.
    FIELD(enddeflection, "m", BeamModel, Dumped),
    FIELD(endrotation, "degrees", BeamModel, Dumped),
    FIELD(iforce, "as typed", BeamModel, Dumped),
    FIELD(force, "N", BeamModel, Dumped),
    FIELD(ilocforce, "as typed", BeamModel, Dumped),
    FIELD(locforce, "m", BeamModel, Dumped),
    FIELD(length, "m", BeamModel, Dumped),
    FIELD(ilength, "as typed", BeamModel, Dumped),
    FIELD(ibreedte, "as typed", BeamModel, Dumped),
    FIELD(ihoogte, "as typed", BeamModel, Dumped),
    FIELD(idikte, "as typed", BeamModel, Dumped),
    FIELD(idiktetube, "as typed", BeamModel, Dumped),
    FIELD(iouterradius, "as typed", BeamModel, Dumped),
    FIELD(emod, "Pa", BeamModel, Dumped),
    FIELD(inertiaZ, "m^4", BeamModel, Dumped),
    FIELD(inertiaY, "m^4", BeamModel, Dumped),
    FIELD(density, "kg/m^3", BeamModel, Dumped),
    FIELD(volume, "m^3", BeamModel, Dumped),
    FIELD(mass, "kg", BeamModel, Dumped),
    FIELD(breedte, "m", BeamModel, Dumped),
    FIELD(hoogte, "m", BeamModel, Dumped),
    FIELD(dikte, "m", BeamModel, Dumped),
    FIELD(outerradius, "m", BeamModel, Dumped),
    FIELD(diktetube, "m", BeamModel, Dumped),
    FIELD(plusofmin1, "", BeamModel, Dumped, sign),
    FIELD(yofz, "", BeamModel, Dumped),
    FIELD(number, "", BeamModel, Dumped, ValueRange{0, most_slices, true}),
    FIELD(yposdefl, "m", BeamModel, Dumped),
    FIELD(yposrot, "rad", BeamModel, Dumped),
    FIELD(zposdefl, "m", BeamModel, Dumped),
    FIELD(zposrot, "rad", BeamModel, Dumped),
    FIELD(step, "m", BeamModel, Dumped),
    FIELD(simulate, "", BeamModel, Dumped),
    FIELD(includeownweight, "", BeamModel, Dumped),
    FIELD(totnumberslices, "", BeamModel, Dumped, ValueRange{1, most_slices, true}),
    FIELD(currentsample, "", BeamModel, Dumped | Bound),
    FIELD(ymaxdefl, "m", BeamModel, Dumped),
    FIELD(ymaxrot, "rad", BeamModel, Dumped),
    FIELD(zmaxdefl, "m", BeamModel, Dumped),
    FIELD(zmaxrot, "rad", BeamModel, Dumped),
    FIELD(totmaxdefl, "m", BeamModel, Dumped),
    FIELD(totmaxrot, "rad", BeamModel, Dumped),
    FIELD(totposdefl, "m", BeamModel, Dumped),
    FIELD(squarecurrent, "", BeamModel, Dumped),
    FIELD(ushapecurrent, "", BeamModel, Dumped),
    FIELD(hshapecurrent, "", BeamModel, Dumped),
    FIELD(ishapecurrent, "", BeamModel, Dumped),
    FIELD(shshapecurrent, "", BeamModel, Dumped),
    FIELD(rshapecurrent, "", BeamModel, Dumped),
    FIELD(rhshapecurrent, "", BeamModel, Dumped),
    FIELD(functiongreen, "", BeamModel, Dumped),
    FIELD(dsyieldtype, "", BeamModel, Dumped),
    FIELD(yieldstress, "Pa", BeamModel, Dumped),
    FIELD(minsizeweight, "m", BeamModel, Dumped),
    FIELD(weightstring, "", BeamModel, Dumped),
    FIELD(orientationweight, "", BeamModel, Dumped),
    FIELD(lengthselection, "m", BeamModel, Dumped),
    FIELD(exaggeratednumber, "", BeamModel, Dumped),
    FIELD(loadingbool, "", BeamModel, Dumped),
    FIELD(a, "m", BeamModel, Dumped),
    FIELD(maxydefl, "m", BeamModel, Dumped),
    FIELD(maxzdefl, "m", BeamModel, Dumped),
    FIELD(maxyrot, "rad", BeamModel, Dumped),
    FIELD(maxzrot, "rad", BeamModel, Dumped),
    FIELD(numberemptyfieldswipe04, "", BeamModel, Dumped, count),
    FIELD(scalearrows, "m", Render, Dumped),
    FIELD(undeformedbeam, "", Render, Dumped),
    FIELD(selectedslice, "", Results, Dumped | Bound),
    FIELD(chosenintslider, "", Results, Dumped, ValueRange{0, most_slices - 1, true}),
    FIELD(summarydetails, "", Results, Dumped),
    FIELD(chosennewmaterialnumber, "", Materials, Dumped, any_int),
    FIELD(new_name_material, "", Materials, Dumped),
    FIELD(new_emod, "Pa", Materials, Dumped),
    FIELD(new_yield, "Pa", Materials, Dumped),
    FIELD(new_density, "kg/m^3", Materials, Dumped),
    FIELD(recentinputunitbreedte, "", Shapes, Dumped, any_int),
    FIELD(recentinputunithoogte, "", Shapes, Dumped, any_int),
    FIELD(recentinputunitdikte, "", Shapes, Dumped, any_int),
    FIELD(recentinputunitdiktetube, "", Shapes, Dumped, any_int),
    FIELD(recentinputunitouterradius, "", Shapes, Dumped, any_int),
    FIELD(recentinputunitlengte, "", LengthAndForces, Dumped, any_int),
    FIELD(activebreedteblink, "", Shapes, Dumped),
    FIELD(activehoogteblink, "", Shapes, Dumped),
    FIELD(readdisclaimersave, "", Flow, Dumped),
    FIELD(us_units, "", Flow, Dumped),
    FIELD(fade_logo, "", Flow, Dumped),
    FIELD(screenratio, "", Flow, Dumped),
    FIELD(wanted_screenratio, "", Flow, Dumped),
    FIELD(currentswipescreen, "", Flow, Dumped, screen_index),
    SLIDE_FIELD(swipescreenbool, screen_slide, running, "", Flow, Dumped),
    SLIDE_FIELD(Swcurrentlerptime, screen_slide, elapsed, "s", Flow, Dumped, duration),
    SLIDE_FIELD(Swslidelerptime, screen_slide, duration, "s", Flow, Dumped, duration),
    FIELD(swipingallowed, "", Flow, Dumped),
    FIELD(mainmenuoutbool, "", Flow, Dumped),
    SLIDE_FIELD(slidemainmenubool, main_menu_slide, running, "", Flow, Dumped),
    FIELD(firsttimeopenmainmenu, "", Flow, Dumped),
    SLIDE_FIELD(mmcurrentlerptime, main_menu_slide, elapsed, "s", Flow, Dumped, duration),
    SLIDE_FIELD(mmslidelerptime, main_menu_slide, duration, "s", Flow, Dumped, duration),
    SLIDE_FIELD(activateslide, panel_slide, running, "", Gestures, Dumped),
    FIELD(slidebool, "", Gestures, Dumped),
    SLIDE_FIELD(slidelerptime, panel_slide, duration, "s", Gestures, Dumped, duration),
    SLIDE_FIELD(slidemenubool, lower_part_slide, running, "", Gestures, Dumped),
    SLIDE_FIELD(slidesettingsmenubool, settings_slide, running, "", Gestures, Dumped),
    FIELD(slidesettingsmenuisout, "", Gestures, Dumped),
    SLIDE_FIELD(changecamera, iso_slide, running, "", Cameras, Dumped),
    SLIDE_FIELD(lerptime, iso_slide, duration, "s", Cameras, Dumped, duration),
    FIELD(changecamerafactor, "", Cameras, Dumped),
    SLIDE_FIELD(changecameraort, ortho_slide, running, "", Cameras, Dumped),
    SLIDE_FIELD(Oslidelerptime, ortho_slide, duration, "s", Cameras, Dumped, duration),
    FIELD(cameraortposY, "m", Cameras, Dumped),
    FIELD(activefreecamera, "", Cameras, Dumped),
    FIELD(freecameraallowed, "", Cameras, Dumped),
    FIELD(camuserpcspeed, "", Cameras, Dumped, ValueRange{0, MainScript::most_pc_speed}),
    FIELD(camuserandroidspeed, "", Cameras, Dumped, ValueRange{0, MainScript::most_android_speed}),
    FIELD(invertedh, "", Cameras, Dumped, sign),
    FIELD(invertedv, "", Cameras, Dumped, sign),
    FIELD(sliderzoomfloat, "", Cameras, Dumped, slider_value),
    FIELD(zoomfloat, "m", Cameras, Dumped, camera_distance),
    FIELD(sliderzoomchangingbool, "", Cameras, Dumped),
    // Bound by the scene and read by the operations; the ones the app fills in while it runs
    // (the slices made last, the current screen, ...) are not listed.
    FIELD(containersubmenuBS, "", LoadList, Bound),
    FIELD(containersubmenuBS_originalstore, "", LengthAndForces, Bound),
    FIELD(BSsubmenuendofbeam, "", LengthAndForces, Bound),
    FIELD(BSsubmenumidbeam, "", LengthAndForces, Bound),
    FIELD(BSsubmenuuniform, "", LengthAndForces, Bound),
    FIELD(BSsubmenumoment, "", LengthAndForces, Bound),
    FIELD(BSsubmenupartial, "", LengthAndForces, Bound),
    FIELD(inertiafield, "", SectionProperties, Bound),
    FIELD(emodfield, "", SectionProperties, Bound),
    FIELD(canvasberekening, "", SectionProperties, Bound),
    FIELD(canvasinertia, "", SectionProperties, Bound),
    FIELD(volumetext, "", SectionProperties, Bound),
    FIELD(masstext, "", SectionProperties, Bound),
    FIELD(parentundeformedbeam, "", Render, Bound),
    FIELD(rendereroverall, "", Render, Bound),
    FIELD(arbreedter, "", Render, Bound),
    FIELD(arbreedtel, "", Render, Bound),
    FIELD(arbreedtem, "", Render, Bound),
    FIELD(arhoogter, "", Render, Bound),
    FIELD(arhoogtel, "", Render, Bound),
    FIELD(arhoogtem, "", Render, Bound),
    FIELD(arbreedteparent, "", Render, Bound),
    FIELD(arhoogteparent, "", Render, Bound),
    FIELD(arparent, "", SectionProperties, Bound),
    FIELD(weight, "", Render, Bound),
    FIELD(arrowweight, "", Render, Bound),
    FIELD(uniformweight, "", Render, Bound),
    FIELD(parentweights, "", Render, Bound),
    FIELD(OGObjectsParent, "", Flow, Bound),
    FIELD(resultsslider, "", Results, Bound),
    FIELD(parentsim, "", Results, Bound),
    FIELD(emptyselectedslice, "", Results, Bound),
    FIELD(locationtext, "", Results, Bound),
    FIELD(deflectionytext, "", Results, Bound),
    FIELD(rotationytext, "", Results, Bound),
    FIELD(deflectionztext, "", Results, Bound),
    FIELD(rotationztext, "", Results, Bound),
    FIELD(exa_toggle, "", Results, Bound),
    FIELD(exaggeratedtoggle, "", Results, Bound),
    FIELD(sigmayield, "", Results, Bound),
    FIELD(gradientimage, "", Results, Bound),
    FIELD(diagramspage, "", Results, Bound),
    FIELD(diagramsslider, "", Results, Bound),
    FIELD(canvasnewmaterial, "", Materials, Bound),
    FIELD(parentmaterialbuttons, "", Materials, Bound),
    FIELD(button_new_material_prefab, "", Materials, Bound),
    FIELD(hoogteinputbar, "", Shapes, Bound),
    FIELD(breedteinputbar, "", Shapes, Bound),
    FIELD(dikteinputbar, "", Shapes, Bound),
    FIELD(dikteinputbarduplicaat, "", Shapes, Bound),
    FIELD(outerradiusinputbar, "", Shapes, Bound),
    FIELD(diktetubeinputbar, "", Shapes, Bound),
    FIELD(breedtefield, "", Shapes, Bound),
    FIELD(hoogtefield, "", Shapes, Bound),
    FIELD(breedtefieldduplicaat, "", Shapes, Bound),
    FIELD(hoogtefieldduplicaat, "", Shapes, Bound),
    FIELD(canvasbelasting, "", LengthAndForces, Bound),
    FIELD(canvasmainmenu, "", Flow, Bound),
    FIELD(canvasstart, "", Flow, Bound),
    FIELD(canvaseasymode, "", Flow, Bound),
    FIELD(canvasslidingmain, "", Flow, Bound),
    FIELD(canvasemodkeuze, "", Flow, Bound),
    FIELD(canvaslearnmore, "", Flow, Bound),
    FIELD(disclaimer_popup, "", Flow, Bound),
    FIELD(logo_quorvell, "", Flow, Bound),
    FIELD(whole_logo_quorvell, "", Flow, Bound),
    FIELD(text_logo_quorvell, "", Flow, Bound),
    FIELD(helpscriptobject, "", Flow, Bound),
    FIELD(spawnlinks, "", Flow, Bound),
    FIELD(spawnrechts, "", Flow, Bound),
    FIELD(targetlocationslide, "", Flow, Bound),
    FIELD(spinningarrowsparent, "", Flow, Bound),
    FIELD(stepnametext, "", Flow, Bound),
    FIELD(mmparent, "", Flow, Bound),
    FIELD(mmpos1T, "", Flow, Bound),
    FIELD(mmpos2T, "", Flow, Bound),
    FIELD(invisiblequitmainmenubutton, "", Flow, Bound),
    FIELD(mainmenu2, "", Flow, Bound),
    FIELD(mm2ndpos, "", Flow, Bound),
    FIELD(antwoordenddeflection, "", Gestures, Bound),
    FIELD(antwoordendrotation, "", Gestures, Bound),
    FIELD(imageloadingcircle, "", Gestures, Bound),
    FIELD(fillloadingcircle, "", Gestures, Bound),
    FIELD(slidecanvas, "", Gestures, Bound),
    FIELD(arrow, "", Gestures, Bound),
    FIELD(smparent, "", Gestures, Bound),
    FIELD(smpos1T, "", Gestures, Bound),
    FIELD(smpos2T, "", Gestures, Bound),
    FIELD(ssmparent, "", Gestures, Bound),
    FIELD(ssmpos1T, "", Gestures, Bound),
    FIELD(ssmpos2T, "", Gestures, Bound),
    FIELD(Cameraiso, "", SectionProperties, Bound),
    FIELD(Cameraort, "", SectionProperties, Bound),
    FIELD(Camerauser, "", Cameras, Bound),
    FIELD(camerauserparentT, "", Cameras, Bound),
    FIELD(center, "", Cameras, Bound),
    FIELD(hulppijlenbegin, "", Cameras, Bound),
};

#undef SLIDE_FIELD
#undef FIELD

} // namespace

std::span<const ControllerField> controller_fields() { return rows; }

std::vector<std::string> unbound_handles(const MainScript& ms) {
    std::vector<std::string> missing;
    for (const ControllerField& f : rows) {
        if (!(f.use & Bound)) continue;
        if (auto* handle = std::get_if<Handle MainScript::*>(&f.member); handle && !(ms.**handle))
            missing.emplace_back(f.name);
    }
    for (std::size_t i = 0; i < ms.swipescreens.size(); ++i)
        if (!ms.swipescreens[i]) missing.push_back("swipescreens[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < ms.diagramplots.size(); ++i)
        if (!ms.diagramplots[i]) missing.push_back("diagramplots[" + std::to_string(i) + "]");
    return missing;
}

void require_bound_handles(const MainScript& ms) {
    const std::vector<std::string> missing = unbound_handles(ms);
    if (missing.empty()) return;
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    throw std::logic_error("the app scene leaves the controller's handles unbound: " + names);
}

} // namespace tv
