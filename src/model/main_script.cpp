/*
 * Publishes the controller to the scene: its fields by name, its operations, and its results as
 * sections of the headless dump. The registry is given the addresses of live members, and the run
 * section is a callback that reads the run record when it is called, so both show the state at
 * that moment and not at registration. The controller must already be attached to its object,
 * because that object is the owner passed with every field and the target of the callback's
 * handle.
 */
#include "model/main_script.h"

#include "platform/json.h"
#include "platform/scene.h"

namespace tv {

MainScript::MainScript() = default;

void MainScript::register_with(Scene& scene) {
    register_fields(scene);
    register_operations(scene);
    register_results_dump(scene);
    // The last run's true results, beside the drawn slices the dump lists as they are.
    Handle self(&object());
    // The callback captures a Handle by value instead of `this`, so it looks the controller up
    // again on each call. If the handle is empty or the object has no MainScript, the section is
    // an empty object; a controller without results still gives every key, with an empty "slices"
    // array.
    scene.add_dump_section("run", [self]() -> Json {
        Json d = Json::object();
        const MainScript* ms = self ? self->get<MainScript>() : nullptr;
        if (!ms) return d;
        const RunRecord& run = ms->run_record;
        d.set("length", run.length);
        d.set("stiff", run.stiff);
        d.set("out_of_range", run.out_of_range);
        Json slices = Json::array();
        for (const SliceResult& s : run.slices) {
            Json one = Json::object();
            one.set("x", s.x);
            one.set("deflection_y", s.deflection_y);
            one.set("deflection_z", s.deflection_z);
            one.set("rotation_y", s.rotation_y);
            one.set("rotation_z", s.rotation_z);
            slices.push(std::move(one));
        }
        d.set("slices", std::move(slices));
        return d;
    });
}

// The calls keep the relative order of the Dumped rows in controller_fields.cpp. Each name is a
// literal typed beside its pointer, so renaming a member means changing both.
void MainScript::register_fields(Scene& scene) {
    FieldRegistry& r = scene.fields();
    Object& me = object();
    // The field's type is deduced from the pointer, float* for iforce or bool* for simulate, and
    // picks the matching `add` at compile time.
    auto f = [&](const char* name, auto* field) { r.add(name, me, field); };
    // Beam model
    f("enddeflection", &enddeflection);
    // Held in degrees, unlike yposrot, totmaxrot and maxyrot, which are in radians: 0.01 rad there
    // compares with about 0.573 here.
    f("endrotation", &endrotation);
    f("iforce", &iforce);
    f("force", &force);
    f("ilocforce", &ilocforce);
    f("locforce", &locforce);
    f("length", &length);
    f("ilength", &ilength);
    f("ibreedte", &ibreedte);
    f("ihoogte", &ihoogte);
    f("idikte", &idikte);
    f("idiktetube", &idiktetube);
    f("iouterradius", &iouterradius);
    f("emod", &emod);
    f("inertiaZ", &inertiaZ);
    f("inertiaY", &inertiaY);
    f("density", &density);
    f("volume", &volume);
    f("mass", &mass);
    f("breedte", &breedte);
    f("hoogte", &hoogte);
    f("dikte", &dikte);
    f("outerradius", &outerradius);
    f("diktetube", &diktetube);
    f("plusofmin1", &plusofmin1);
    // The one optional field in this list: it has no value until a load's direction has been read.
    f("yofz", &yofz);
    f("number", &number);
    f("yposdefl", &yposdefl);
    f("yposrot", &yposrot);
    f("zposdefl", &zposdefl);
    f("zposrot", &zposrot);
    f("step", &step);
    f("simulate", &simulate);
    f("includeownweight", &includeownweight);
    f("totnumberslices", &totnumberslices);
    f("currentsample", &currentsample);
    f("ymaxdefl", &ymaxdefl);
    f("ymaxrot", &ymaxrot);
    f("zmaxdefl", &zmaxdefl);
    f("zmaxrot", &zmaxrot);
    f("totmaxdefl", &totmaxdefl);
    f("totmaxrot", &totmaxrot);
    f("totposdefl", &totposdefl);
    f("squarecurrent", &squarecurrent);
    f("ushapecurrent", &ushapecurrent);
    f("hshapecurrent", &hshapecurrent);
    f("ishapecurrent", &ishapecurrent);
    f("shshapecurrent", &shshapecurrent);
    f("rshapecurrent", &rshapecurrent);
    f("rhshapecurrent", &rhshapecurrent);
    f("functiongreen", &functiongreen);
    f("dsyieldtype", &dsyieldtype);
    f("yieldstress", &yieldstress);
    f("minsizeweight", &minsizeweight);
    f("weightstring", &weightstring);
    f("orientationweight", &orientationweight);
    f("lengthselection", &lengthselection);
    f("exaggeratednumber", &exaggeratednumber);
    f("loadingbool", &loadingbool);
    // read_submenu sets this for middle loads only, so it keeps the last middle location while end
    // or uniform loads are read.
    f("a", &a);
    f("maxydefl", &maxydefl);
    f("maxzdefl", &maxzdefl);
    f("maxyrot", &maxyrot);
    f("maxzrot", &maxzrot);
    f("numberemptyfieldswipe04", &numberemptyfieldswipe04);
    // Render and results
    f("scalearrows", &scalearrows);
    f("undeformedbeam", &undeformedbeam);
    // A Handle registered by address, so putting another slice in it needs no new registration.
    f("selectedslice", &selectedslice);
    f("chosenintslider", &chosenintslider);
    // Materials
    f("chosennewmaterialnumber", &chosennewmaterialnumber);
    f("new_name_material", &new_name_material);
    f("new_emod", &new_emod);
    f("new_yield", &new_yield);
    f("new_density", &new_density);
    // Shapes, dimensions and length
    f("recentinputunitbreedte", &recentinputunitbreedte);
    f("recentinputunithoogte", &recentinputunithoogte);
    f("recentinputunitdikte", &recentinputunitdikte);
    f("recentinputunitdiktetube", &recentinputunitdiktetube);
    f("recentinputunitouterradius", &recentinputunitouterradius);
    f("recentinputunitlengte", &recentinputunitlengte);
    f("activebreedteblink", &activebreedteblink);
    f("activehoogteblink", &activehoogteblink);
    // Start-up, flow and animations
    f("readdisclaimersave", &readdisclaimersave);
    f("fade_logo", &fade_logo);
    f("screenratio", &screenratio);
    f("wanted_screenratio", &wanted_screenratio);
    f("currentswipescreen", &currentswipescreen);
    f("swipescreenbool", &swipescreenbool);
    f("Swcurrentlerptime", &Swcurrentlerptime);
    f("Swslidelerptime", &Swslidelerptime);
    f("swipingallowed", &swipingallowed);
    f("mainmenuoutbool", &mainmenuoutbool);
    f("slidemainmenubool", &slidemainmenubool);
    f("firsttimeopenmainmenu", &firsttimeopenmainmenu);
    f("mmcurrentlerptime", &mmcurrentlerptime);
    f("mmslidelerptime", &mmslidelerptime);
    f("activateslide", &activateslide);
    f("slidebool", &slidebool);
    f("slidelerptime", &slidelerptime);
    f("slidemenubool", &slidemenubool);
    f("slidesettingsmenubool", &slidesettingsmenubool);
    f("slidesettingsmenuisout", &slidesettingsmenuisout);
    // Cameras
    f("changecamera", &changecamera);
    f("lerptime", &lerptime);
    f("changecamerafactor", &changecamerafactor);
    f("changecameraort", &changecameraort);
    f("Oslidelerptime", &Oslidelerptime);
    f("cameraortposY", &cameraortposY);
    f("activefreecamera", &activefreecamera);
    f("freecameraallowed", &freecameraallowed);
    f("camuserpcspeed", &camuserpcspeed);
    f("camuserandroidspeed", &camuserandroidspeed);
    f("invertedh", &invertedh);
    f("invertedv", &invertedv);
    f("sliderzoomfloat", &sliderzoomfloat);
    // In metres, whereas sliderzoomfloat above is the slider's own position and has no unit.
    f("zoomfloat", &zoomfloat);
    f("sliderzoomchangingbool", &sliderzoomchangingbool);
}

} // namespace tv
