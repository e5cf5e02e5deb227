#include "model/main_script.h"

#include "platform/bindings.h"
#include "platform/scene.h"
#include "screens/material_catalogue.h"

namespace tv {

MainScript::MainScript() = default;

void MainScript::register_with(Scene& scene) {
    register_fields(scene);
    register_operations(scene);
}

void MainScript::register_fields(Scene& scene) {
    FieldRegistry& r = scene.fields();
    Object& me = object();
    auto f = [&](const char* name, auto* field) { r.add(name, me, field); };
    // Beam model
    f("enddeflection", &enddeflection);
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
    f("a", &a);
    f("maxydefl", &maxydefl);
    f("maxzdefl", &maxzdefl);
    f("maxyrot", &maxyrot);
    f("maxzrot", &maxzrot);
    f("numberemptyfieldswipe04", &numberemptyfieldswipe04);
    // Render and results
    f("scalearrows", &scalearrows);
    f("undeformedbeam", &undeformedbeam);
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
    f("zoomfloat", &zoomfloat);
    f("sliderzoomchangingbool", &sliderzoomchangingbool);
}

void MainScript::register_operations(Scene& scene) {
    BindingTable& b = scene.bindings();
    auto simple = [&](const char* name, void (MainScript::*op)()) {
        b.add_simple(name, [this, op] { (this->*op)(); });
    };
    auto text = [&](const char* name, void (MainScript::*op)(const std::string&)) {
        b.add(name, [this, op](const ControlEvent& e) { (this->*op)(e.text()); });
    };
    auto number = [&](const char* name, void (MainScript::*op)(float)) {
        b.add(name, [this, op](const ControlEvent& e) { (this->*op)(e.number()); });
    };
    auto flag = [&](const char* name, void (MainScript::*op)(bool)) {
        b.add(name, [this, op](const ControlEvent& e) { (this->*op)(e.flag()); });
    };
    // Analysis
    simple("undeformedvoid", &MainScript::undeformedvoid);
    simple("destroyrender", &MainScript::destroyrender);
    simple("calculate", &MainScript::calculate);
    simple("loadthencalculate", &MainScript::start_calculation);
    simple("start_calculation", &MainScript::start_calculation);
    flag("toggleloadduetoownweight", &MainScript::toggleloadduetoownweight);
    // Section properties
    simple("altintertiacalculatebtn", &MainScript::altintertiacalculatebtn);
    simple("calcdensity", &MainScript::calcdensity);
    text("inputemod", &MainScript::inputemod);
    text("inputinertia", &MainScript::inputinertia);
    simple("alternatiefinertia", &MainScript::alternatiefinertia);
    // Render and results
    simple("undeformedrender", &MainScript::undeformedrender);
    number("sliderrenderquality", &MainScript::sliderrenderquality);
    number("sliderresults", &MainScript::sliderresults);
    simple("dsrelativetodisplacement", &MainScript::dsrelativetodisplacement);
    simple("dsexaggerated", &MainScript::dsexaggerated);
    simple("dsyield", &MainScript::dsyield);
    flag("toggleexagerratedview", &MainScript::toggleexagerratedview);
    simple("sigmayieldtext", &MainScript::sigmayieldtext);
    auto index = [&](const char* name, void (MainScript::*op)(int)) {
        b.add(name, [this, op](const ControlEvent& e) { (this->*op)(e.int_arg()); });
    };
    // Shapes and dimensions
    simple("squarebutton", &MainScript::squarebutton);
    simple("ushapebutton", &MainScript::ushapebutton);
    simple("hshapebutton", &MainScript::hshapebutton);
    simple("Ishapebutton", &MainScript::Ishapebutton);
    simple("shshapebutton", &MainScript::shshapebutton);
    simple("rshapebutton", &MainScript::rshapebutton);
    simple("rhshapebutton", &MainScript::rhshapebutton);
    text("inputbreedte", &MainScript::inputbreedte);
    text("inputhoogte", &MainScript::inputhoogte);
    text("inputdikte", &MainScript::inputdikte);
    text("inputouterradius", &MainScript::inputouterradius);
    text("inputdiktetube", &MainScript::inputdiktetube);
    index("dropdownunitbreedte", &MainScript::dropdownunitbreedte);
    index("dropdownunithoogte", &MainScript::dropdownunithoogte);
    index("dropdownunitdikte", &MainScript::dropdownunitdikte);
    index("dropdownunitdiktetube", &MainScript::dropdownunitdiktetube);
    index("dropdownunitouterradius", &MainScript::dropdownunitouterradius);
    // Length and forces
    text("inputlength", &MainScript::inputlength);
    index("dropdownunitlengte", &MainScript::dropdownunitlengte);
    index("dropdownpowers", &MainScript::dropdownpowers);
    text("inputlocforce", &MainScript::inputlocforce);
    simple("newforce", &MainScript::newforce);
    simple("cancelnewforce", &MainScript::cancelnewforce);
    simple("BSstandaard", &MainScript::BSstandaard);
    simple("BSmidden", &MainScript::BSmidden);
    simple("BSuniformforce", &MainScript::BSuniformforce);
    b.add("DestroyThisGameObject", [this](const ControlEvent& e) { DestroyThisGameObject(e.object_arg()); });
    index("dropdownunitforce", &MainScript::dropdownunitforce);
    index("dropdownunitlocforce", &MainScript::dropdownunitlocforce);
    // Screen flow and menus
    simple("changescreen", &MainScript::changescreen);
    simple("nextswipescreen", &MainScript::nextswipescreen);
    simple("previousswipescreen", &MainScript::previousswipescreen);
    index("arrowbtn", &MainScript::arrowbtn);
    simple("mainmenubtn", &MainScript::mainmenubtn);
    simple("mainmenuquitbtn", &MainScript::mainmenuquitbtn);
    simple("berekenpaginabutton", &MainScript::berekenpaginabutton);
    simple("easyberekenpaginabutton", &MainScript::easyberekenpaginabutton);
    simple("homebutton", &MainScript::homebutton);
    simple("toemodpaginabutton", &MainScript::toemodpaginabutton);
    simple("openlearnmore", &MainScript::openlearnmore);
    simple("closelearnmore", &MainScript::closelearnmore);
    simple("btnsettings", &MainScript::btnsettings);
    simple("btnclosesettings", &MainScript::btnclosesettings);
    simple("slidemenu", &MainScript::slidemenu);
    // Cameras
    simple("isocamera", &MainScript::isocamera);
    simple("btnfreecamera", &MainScript::btnfreecamera);
    simple("btnquitfreecamera", &MainScript::btnquitfreecamera);
    number("sliderfreecamerasensitivity", &MainScript::sliderfreecamerasensitivity);
    number("sliderzoom", &MainScript::sliderzoom);
    flag("togglehorizontaalinverted", &MainScript::togglehorizontaalinverted);
    flag("toggleverticaalinverted", &MainScript::toggleverticaalinverted);
    // Links and disclaimer
    simple("SendEmail", &MainScript::SendEmail);
    simple("openplaystore", &MainScript::openplaystore);
    simple("openprivacypolicy", &MainScript::openprivacypolicy);
    simple("readdisclaimerbtn", &MainScript::readdisclaimerbtn);
    simple("opendisclaimerbtn", &MainScript::opendisclaimerbtn);
    // Custom materials
    simple("newmaterialbtn", &MainScript::newmaterialbtn);
    simple("cancelnewmaterial", &MainScript::cancelnewmaterial);
    simple("savenewmaterialbtn", &MainScript::savenewmaterialbtn);
    simple("instantiatenewmaterialsbuttons", &MainScript::instantiatenewmaterialsbuttons);
    index("chosenmaterialnumber", &MainScript::chosenmaterialnumber);
    // Materials
    for (const MaterialEntry& m : material_catalogue()) {
        std::string op(m.operation);
        b.add_simple(op, [this, op] { choose_material(op); });
    }
}

} // namespace tv
