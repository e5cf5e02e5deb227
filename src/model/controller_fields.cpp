// The controller's field table (see controller_fields.h) and the check of the handles it lists.
#include "model/controller_fields.h"

#include "platform/components.h"

#include <algorithm>
#include <stdexcept>

namespace tv {

namespace {

using enum FieldOwner;

// The ranges that keep a script's values to what the controls can ask for: the render quality
// slider gives at most 500 slices, the wizard has nine screens, a slider runs from 0 to 1, the
// sensitivity slider's top gives the fastest turning.
constexpr double most_slices = MainScript::slices_per_quality;
// Shared by the rows of plusofmin1, invertedh and invertedv, so a change here reaches all three.
// The bounds are -1 and 1, with 0 lying between them. The third argument is given for signs,
// counts and indices and left out for durations, speeds, distances and slider positions, which may
// take fractions. It belongs to the range and not to the member's type, so a new row for a stepped
// value has to ask for it.
constexpr ValueRange sign{-1, 1, true};
// A count never falls below zero.
constexpr ValueRange count{0, any_int.highest, true};
// Every duration the scene and the controls use is a few seconds; a minute admits them all and
// keeps an animation from never ending.
constexpr ValueRange duration{0, 60};
// The free camera never stands farther from its pivot than it can see.
constexpr ValueRange camera_distance{-Camera{}.far_plane, Camera{}.far_plane};

// Each row spells the name the dump and scripts use beside its member: the member can be renamed
// without changing what they read.
const ControllerField rows[] = {
    // Listed in the dump, in its order.
    {"enddeflection", &MainScript::enddeflection, "m", BeamModel, Dumped},
    {"endrotation", &MainScript::endrotation, "degrees", BeamModel, Dumped},
    {"iforce", &MainScript::iforce, "as typed", BeamModel, Dumped},
    {"force", &MainScript::force, "N", BeamModel, Dumped},
    {"ilocforce", &MainScript::ilocforce, "as typed", BeamModel, Dumped},
    {"locforce", &MainScript::locforce, "m", BeamModel, Dumped},
    {"length", &MainScript::length, "m", BeamModel, Dumped},
    {"ilength", &MainScript::ilength, "as typed", BeamModel, Dumped},
    {"ibreedte", &MainScript::ibreedte, "as typed", BeamModel, Dumped},
    {"ihoogte", &MainScript::ihoogte, "as typed", BeamModel, Dumped},
    {"idikte", &MainScript::idikte, "as typed", BeamModel, Dumped},
    {"idiktetube", &MainScript::idiktetube, "as typed", BeamModel, Dumped},
    {"iouterradius", &MainScript::iouterradius, "as typed", BeamModel, Dumped},
    {"emod", &MainScript::emod, "Pa", BeamModel, Dumped},
    {"inertiaZ", &MainScript::inertiaZ, "m^4", BeamModel, Dumped},
    {"inertiaY", &MainScript::inertiaY, "m^4", BeamModel, Dumped},
    {"density", &MainScript::density, "kg/m^3", BeamModel, Dumped},
    {"volume", &MainScript::volume, "m^3", BeamModel, Dumped},
    {"mass", &MainScript::mass, "kg", BeamModel, Dumped},
    {"breedte", &MainScript::breedte, "m", BeamModel, Dumped},
    {"hoogte", &MainScript::hoogte, "m", BeamModel, Dumped},
    {"dikte", &MainScript::dikte, "m", BeamModel, Dumped},
    {"outerradius", &MainScript::outerradius, "m", BeamModel, Dumped},
    {"diktetube", &MainScript::diktetube, "m", BeamModel, Dumped},
    {"plusofmin1", &MainScript::plusofmin1, "", BeamModel, Dumped, sign},
    {"yofz", &MainScript::yofz, "", BeamModel, Dumped},
    {"number", &MainScript::number, "", BeamModel, Dumped, ValueRange{0, most_slices, true}},
    {"yposdefl", &MainScript::yposdefl, "m", BeamModel, Dumped},
    {"yposrot", &MainScript::yposrot, "rad", BeamModel, Dumped},
    {"zposdefl", &MainScript::zposdefl, "m", BeamModel, Dumped},
    {"zposrot", &MainScript::zposrot, "rad", BeamModel, Dumped},
    {"step", &MainScript::step, "m", BeamModel, Dumped},
    {"simulate", &MainScript::simulate, "", BeamModel, Dumped},
    {"includeownweight", &MainScript::includeownweight, "", BeamModel, Dumped},
    {"totnumberslices", &MainScript::totnumberslices, "", BeamModel, Dumped,
     ValueRange{1, most_slices, true}},
    {"currentsample", &MainScript::currentsample, "", BeamModel, Dumped | Bound},
    {"ymaxdefl", &MainScript::ymaxdefl, "m", BeamModel, Dumped},
    {"ymaxrot", &MainScript::ymaxrot, "rad", BeamModel, Dumped},
    {"zmaxdefl", &MainScript::zmaxdefl, "m", BeamModel, Dumped},
    {"zmaxrot", &MainScript::zmaxrot, "rad", BeamModel, Dumped},
    {"totmaxdefl", &MainScript::totmaxdefl, "m", BeamModel, Dumped},
    {"totmaxrot", &MainScript::totmaxrot, "rad", BeamModel, Dumped},
    {"totposdefl", &MainScript::totposdefl, "m", BeamModel, Dumped},
    {"squarecurrent", &MainScript::squarecurrent, "", BeamModel, Dumped},
    {"ushapecurrent", &MainScript::ushapecurrent, "", BeamModel, Dumped},
    {"hshapecurrent", &MainScript::hshapecurrent, "", BeamModel, Dumped},
    {"ishapecurrent", &MainScript::ishapecurrent, "", BeamModel, Dumped},
    {"shshapecurrent", &MainScript::shshapecurrent, "", BeamModel, Dumped},
    {"rshapecurrent", &MainScript::rshapecurrent, "", BeamModel, Dumped},
    {"rhshapecurrent", &MainScript::rhshapecurrent, "", BeamModel, Dumped},
    {"functiongreen", &MainScript::functiongreen, "", BeamModel, Dumped},
    {"dsyieldtype", &MainScript::dsyieldtype, "", BeamModel, Dumped},
    {"yieldstress", &MainScript::yieldstress, "Pa", BeamModel, Dumped},
    {"minsizeweight", &MainScript::minsizeweight, "m", BeamModel, Dumped},
    {"weightstring", &MainScript::weightstring, "", BeamModel, Dumped},
    {"orientationweight", &MainScript::orientationweight, "", BeamModel, Dumped},
    {"lengthselection", &MainScript::lengthselection, "m", BeamModel, Dumped},
    {"exaggeratednumber", &MainScript::exaggeratednumber, "", BeamModel, Dumped},
    {"loadingbool", &MainScript::loadingbool, "", BeamModel, Dumped},
    {"a", &MainScript::a, "m", BeamModel, Dumped},
    {"maxydefl", &MainScript::maxydefl, "m", BeamModel, Dumped},
    {"maxzdefl", &MainScript::maxzdefl, "m", BeamModel, Dumped},
    {"maxyrot", &MainScript::maxyrot, "rad", BeamModel, Dumped},
    {"maxzrot", &MainScript::maxzrot, "rad", BeamModel, Dumped},
    {"numberemptyfieldswipe04", &MainScript::numberemptyfieldswipe04, "", BeamModel, Dumped, count},
    {"scalearrows", &MainScript::scalearrows, "m", Render, Dumped},
    {"undeformedbeam", &MainScript::undeformedbeam, "", Render, Dumped},
    {"selectedslice", &MainScript::selectedslice, "", Results, Dumped | Bound},
    {"chosenintslider", &MainScript::chosenintslider, "", Results, Dumped,
     ValueRange{0, most_slices - 1, true}},
    {"summarydetails", &MainScript::summarydetails, "", Results, Dumped},
    {"chosennewmaterialnumber", &MainScript::chosennewmaterialnumber, "", Materials, Dumped,
     any_int},
    {"new_name_material", &MainScript::new_name_material, "", Materials, Dumped},
    {"new_emod", &MainScript::new_emod, "Pa", Materials, Dumped},
    {"new_yield", &MainScript::new_yield, "Pa", Materials, Dumped},
    {"new_density", &MainScript::new_density, "kg/m^3", Materials, Dumped},
    {"recentinputunitbreedte", &MainScript::recentinputunitbreedte, "", Shapes, Dumped, any_int},
    {"recentinputunithoogte", &MainScript::recentinputunithoogte, "", Shapes, Dumped, any_int},
    {"recentinputunitdikte", &MainScript::recentinputunitdikte, "", Shapes, Dumped, any_int},
    {"recentinputunitdiktetube", &MainScript::recentinputunitdiktetube, "", Shapes, Dumped,
     any_int},
    {"recentinputunitouterradius", &MainScript::recentinputunitouterradius, "", Shapes, Dumped,
     any_int},
    {"recentinputunitlengte", &MainScript::recentinputunitlengte, "", LengthAndForces, Dumped,
     any_int},
    {"activebreedteblink", &MainScript::activebreedteblink, "", Shapes, Dumped},
    {"activehoogteblink", &MainScript::activehoogteblink, "", Shapes, Dumped},
    {"readdisclaimersave", &MainScript::readdisclaimersave, "", Flow, Dumped},
    {"us_units", &MainScript::us_units, "", Flow, Dumped},
    {"fade_logo", &MainScript::fade_logo, "", Flow, Dumped},
    {"screenratio", &MainScript::screenratio, "", Flow, Dumped},
    {"wanted_screenratio", &MainScript::wanted_screenratio, "", Flow, Dumped},
    {"currentswipescreen", &MainScript::currentswipescreen, "", Flow, Dumped, screen_index},
    {"swipescreenbool",
     SlidePart<decltype(Slide::running)>{&MainScript::screen_slide, &Slide::running}, "", Flow,
     Dumped},
    {"Swcurrentlerptime",
     SlidePart<decltype(Slide::elapsed)>{&MainScript::screen_slide, &Slide::elapsed}, "s", Flow,
     Dumped, duration},
    {"Swslidelerptime",
     SlidePart<decltype(Slide::duration)>{&MainScript::screen_slide, &Slide::duration}, "s", Flow,
     Dumped, duration},
    {"swipingallowed", &MainScript::swipingallowed, "", Flow, Dumped},
    {"mainmenuoutbool", &MainScript::mainmenuoutbool, "", Flow, Dumped},
    {"slidemainmenubool",
     SlidePart<decltype(Slide::running)>{&MainScript::main_menu_slide, &Slide::running}, "", Flow,
     Dumped},
    {"firsttimeopenmainmenu", &MainScript::firsttimeopenmainmenu, "", Flow, Dumped},
    {"mmcurrentlerptime",
     SlidePart<decltype(Slide::elapsed)>{&MainScript::main_menu_slide, &Slide::elapsed}, "s", Flow,
     Dumped, duration},
    {"mmslidelerptime",
     SlidePart<decltype(Slide::duration)>{&MainScript::main_menu_slide, &Slide::duration}, "s",
     Flow, Dumped, duration},
    {"activateslide",
     SlidePart<decltype(Slide::running)>{&MainScript::panel_slide, &Slide::running}, "", Gestures,
     Dumped},
    {"slidebool", &MainScript::slidebool, "", Gestures, Dumped},
    {"slidelerptime",
     SlidePart<decltype(Slide::duration)>{&MainScript::panel_slide, &Slide::duration}, "s",
     Gestures, Dumped, duration},
    {"slidemenubool",
     SlidePart<decltype(Slide::running)>{&MainScript::lower_part_slide, &Slide::running}, "",
     Gestures, Dumped},
    {"slidesettingsmenubool",
     SlidePart<decltype(Slide::running)>{&MainScript::settings_slide, &Slide::running}, "",
     Gestures, Dumped},
    {"slidesettingsmenuisout", &MainScript::slidesettingsmenuisout, "", Gestures, Dumped},
    {"changecamera", SlidePart<decltype(Slide::running)>{&MainScript::iso_slide, &Slide::running},
     "", Cameras, Dumped},
    {"lerptime", SlidePart<decltype(Slide::duration)>{&MainScript::iso_slide, &Slide::duration},
     "s", Cameras, Dumped, duration},
    {"changecamerafactor", &MainScript::changecamerafactor, "", Cameras, Dumped},
    {"changecameraort",
     SlidePart<decltype(Slide::running)>{&MainScript::ortho_slide, &Slide::running}, "", Cameras,
     Dumped},
    {"Oslidelerptime",
     SlidePart<decltype(Slide::duration)>{&MainScript::ortho_slide, &Slide::duration}, "s", Cameras,
     Dumped, duration},
    {"cameraortposY", &MainScript::cameraortposY, "m", Cameras, Dumped},
    {"activefreecamera", &MainScript::activefreecamera, "", Cameras, Dumped},
    {"freecameraallowed", &MainScript::freecameraallowed, "", Cameras, Dumped},
    {"camuserpcspeed", &MainScript::camuserpcspeed, "", Cameras, Dumped,
     ValueRange{0, MainScript::most_pc_speed}},
    {"camuserandroidspeed", &MainScript::camuserandroidspeed, "", Cameras, Dumped,
     ValueRange{0, MainScript::most_android_speed}},
    {"invertedh", &MainScript::invertedh, "", Cameras, Dumped, sign},
    {"invertedv", &MainScript::invertedv, "", Cameras, Dumped, sign},
    {"sliderzoomfloat", &MainScript::sliderzoomfloat, "", Cameras, Dumped, slider_value},
    {"zoomfloat", &MainScript::zoomfloat, "m", Cameras, Dumped, camera_distance},
    {"sliderzoomchangingbool", &MainScript::sliderzoomchangingbool, "", Cameras, Dumped},
    // Bound by the scene and read by the operations; the ones the app fills in while it runs
    // (the slices made last, the current screen, ...) are not listed.
    {"containersubmenuBS", &MainScript::containersubmenuBS, "", LoadList, Bound},
    {"containersubmenuBS_originalstore", &MainScript::containersubmenuBS_originalstore, "",
     LengthAndForces, Bound},
    {"BSsubmenuendofbeam", &MainScript::BSsubmenuendofbeam, "", LengthAndForces, Bound},
    {"BSsubmenumidbeam", &MainScript::BSsubmenumidbeam, "", LengthAndForces, Bound},
    {"BSsubmenuuniform", &MainScript::BSsubmenuuniform, "", LengthAndForces, Bound},
    {"BSsubmenumoment", &MainScript::BSsubmenumoment, "", LengthAndForces, Bound},
    {"BSsubmenupartial", &MainScript::BSsubmenupartial, "", LengthAndForces, Bound},
    {"inertiafield", &MainScript::inertiafield, "", SectionProperties, Bound},
    {"emodfield", &MainScript::emodfield, "", SectionProperties, Bound},
    {"canvasberekening", &MainScript::canvasberekening, "", SectionProperties, Bound},
    {"canvasinertia", &MainScript::canvasinertia, "", SectionProperties, Bound},
    {"volumetext", &MainScript::volumetext, "", SectionProperties, Bound},
    {"masstext", &MainScript::masstext, "", SectionProperties, Bound},
    {"parentundeformedbeam", &MainScript::parentundeformedbeam, "", Render, Bound},
    {"rendereroverall", &MainScript::rendereroverall, "", Render, Bound},
    {"arbreedter", &MainScript::arbreedter, "", Render, Bound},
    {"arbreedtel", &MainScript::arbreedtel, "", Render, Bound},
    {"arbreedtem", &MainScript::arbreedtem, "", Render, Bound},
    {"arhoogter", &MainScript::arhoogter, "", Render, Bound},
    {"arhoogtel", &MainScript::arhoogtel, "", Render, Bound},
    {"arhoogtem", &MainScript::arhoogtem, "", Render, Bound},
    {"arbreedteparent", &MainScript::arbreedteparent, "", Render, Bound},
    {"arhoogteparent", &MainScript::arhoogteparent, "", Render, Bound},
    {"arparent", &MainScript::arparent, "", SectionProperties, Bound},
    {"weight", &MainScript::weight, "", Render, Bound},
    {"arrowweight", &MainScript::arrowweight, "", Render, Bound},
    {"uniformweight", &MainScript::uniformweight, "", Render, Bound},
    {"parentweights", &MainScript::parentweights, "", Render, Bound},
    {"OGObjectsParent", &MainScript::OGObjectsParent, "", Flow, Bound},
    {"resultsslider", &MainScript::resultsslider, "", Results, Bound},
    {"parentsim", &MainScript::parentsim, "", Results, Bound},
    {"emptyselectedslice", &MainScript::emptyselectedslice, "", Results, Bound},
    {"locationtext", &MainScript::locationtext, "", Results, Bound},
    {"deflectionytext", &MainScript::deflectionytext, "", Results, Bound},
    {"rotationytext", &MainScript::rotationytext, "", Results, Bound},
    {"deflectionztext", &MainScript::deflectionztext, "", Results, Bound},
    {"rotationztext", &MainScript::rotationztext, "", Results, Bound},
    {"exa_toggle", &MainScript::exa_toggle, "", Results, Bound},
    {"exaggeratedtoggle", &MainScript::exaggeratedtoggle, "", Results, Bound},
    {"sigmayield", &MainScript::sigmayield, "", Results, Bound},
    {"gradientimage", &MainScript::gradientimage, "", Results, Bound},
    {"diagramspage", &MainScript::diagramspage, "", Results, Bound},
    {"diagramsslider", &MainScript::diagramsslider, "", Results, Bound},
    {"canvasnewmaterial", &MainScript::canvasnewmaterial, "", Materials, Bound},
    {"parentmaterialbuttons", &MainScript::parentmaterialbuttons, "", Materials, Bound},
    {"button_new_material_prefab", &MainScript::button_new_material_prefab, "", Materials, Bound},
    {"hoogteinputbar", &MainScript::hoogteinputbar, "", Shapes, Bound},
    {"breedteinputbar", &MainScript::breedteinputbar, "", Shapes, Bound},
    {"dikteinputbar", &MainScript::dikteinputbar, "", Shapes, Bound},
    {"dikteinputbarduplicaat", &MainScript::dikteinputbarduplicaat, "", Shapes, Bound},
    {"outerradiusinputbar", &MainScript::outerradiusinputbar, "", Shapes, Bound},
    {"diktetubeinputbar", &MainScript::diktetubeinputbar, "", Shapes, Bound},
    {"breedtefield", &MainScript::breedtefield, "", Shapes, Bound},
    {"hoogtefield", &MainScript::hoogtefield, "", Shapes, Bound},
    {"breedtefieldduplicaat", &MainScript::breedtefieldduplicaat, "", Shapes, Bound},
    {"hoogtefieldduplicaat", &MainScript::hoogtefieldduplicaat, "", Shapes, Bound},
    {"canvasbelasting", &MainScript::canvasbelasting, "", LengthAndForces, Bound},
    {"canvasmainmenu", &MainScript::canvasmainmenu, "", Flow, Bound},
    {"canvasstart", &MainScript::canvasstart, "", Flow, Bound},
    {"canvaseasymode", &MainScript::canvaseasymode, "", Flow, Bound},
    {"canvasslidingmain", &MainScript::canvasslidingmain, "", Flow, Bound},
    {"canvasemodkeuze", &MainScript::canvasemodkeuze, "", Flow, Bound},
    {"canvaslearnmore", &MainScript::canvaslearnmore, "", Flow, Bound},
    {"disclaimer_popup", &MainScript::disclaimer_popup, "", Flow, Bound},
    {"logo_quorvell", &MainScript::logo_quorvell, "", Flow, Bound},
    {"whole_logo_quorvell", &MainScript::whole_logo_quorvell, "", Flow, Bound},
    {"text_logo_quorvell", &MainScript::text_logo_quorvell, "", Flow, Bound},
    {"helpscriptobject", &MainScript::helpscriptobject, "", Flow, Bound},
    {"spawnlinks", &MainScript::spawnlinks, "", Flow, Bound},
    {"spawnrechts", &MainScript::spawnrechts, "", Flow, Bound},
    {"targetlocationslide", &MainScript::targetlocationslide, "", Flow, Bound},
    {"spinningarrowsparent", &MainScript::spinningarrowsparent, "", Flow, Bound},
    {"stepnametext", &MainScript::stepnametext, "", Flow, Bound},
    {"mmparent", &MainScript::mmparent, "", Flow, Bound},
    {"mmpos1T", &MainScript::mmpos1T, "", Flow, Bound},
    {"mmpos2T", &MainScript::mmpos2T, "", Flow, Bound},
    {"invisiblequitmainmenubutton", &MainScript::invisiblequitmainmenubutton, "", Flow, Bound},
    {"mainmenu2", &MainScript::mainmenu2, "", Flow, Bound},
    {"mm2ndpos", &MainScript::mm2ndpos, "", Flow, Bound},
    {"antwoordenddeflection", &MainScript::antwoordenddeflection, "", Gestures, Bound},
    {"antwoordendrotation", &MainScript::antwoordendrotation, "", Gestures, Bound},
    {"imageloadingcircle", &MainScript::imageloadingcircle, "", Gestures, Bound},
    {"fillloadingcircle", &MainScript::fillloadingcircle, "", Gestures, Bound},
    {"slidecanvas", &MainScript::slidecanvas, "", Gestures, Bound},
    {"arrow", &MainScript::arrow, "", Gestures, Bound},
    {"smparent", &MainScript::smparent, "", Gestures, Bound},
    {"smpos1T", &MainScript::smpos1T, "", Gestures, Bound},
    {"smpos2T", &MainScript::smpos2T, "", Gestures, Bound},
    {"ssmparent", &MainScript::ssmparent, "", Gestures, Bound},
    {"ssmpos1T", &MainScript::ssmpos1T, "", Gestures, Bound},
    {"ssmpos2T", &MainScript::ssmpos2T, "", Gestures, Bound},
    {"Cameraiso", &MainScript::Cameraiso, "", SectionProperties, Bound},
    {"Cameraort", &MainScript::Cameraort, "", SectionProperties, Bound},
    {"Camerauser", &MainScript::Camerauser, "", Cameras, Bound},
    {"camerauserparentT", &MainScript::camerauserparentT, "", Cameras, Bound},
    {"center", &MainScript::center, "", Cameras, Bound},
    {"hulppijlenbegin", &MainScript::hulppijlenbegin, "", Cameras, Bound},
};

} // namespace

// Hands out a view of the table, not a copy: the rows have static storage, so the span may be kept
// for as long as the program runs, and its elements are const. The length comes from the array
// itself, so a new row is seen by callers without a count to update. The view is unfiltered, and a
// caller that wants one kind of row has to test the bits of use. A row's place matters as well,
// since the dumped rows are read in table order.
std::span<const ControllerField> controller_fields() { return rows; }

// Gathers names from two sources: the table, then two arrays of the controller. The arrays need
// loops of their own because FieldMember has no alternative for an array or one of its elements,
// so no row can stand for them. A new array of handles would likewise need its own loop here,
// while a new single handle needs just a row marked Bound. It reads ms and changes nothing, so it
// can be called at any time and repeated. With center and the third swipe screen empty it gives
// "center", "swipescreens[2]".
std::vector<std::string> unbound_handles(const MainScript& ms) {
    // The result holds std::string and not std::string_view because the two kinds of name differ
    // in lifetime: a row's name views a literal, but a name such as "swipescreens[2]" is put
    // together in a temporary that is gone at the end of its statement. A view of it would dangle.
    std::vector<std::string> missing;
    // Goes through the whole table, not just the block of handles at its end: currentsample and
    // selectedslice are marked both Dumped and Bound and stand among the dumped rows, where the
    // dump's order puts them. Starting at the first row that is Bound alone would miss these two.
    for (const ControllerField& f : rows) {
        // Tests one bit, since a row can have both uses. Dumped | Bound is 1 | 2 = 3, and 3 & 2 =
        // 2, so the row goes on to the check; Dumped alone gives 1 & 2 = 0 and the row is skipped.
        // Comparing use with Bound for equality would drop the rows that have both. A row without
        // the bit is never reported, whatever its member holds, which is how a field that may be
        // empty at start-up stays out of the check.
        if (!(f.use & Bound)) continue;
        // The variant holds a pointer to member, and get_if gives the address of that pointer, or
        // null when the row names another type. The test of handle must therefore come first, as
        // it guards the dereference. In ms.**handle the first two characters are the operator .*
        // and the last star reads the pointer out of the variant, so it means ms.*(*handle): the
        // controller's own Handle, which counts as unbound when it tests false. Marking a row of
        // another type Bound has no effect here. The name goes in by emplace_back because a string
        // is built from a string_view explicitly; push_back would not compile.
        if (auto* handle = std::get_if<Handle MainScript::*>(&f.member); handle && !(ms.**handle))
            missing.emplace_back(f.name);
    }
    // The index in the name counts from zero, as the array does, so the first screen is
    // "swipescreens[0]" and the ninth "swipescreens[8]". The loop takes its end from the array's
    // size, the same size that sets the top of screen_index, so the check and the range a script
    // may use grow together when a screen is added. Each empty screen gets an entry of its own;
    // the loop does not stop at the first.
    for (std::size_t i = 0; i < ms.swipescreens.size(); ++i)
        if (!ms.swipescreens[i]) missing.push_back("swipescreens[" + std::to_string(i) + "]");
    // The same check for the diagrams' plots, run after the screens so that the order of the names
    // stays fixed from call to call. The number of plots also comes from the container, so there
    // is no count to keep in step.
    for (std::size_t i = 0; i < ms.diagramplots.size(); ++i)
        if (!ms.diagramplots[i]) missing.push_back("diagramplots[" + std::to_string(i) + "]");
    // An empty vector means that no checked handle is missing, and require_bound_handles relies on
    // that. The strings own their text, so the list stays valid after ms changes or goes away, but
    // it is a snapshot: a handle bound later is still named in it.
    return missing;
}

// The strict form of unbound_handles, for a caller that cannot go on with an incomplete scene. It
// must run after the scene has bound its handles, or it reports ones that were still to come, and
// before code that uses them without a test. It looks at ms once: a handle emptied afterwards goes
// unnoticed until the next call.
void require_bound_handles(const MainScript& ms) {
    // The full list is made before anything is thrown, so one failed start names every gap in the
    // scene instead of one gap for each attempt.
    const std::vector<std::string> missing = unbound_handles(ms);
    // The normal way out. Without this return the throw below would be reached for a fully bound
    // scene too, with no name after the colon.
    if (missing.empty()) return;
    // Starts empty, and the loop uses that as its sign that no name has been written yet, so no
    // separate flag or index is needed.
    std::string names;
    // Puts the comma before each name but the first. For "center" and "swipescreens[2]", the first
    // pass adds "" and "center", the second ", " and "swipescreens[2]", giving "center,
    // swipescreens[2]" with no comma left over at the end. The parentheses matter: + binds tighter
    // than ?:, so without them the first pass would add just "", names would stay empty, and every
    // later pass would do the same. It also relies on the first name not being empty, which holds
    // for the table's names and the indexed ones.
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    // A logic_error, because an unbound handle is a mistake in how the scene was put together and
    // not something the user's input can cause. The exception keeps its own copy of the message,
    // so what() stays readable after names and missing are destroyed on the way out. Nothing in ms
    // has been altered by then, so a caller may catch it, bind what is named and call again.
    throw std::logic_error("the app scene leaves the controller's handles unbound: " + names);
}

} // namespace tv
