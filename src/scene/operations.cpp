// The binding table: every operation of the controller that a control of the scene can call,
// by the name the scene uses for it.
#include "model/controller_fields.h"
#include "model/main_script.h"
#include "platform/scene.h"
#include "screens/material_catalogue.h"

namespace tv {

// The handlers capture this, so the controller has to stay alive and at the same address for as
// long as the scene can fire events. The strings are the other half of the agreement: the scene
// builders pass the same names to button, slider and toggle, as build_top_bar does with
// "mainmenubtn". The compiler checks the method pointers but not the strings, so a rename has to
// be made on both sides.
void MainScript::register_operations(Scene& scene) {
    BindingTable& b = scene.bindings();
    // For operations that take no argument. Nothing of the event reaches the method, so it has to
    // find what it needs by itself. op is captured by value because the stored handler runs after
    // this helper has returned.
    auto simple = [&](const char* name, void (MainScript::*op)()) {
        b.add_simple(name, [this, op] { (this->*op)(); });
    };
    // Passes on e.text() with no parsing and no range, so making sense of empty or malformed input
    // is up to the method.
    auto text = [&](const char* name, void (MainScript::*op)(const std::string&)) {
        b.add(name, [this, op](const ControlEvent& e) { (this->*op)(e.text()); });
    };
    // Every operation that takes a number is a slider's.
    auto number = [&](const char* name, void (MainScript::*op)(float)) {
        // The range goes to the table beside the handler, the same slider_value for every
        // operation registered through this helper.
        b.add(
            name, [this, op](const ControlEvent& e) { (this->*op)(e.number()); }, slider_value);
    };
    // Needs no range, since a bool has just two values.
    auto flag = [&](const char* name, void (MainScript::*op)(bool)) {
        b.add(name, [this, op](const ControlEvent& e) { (this->*op)(e.flag()); });
    };
    // Analysis
    simple("undeformedvoid", &MainScript::undeformedvoid);
    simple("destroyrender", &MainScript::destroyrender);
    simple("calculate", &MainScript::calculate);
    // Two names lead to one method, this one and start_calculation on the next line, so a change
    // to start_calculation reaches controls bound under either name.
    simple("loadthencalculate", &MainScript::start_calculation);
    simple("start_calculation", &MainScript::start_calculation);
    simple("calculate_engineering", &MainScript::calculate_engineering);
    flag("toggleloadduetoownweight", &MainScript::toggleloadduetoownweight);
    // Section properties
    simple("altintertiacalculatebtn", &MainScript::altintertiacalculatebtn);
    simple("calcdensity", &MainScript::calcdensity);
    text("inputemod", &MainScript::inputemod);
    text("inputinertia", &MainScript::inputinertia);
    simple("alternatiefinertia", &MainScript::alternatiefinertia);
    // Render and results
    simple("undeformedrender", &MainScript::undeformedrender);
    // The settings slider that sends this starts at 0.2 and carries its own min_value of 0.02, set
    // on the widget in build_settings_menu and separate from the slider_value range given here.
    number("sliderrenderquality", &MainScript::sliderrenderquality);
    number("sliderresults", &MainScript::sliderresults);
    simple("summarybutton", &MainScript::summarybutton);
    simple("diagramsbutton", &MainScript::diagramsbutton);
    simple("closediagramsbutton", &MainScript::closediagramsbutton);
    simple("exportbutton", &MainScript::exportbutton);
    simple("dsrelativetodisplacement", &MainScript::dsrelativetodisplacement);
    simple("dsexaggerated", &MainScript::dsexaggerated);
    simple("dsyield", &MainScript::dsyield);
    flag("toggleexagerratedview", &MainScript::toggleexagerratedview);
    simple("sigmayieldtext", &MainScript::sigmayieldtext);
    // A unit index outside the unit table changes nothing, so the unit drop-downs take any int.
    auto index = [&](const char* name, void (MainScript::*op)(int), ValueRange range = any_int) {
        // range falls back to any_int; an operation with a narrower domain passes its own, as
        // dropdownpowers and arrowbtn do. The number is e.int_arg(), the argument that comes with
        // the event, not text that still has to be parsed.
        b.add(
            name, [this, op](const ControlEvent& e) { (this->*op)(e.int_arg()); }, range);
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
    // The powers of ten a float holds without becoming zero or infinite.
    index("dropdownpowers", &MainScript::dropdownpowers, ValueRange{-45, 38, true});
    // A force's number shows as it was read before the loads are read from the fields.
    b.add("inputlocforce", [this](const ControlEvent& e) {
        show_number_read(e.source);
        inputlocforce(e.text());
    });
    // Written out, like inputlocforce above, because the text helper passes on e.text() alone,
    // while show_number_read also needs e.source, the control the event came from.
    b.add("inputforce", [this](const ControlEvent& e) {
        show_number_read(e.source);
        inputforce(e.text());
    });
    // Hands over the control itself rather than its text, so the method can tell which field sent
    // the event and read it there.
    b.add("newmaterialfield", [this](const ControlEvent& e) { newmaterialfield(e.source); });
    simple("newforce", &MainScript::newforce);
    simple("cancelnewforce", &MainScript::cancelnewforce);
    simple("BSstandaard", &MainScript::BSstandaard);
    simple("BSmidden", &MainScript::BSmidden);
    simple("BSuniformforce", &MainScript::BSuniformforce);
    simple("BSmoment", &MainScript::BSmoment);
    simple("BSpartial", &MainScript::BSpartial);
    // The object comes from e.object_arg() and not from e.source, so the control that sends the
    // event need not be the object the operation acts on.
    b.add("DestroyThisGameObject",
          [this](const ControlEvent& e) { DestroyThisGameObject(e.object_arg()); });
    index("dropdownunitforce", &MainScript::dropdownunitforce);
    simple("force_entry_changed", &MainScript::force_entry_changed);
    index("dropdownunitlocforce", &MainScript::dropdownunitlocforce);
    // Screen flow and menus
    simple("changescreen", &MainScript::changescreen);
    simple("nextswipescreen", &MainScript::nextswipescreen);
    simple("previousswipescreen", &MainScript::previousswipescreen);
    index("arrowbtn", &MainScript::arrowbtn, screen_index);
    // Bound by more than the menu button: the scrim beside the drawer uses it, and so do the Save,
    // Open, Share and Settings buttons, next to an operation of their own. A change in what it
    // does reaches all of them.
    simple("mainmenubtn", &MainScript::mainmenubtn);
    simple("mainmenuquitbtn", &MainScript::mainmenuquitbtn);
    simple("berekenpaginabutton", &MainScript::berekenpaginabutton);
    simple("easyberekenpaginabutton", &MainScript::easyberekenpaginabutton);
    simple("homebutton", &MainScript::homebutton);
    simple("toemodpaginabutton", &MainScript::toemodpaginabutton);
    simple("closematerialpage", &MainScript::closematerialpage);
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
    flag("toggleusunits", &MainScript::toggleusunits);
    // Links and disclaimer
    simple("SendEmail", &MainScript::SendEmail);
    // Registered on every platform, even where drop_rate_row has hidden the row that calls it.
    simple("openplaystore", &MainScript::openplaystore);
    simple("openprivacypolicy", &MainScript::openprivacypolicy);
    simple("readdisclaimerbtn", &MainScript::readdisclaimerbtn);
    simple("opendisclaimerbtn", &MainScript::opendisclaimerbtn);
    // Problems kept by name
    simple("saveproblembtn", &MainScript::saveproblembtn);
    simple("saveproblemconfirm", &MainScript::saveproblemconfirm);
    simple("saveproblemreplace", &MainScript::saveproblemreplace);
    simple("saveproblemrename", &MainScript::saveproblemrename);
    simple("closesaveproblem", &MainScript::closesaveproblem);
    simple("openproblembtn", &MainScript::openproblembtn);
    index("openkeptproblem", &MainScript::openkeptproblem);
    simple("closeopenproblem", &MainScript::closeopenproblem);
    simple("openproblemfilebtn", &MainScript::openproblemfilebtn);
    // Also registered where problem_passing() is false and build_drawer makes no share button.
    simple("shareproblembtn", &MainScript::shareproblembtn);
    // Custom materials
    simple("newmaterialbtn", &MainScript::newmaterialbtn);
    simple("cancelnewmaterial", &MainScript::cancelnewmaterial);
    simple("savenewmaterialbtn", &MainScript::savenewmaterialbtn);
    simple("instantiatenewmaterialsbuttons", &MainScript::instantiatenewmaterialsbuttons);
    index("chosenmaterialnumber", &MainScript::chosenmaterialnumber);
    // Materials
    for (const MaterialEntry& m : material_catalogue()) {
        // The materials share one method: each handler passes its operation name to
        // choose_material, so a new catalogue entry needs no line here. That name is all the
        // method receives, so two entries with the same operation could not be told apart. The
        // lambda keeps its own copy of op, as the local ends with each pass of the loop.
        std::string op(m.operation);
        b.add_simple(op, [this, op] { choose_material(op); });
    }
}

} // namespace tv
