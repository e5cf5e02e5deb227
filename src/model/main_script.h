// MainScript: the central controller of the app and the owner of nearly all its state.
//
// Owns: the fields of every subsystem, grouped below by the subsystem that owns them, and the
// declarations of the controller's operations. Each operation is defined in the folder of its
// subsystem (analysis/ the calculate request and the run, render/ the set-up and the drawing,
// screens/ the inputs, shell/ the start-up, flow and cameras, scene/ the binding table), so a
// file's name tells what it holds, and calls only operations of its own folder or below. The
// named fields, their units and the handles the scene must bind are listed in
// controller_fields.cpp.
// Must not touch: scene content (scene/ builds the objects these handles point at).
//
// Index (each section's banner below names the files that define its operations)
//   [SECTION] Beam model                 lengths, section, material, working and result fields
//   [SECTION] Load list and set-up       the force sub-menus, counts, symbols
//   [SECTION] Section properties         fields and screens of the E and I entries
//   [SECTION] Beam and load render       samples, pieces, arrows, symbols, materials
//   [SECTION] Results inspection         slider, labels, display modes
//   [SECTION] Materials                  built-in and user-defined
//   [SECTION] Shapes and dimensions      typed values, units, bars, blinking
//   [SECTION] Length and forces          length entry, add-force menu, templates
//   [SECTION] Start-up and screen flow   pages, logo, wizard, main menu
//   [SECTION] Gestures and animations    swipes, loading circle, slide panel, menus
//   [SECTION] Cameras                    iso, orthographic and free camera
//   [SECTION] Links and disclaimer       settings of the three links
//   [SECTION] Problem files              saving and opening a problem, and their pages
//   [SECTION] Outlets                    the message sink and the drawing the scene hands down
#pragma once

#include "model/outlets.h"
#include "model/problem_file.h"
#include "model/run_record.h"
#include "model/wizard_screen.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/numbers.h"
#include "platform/problem_shelf.h"
#include "platform/routine.h"
#include "platform/slide.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct RenderMaterial;
class Scene;
class Object;
class Helptextbuttons;
class Dont_destoy_on_load_variables;
struct ControlEvent;

/// Form fields: red where a value is missing, white once filled.
inline constexpr Color32 form_missing{255, 70, 70, 255};
inline constexpr Color32 form_filled{255, 255, 255, 255};

class MainScript : public BehaviourOf<MainScript> {
  public:
    MainScript();

    // Hooks of the scene: start in shell/start_up.cpp, the per-frame steps in
    // shell/frame_steps.cpp. The per-frame step does the shell's work first and the run last.
    void start() override;
    void update() override;
    void fixed_update(float dt) override;

    /// Publishes the fields and the last run to the headless dump.
    void register_with(Scene& scene);
    /// Publishes the operations to the binding table (scene/operations.cpp, where the controls
    /// are bound).
    void register_operations(Scene& scene);

    /// The object of a handle the scene binds, which the start-up check has found there; an
    /// empty one is a bug in the scene, not a state to skip.
    static Object& bound(const Handle& handle);

    // =========================================================================================
    // [SECTION] Beam model (lengths in m, forces in N, moduli in Pa, second moments in m^4)
    // =========================================================================================
    float enddeflection = 0; ///< free-end deflection of the last run (the larger plane), m
    float endrotation = 0;   ///< free-end rotation of the last run (the larger plane), degrees
    float iforce = 0;        ///< the number read from the force field read last, as typed
    float force = 0;         ///< that force in N (N/m while a distributed load is applied)
    float ilocforce = 0;     ///< the number read from the location field read last, as typed
    float locforce = 0;      ///< that location in m from the clamp
    float length = 1;
    float ilength = 0;
    /// Typed in centimetres, the default unit, and like the stored values below positive from the
    /// start: the start-up's unit choices rebuild the beam before the default one is set, and a
    /// section that cannot exist would raise its message there.
    float ibreedte = 5, ihoogte = 5, idikte = 1, idiktetube = 1, iouterradius = 10;
    float emod = 0;
    float inertiaZ = 0; ///< governs deflection in y
    float inertiaY = 0; ///< governs deflection in z
    float density = 0;  ///< kg/m^3
    float volume = 0;   ///< m^3
    float mass = 0;     ///< kg
    float breedte = 1;  ///< width, along z
    float hoogte = 1;   ///< height, along y
    float dikte = 0.1f; ///< plate thickness of the U, H, I and hollow rectangle
    float outerradius = 0.1f;
    float diktetube = 0.01f;
    int plusofmin1 = 0;              ///< sign of the force being applied
    std::optional<std::string> yofz; ///< plane of the force being applied: "y" or "z"
    int number = 0;                  ///< slices computed so far in the current run
    float yposdefl = 0, yposrot = 0, zposdefl = 0, zposrot = 0; ///< current slice, m and rad
    float step = 0;                                             ///< x of the current slice
    bool simulate = false; ///< a run is armed; the next frame performs it
    bool includeownweight = false;
    float totnumberslices = 100; ///< N, always a whole number
    /// Slices per unit of the render quality slider, which runs from 0 to 1.
    static constexpr int slices_per_quality = 500;
    Handle currentsample;
    float ymaxdefl = 0, ymaxrot = 0, zmaxdefl = 0, zmaxrot = 0;
    float totmaxdefl = 0, totmaxrot = 0, totposdefl = 0;
    bool squarecurrent = false, ushapecurrent = false, hshapecurrent = false, ishapecurrent = false,
         shshapecurrent = false, rshapecurrent = false, rhshapecurrent = false;
    float functiongreen = 0;
    bool dsyieldtype = false;
    float yieldstress = 0;
    float minsizeweight = 0;
    std::string weightstring;
    std::string orientationweight;
    float lengthselection = 0;
    float exaggeratednumber = 0;
    bool loadingbool = false;
    float a = 2; ///< location of the middle load being applied
    float maxydefl = 0, maxzdefl = 0, maxyrot = 0, maxzrot = 0;
    int numberemptyfieldswipe04 = 0;
    /// The last run's true results, beside the slices it drew; empty once the problem changes
    /// (the set-up and every new calculation clear it with the slices).
    RunRecord run_record;

    // =========================================================================================
    // [SECTION] Load list and set-up
    // Defined in render/setup.cpp, analysis/calculate.cpp, render/results.cpp and
    // analysis/slice_run.cpp.
    // =========================================================================================
    Handle containersubmenuBS;

    /// The set-up after every change of the problem: clears the last result, redraws the
    /// undeformed beam, its arrows and the force symbols, checks walls and locations, counts
    /// empty force fields.
    void undeformedvoid();
    /// The one entry after a change of the problem: the set-up, then the undeformed beam drawn
    /// in its material. A change calls it once; running it twice would only do the work again.
    void problem_changed();
    /// Destroys every slice of the last run and forgets its results.
    void destroyrender();
    /// The problem changed outside the set-up: the last result goes and the undeformed beam
    /// shows the material again.
    void forget_result();
    /// Turns the loading indicator on, waits 0.4 s, then calls calculate.
    Routine loadthencalculate();
    /// Starts loadthencalculate on the scene's runner, for the normal mode: the section
    /// properties of the shape shown and the material's modulus.
    void start_calculation();
    /// The engineering page's Calculate: refuses a length of 0 m or less and a problem that
    /// cannot be computed (refuse_uncomputable_problem); otherwise a calculation with the modulus
    /// and second moment typed there, drawn in deflection colours at true scale.
    void calculate_engineering();
    /// The calculation in hand was asked for by the engineering page.
    bool engineering_run = false;
    /// Clears the last run and arms a new one.
    void calculate();
    void toggleloadduetoownweight(bool toggle);
    /// Every page's own-weight toggle (they show one state) and the engineering page's one,
    /// whose text names the density the weight is taken from.
    std::vector<Handle> ownweighttoggles;
    Handle ownweightdensity;
    /// Sets every own-weight toggle to the state in force and names the density it uses.
    void show_own_weight();
    /// The run: every slice in one frame step, then the maxima, the drawing and the warnings.
    void run_slices();

    // =========================================================================================
    // [SECTION] Section properties
    // Defined in model/section_ops.cpp, shell/screen_flow.cpp and screens/engineering_entries.cpp.
    // =========================================================================================
    Handle inertiafield, emodfield, canvasberekening, canvasinertia, Cameraiso, Cameraort, arparent,
        volumetext, masstext;

    /// E and I typed on the engineering page; they hold for its calculations only, until the
    /// material (E) or the shape, a dimension or a unit (I) changes.
    std::optional<float> typed_emod, typed_inertiaZ;
    /// The E field's text in SI units, as the material or the typing last wrote it.
    std::string emod_si_text;

    /// Writes E in the field: `si_text` while SI is chosen, the modulus in ksi otherwise.
    void show_modulus(std::string si_text);
    /// Writes I (typed or computed) in the field in the chosen units.
    void show_second_moment();
    /// The results screen's volume and mass in the chosen units ("-" for no real section).
    void show_volume_and_mass();
    void altintertiacalculatebtn();
    void calcdensity();
    void inputemod(const std::string& text);
    void inputinertia(const std::string& text);
    void alternatiefinertia();

    // =========================================================================================
    // [SECTION] Beam and load render
    // Defined in render/beam_render.cpp, shell/cameras.cpp, render/run_picture.cpp and
    // render/setup.cpp.
    // =========================================================================================
    Handle squaresample, ushapesample, hshapesample, ishapesample, shshapesample, rshapesample,
        rhshapesample;
    Handle squarechild, ushape1, ushape2, ushape3, hshape1, hshape2, hshape3, ishape1, ishape2,
        ishape3, shshape1, shshape2, shshape3, shshape4, rshapechild, rhshapechild;
    Handle parentundeformedbeam, undeformedbeam, rendereroverall;
    std::shared_ptr<RenderMaterial> transparentmat;
    Handle arbreedter, arbreedtel, arbreedtem, arhoogter, arhoogtel, arhoogtem, arbreedteparent,
        arhoogteparent;
    float scalearrows = 0;
    Handle weight, arrowweight, uniformweight, parentweights, cloneweight, cloneuniformweight,
        clonearrow, weighttext;

    void undeformedrender();
    void sliderrenderquality(float slidervalue);
    /// A run is armed: the undeformed beam turns to a ghost and the last result goes.
    void draw_armed_run();
    /// The run's result drawn: one slice per result, placed and coloured, the slider at the
    /// free end.
    void draw_run();
    // Steps of the set-up that draw.
    void shape_current_sample();
    void make_undeformed_beam();
    void place_dimension_arrows();
    void set_symbol_size();
    /// Orientation counts of the uniform sub-menus: down, up, right, left.
    std::array<int, 4> count_uniform_orientations() const;
    /// Counters of the symbols made so far, by kind and orientation.
    struct SymbolCounters {
        std::array<int, 4> end{}, uniform{};
    };
    void draw_force_symbol(Object& submenu, const std::array<int, 4>& uniform_counts,
                           SymbolCounters& made);
    /// A moment's curved arrow or a part load's row of arrows with its caption.
    void draw_span_symbol(Object& submenu, LoadKind kind);
    /// Set-up steps 8 to 11: the force symbols drawn anew from the load list, its empty
    /// fields counted, and (`check_locations`) a force at or beyond the free end reported.
    void draw_force_symbols(bool check_locations);
    /// A force's value, unit or direction was entered: the old result goes and the symbols
    /// show the loads as they now are; nothing else of the set-up runs.
    void force_entry_changed();

    // =========================================================================================
    // [SECTION] Results inspection
    // Defined in render/results.cpp, render/diagrams.cpp and shell/export.cpp.
    // =========================================================================================
    Handle resultsslider, parentsim, selectedslice, emptyselectedslice;
    std::vector<Handle> rendselectedslices;
    Color32 oldcolorslider;
    int chosenintslider = 0;
    Handle locationtext, deflectionytext, rotationytext, deflectionztext, rotationztext;
    Handle exa_toggle, exaggeratedtoggle, sigmayield, gradientimage;
    /// How the results are drawn; the three mode buttons show which one is in force.
    enum class DisplayMode { Realistic, Exaggerated, Yield };
    DisplayMode display_mode = DisplayMode::Realistic;
    Handle realistic_button, exaggerated_button, yield_button;
    /// Background and text of a mode button in force and of the others (the scene's colours).
    struct ButtonLook {
        Color background, text;
    };
    ButtonLook mode_in_force_look{{1, 1, 1, 1}, {0, 0, 0, 1}},
        mode_idle_look{{1, 1, 1, 1}, {0, 0, 0, 1}};

    void sliderresults(float slidervalue);
    void dsrelativetodisplacement();
    void dsexaggerated();
    void dsyield();
    void toggleexagerratedview(bool toggle);
    void sigmayieldtext();
    /// The yield view's colour scale: shown only on the results screen while the yield view
    /// shows a result, its top labelled with the yield stress.
    void show_yield_legend();
    /// Puts `mode` in force for the next runs: colours, exaggeration factor, the exaggerated
    /// toggle and the look of the three mode buttons.
    void set_display_mode(DisplayMode mode);
    /// Drops the highlighted slice to the placeholder.
    void drop_selection();
    /// The five result labels read "-": there is no result of the beam shown.
    void show_no_result();

    /// One results summary over the 3D view (the results screen has one, the engineering mode
    /// another): the clamp's reactions, the largest deflection and stress, the yield warning.
    struct SummaryPanel {
        Handle panel, details, chevron, reactions, deflection, stress, utilisation;
    };
    std::vector<SummaryPanel> summarypanels;
    /// The results, and the unit system, whose texts the summaries hold: a run that has the
    /// results already (the same problem again) finds them written.
    std::shared_ptr<const EngineeringResults> summary_written_for;
    /// The results of the last run with results, kept past the set-up that clears the run: a
    /// run of the same problem again takes them rather than working them out anew.
    std::shared_ptr<const EngineeringResults> last_engineering;
    UnitSystem summary_written_in = UnitSystem::SI;
    /// Whether the summaries show their details above their bar (shut at start: the bar alone
    /// leaves the beam in view).
    bool summarydetails = false;
    /// The diagrams page, its slider and its four plots (deflection, rotation, shear, moment).
    Handle diagramspage, diagramsslider;
    std::array<Handle, 4> diagramplots;

    /// Shows the last run's summary on every summary panel, or hides them without a result.
    void show_summary();
    /// The free camera's hint, hidden while it would lie over a summary's open details.
    void show_free_camera_hint();
    /// Opens or shuts the details of every summary.
    void summarybutton();
    void diagramsbutton();
    void closediagramsbutton();
    /// Redraws the four plots from the last run and the slider's place.
    void draw_diagrams();
    /// Keeps both results sliders on `slidervalue` and an open diagrams page at the place
    /// selected (`lengthselection`); the slider calls it once that place is known.
    void follow_slider(float slidervalue);
    /// Writes the results table and a picture of the view; says where or why not.
    void exportbutton();
    /// Why the last export that failed did (empty while none has): a headless run that
    /// pressed Export ends with a failure when this is set.
    std::string failedexport;
    /// Takes the export's picture once the summary's details are drawn, with no message over
    /// them, then saves it beside the table saved as `table` (its path).
    Routine picture_after_table(std::string table);
    /// Closes the export's message when the user goes to another screen, page or menu; called
    /// once per frame.
    void close_export_message_on_leaving();
    /// What the user was looking at on the last frame, for the check above.
    std::string screen_seen;
    /// Writes the results table of the last run to `path` (created, never replaced); false
    /// with a message in `error` when there is no result or the file cannot be written.
    bool export_results_csv(const std::string& path, std::string* error) const;
    /// Adds the "results" section to the headless dump.
    void register_results_dump(Scene& scene);

    // =========================================================================================
    // [SECTION] Materials
    // Defined in screens/materials.cpp and screens/custom_materials.cpp.
    // =========================================================================================
    int chosennewmaterialnumber = 0;
    std::string material_name; ///< the chosen material's name, for results and files
    std::shared_ptr<RenderMaterial> metalmat, woodmat, carbonmat, transparentplastic;
    Handle saved_variables_object, Dont_destroy_object, canvasnewmaterial, parentmaterialbuttons,
        button_new_material_prefab, newmaterialbutton;
    std::string new_name_material;
    float new_emod = 0, new_yield = 0, new_density = 0;

    /// Chooses built-in material `operation` (e.g. "aluminiumbutton") from the catalogue.
    void choose_material(std::string_view operation);
    void aluminiumbutton() { choose_material("aluminiumbutton"); }
    void newmaterialbtn();
    void cancelnewmaterial();
    void savenewmaterialbtn();
    void instantiatenewmaterialsbuttons();
    void chosenmaterialnumber(int innumber);
    Dont_destoy_on_load_variables* saved_variables_script() const;

    // =========================================================================================
    // [SECTION] Shapes and dimensions
    // Defined in screens/shapes.cpp.
    // =========================================================================================
    int recentinputunitbreedte = 0, recentinputunithoogte = 0, recentinputunitdikte = 0,
        recentinputunitdiktetube = 0, recentinputunitouterradius = 0;
    Handle hoogteinputbar, breedteinputbar, dikteinputbar, dikteinputbarduplicaat,
        outerradiusinputbar, diktetubeinputbar;
    Handle breedtefield, hoogtefield, breedtefieldduplicaat, hoogtefieldduplicaat;
    /// The engineering page's copies of the bars a shape shows or hides.
    Handle engineering_width_bar, engineering_height_bar, engineering_outer_radius_bar,
        engineering_tube_wall_bar;
    /// A number field that shows one stored length (m) in the unit its drop-down selects.
    struct LengthField {
        Handle field, unit;
        float MainScript::*stored;
        float MainScript::*typed;
        int MainScript::*unit_index;
        std::string_view caption; ///< how messages name it ("Width")
    };
    std::vector<LengthField> length_fields; ///< every length field of every page
    bool activebreedteblink = false, activehoogteblink = false;

    void squarebutton();
    void ushapebutton();
    void hshapebutton();
    void Ishapebutton();
    void shshapebutton();
    void rshapebutton();
    void rhshapebutton();
    void inputbreedte(const std::string& text);
    void inputhoogte(const std::string& text);
    void inputdikte(const std::string& text);
    void inputouterradius(const std::string& text);
    void inputdiktetube(const std::string& text);
    void dropdownunitbreedte(int inputunit);
    void dropdownunithoogte(int inputunit);
    void dropdownunitdikte(int inputunit);
    void dropdownunitdiktetube(int inputunit);
    void dropdownunitouterradius(int inputunit);
    Routine blinkbreedte();
    Routine blinkhoogte();
    /// After a dimension change: set-up, material look, section properties.
    void refresh();
    /// Restart the camera glides from where the cameras stand now.
    void iso_reaim();
    void ortho_reaim();
    /// Rebuilds the tube sample's mesh for the current wall fraction.
    void rebuild_tube_sample();
    /// Lists a page's field and unit drop-down of the length that `input_operation` (e.g.
    /// "inputbreedte", "inputlength") types.
    void add_length_field(std::string_view input_operation, Object* field, Object* unit);
    /// Rewrites every length field and its unit to the values in force, so what a field
    /// shows is what is computed; each typed value becomes what its field shows.
    void show_lengths();

    // =========================================================================================
    // [SECTION] Length and forces
    // Defined in screens/forces.cpp, render/setup.cpp, render/number_fields.cpp and
    // screens/custom_materials.cpp.
    // =========================================================================================
    int recentinputunitlengte = 0;
    Handle canvasbelasting, containersubmenuBS_originalstore, BSsubmenuendofbeam, BSsubmenumidbeam,
        BSsubmenuuniform, clonemenu;
    Handle BSsubmenumoment, BSsubmenupartial; ///< the moment's and the part load's templates

    void inputlength(const std::string& text);
    void dropdownunitlengte(int inputunit);
    void dropdownpowers(int power);
    void inputlocforce(const std::string& text);
    /// A force's value was typed: the set-up reads it from the field, recounts the empty
    /// fields and draws the symbols again.
    void inputforce(const std::string& text);
    /// Marks the force sub-menus' empty fields red when `mark_empty` (an empty field keeps the
    /// user on the load screen); filled ones get their own colour back.
    void mark_force_fields(bool mark_empty);
    /// True when a force field is empty or holds no number (as the last set-up counted):
    /// its fields are then marked red, and "Not a number" naming the first field that holds no
    /// number is raised, or else "No valid input given".
    bool refuse_unfilled_forces();
    /// A field whose text is not read: its name in a message, and the message that says why.
    struct UnreadField {
        std::string name;
        std::string_view message; ///< "numbertoolarge" for a number a float cannot hold, else
                                  ///< "unreadnumber"
    };
    /// The message for a text that is not read: a number too large is told from no number.
    static std::string_view unread_message(std::string_view text);
    /// The first force value or location field whose text is no number, named as messages
    /// name its force ("Force 2 (along the beam), location"); none while every one reads.
    std::optional<UnreadField> unread_force_field() const;
    /// Marks red every length, E and I field whose text is no number it can be read as, gives
    /// the others their colour back, and takes the message back once none is left.
    void mark_unread_fields();
    /// An edit ended on a text that is no number: the fields are marked and the message names
    /// the first field that holds one.
    void report_unread_fields();
    /// True when a field on `page` holds a text that is no number: the value before it is in
    /// force while the field shows another, so the page may not be left or calculated. Marks
    /// it and raises the message naming it.
    bool refuse_unread_fields(const Object& page);
    /// A force or location field's edit ended: a number is shown as it was read ("1" for
    /// "1,000").
    void show_number_read(Object* field);
    /// True when the section of the current shape cannot exist (a dimension at or below 0, a
    /// wall that does not fit): its message is then raised, naming the dimension.
    bool refuse_impossible_section();
    /// True when the loads cannot be computed: a force field empty or no number, or a force
    /// off the beam, as the last set-up found them; the reason is then raised and shown.
    bool refuse_uncomputable_loads();
    /// The one check before a calculation is asked for: true when the problem cannot be
    /// computed (refuse_uncomputable_loads, then refuse_impossible_section).
    bool refuse_uncomputable_problem();
    /// The first middle force the last set-up found off the beam (before the clamp or beyond
    /// the free end), with the message that names it; none while every force lies on it.
    std::optional<ProblemFault> load_off_beam;
    /// The current section's fault, if it has one.
    std::optional<ProblemFault> section_fault_now() const;
    /// A field of the new-material form was edited: once filled it no longer shows red.
    void newmaterialfield(Object* field);
    void newforce();
    void cancelnewforce();
    void BSstandaard();
    void BSmidden();
    void BSuniformforce();
    void BSmoment();
    void BSpartial();
    /// Adds a sub-menu cloned from `submenu_template` to the load list.
    void add_force_submenu(const Handle& submenu_template);
    void DestroyThisGameObject(Object* inputobject);
    Routine DestroyThisGameObjectAndRender();
    void dropdownunitforce(int inputunit) { (void)inputunit; }
    /// The unit of a middle force's location: the set-up reads it from the drop-down's caption.
    void dropdownunitlocforce(int inputunit);

    // =========================================================================================
    // [SECTION] Start-up and screen flow
    // Defined in shell/screen_flow.cpp, model/main_script.cpp and shell/help_panel.cpp.
    // =========================================================================================
    Handle canvasmainmenu, canvasstart, canvaseasymode, canvasslidingmain, canvasemodkeuze,
        canvaslearnmore;
    int readdisclaimersave = 0;
    Handle disclaimer_popup, logo_quorvell, whole_logo_quorvell, text_logo_quorvell;
    bool fade_logo = false;
    float screenratio = 0, wanted_screenratio = 0;
    Handle helpscriptobject;
    int currentswipescreen = 0;
    std::array<Handle, wizard_screen_count> swipescreens; ///< swipe00 ... swipe08
    Handle currentslide, currentslidegone;
    /// A new screen sliding in from the side to the middle; the screen it replaces slides out
    /// between its own two places.
    Slide screen_slide{.end = SlideEnd::Hold, .duration = 0.5f};
    Vec3 swiposgone1, swiposgone2;
    Handle spawnlinks, spawnrechts, targetlocationslide, spinningarrowsparent, spinningarrow,
        spinningarrowgone;
    Handle stepnametext; ///< the current step's name beside the indicator
    /// Which mode showed when the material page opened, for its Done to return to.
    bool materials_from_normal_mode = false, materials_from_engineering = false;
    bool swipingallowed = false;
    double swipe_lock_until = 0;     ///< scene time at which the last swipe lock ends, s
    bool gesture_on_control = false; ///< the gesture under way began on a control
    bool gesture_on_slider = false;  ///< ... on a slider, which keeps even a sideways drag
    bool gesture_multitouch = false; ///< more than one finger touched during this gesture
    bool mainmenuoutbool = false, firsttimeopenmainmenu = false;
    Slide main_menu_slide{.end = SlideEnd::Rewind, .duration = 0.4f};
    Handle mmparent, mmpos1T, mmpos2T, invisiblequitmainmenubutton, mainmenu2, mm2ndpos,
        OGObjectsParent;

    void changescreen();
    void nextswipescreen();
    void previousswipescreen();
    void arrowbtn(int inputarrowbtn);
    void mainmenubtn();
    void mainmenuquitbtn();
    void berekenpaginabutton();
    void easyberekenpaginabutton();
    void homebutton();
    void toemodpaginabutton();
    /// The material page's Done: back to the mode the page was opened from.
    void closematerialpage();
    void openlearnmore();
    void closelearnmore();
    Routine show_logo_some_seconds();
    /// The leave checks of the wizard; false when the current screen may not be left, towards
    /// the results (`forward`) or back.
    bool leave_checks(bool forward);
    /// Arms the main-menu slide between two markers.
    void arm_main_menu(const Handle& from, const Handle& to);

    /// Raises a help-panel message by its operation name ("diktetoobig", ...), through
    /// `messages`.
    void raise(std::string_view help_operation);
    /// The same with `detail` shown under the message (a path, a reason).
    void raise(std::string_view help_operation, const std::string& detail);
    /// Closes the help panel (helpquitbtn).
    void close_help();
    /// Closes the help panel if it shows the message of `help_operation`, whose cause is gone.
    void retract(std::string_view help_operation);
    Helptextbuttons* help() const;

    // =========================================================================================
    // [SECTION] Gestures and animations
    // Defined in shell/frame_steps.cpp, model/main_script.cpp, shell/unit_setting.cpp and
    // screens/forces.cpp.
    // =========================================================================================
    Handle antwoordenddeflection, antwoordendrotation, imageloadingcircle, fillloadingcircle;
    bool slidebool = false;
    Handle slidecanvas, arrow;
    /// The slide panel: from its local position when asked, to a place that follows its canvas.
    Slide panel_slide{.end = SlideEnd::Rewind, .duration = 2};
    float speedarrow = 1;
    /// The slide panel's places in its canvas (reference pixels): x, how far below the top its
    /// centre rests when shown and how far above the top when hidden.
    float slide_panel_x = 540, slide_panel_shown_depth = 200, slide_panel_hidden_height = 200;
    Vec3 slide_panel_place(bool shown) const;
    /// The lower part of the page making way for the free camera, and coming back.
    Slide lower_part_slide{.end = SlideEnd::Rewind, .duration = 0.5f};
    Handle smparent, smpos1T, smpos2T;
    bool slidesettingsmenuisout = false;
    Slide settings_slide{.end = SlideEnd::Rewind, .duration = 0.4f};
    Handle ssmparent, ssmpos1T, ssmpos2T;

    void btnsettings();
    void btnclosesettings();
    void slidemenu();
    /// Holds swiping off for `seconds` from now; a shorter lock never cuts a longer one short.
    void lock_swiping(float seconds);
    /// Whether the wizard may be swiped now, from the current state alone: the normal mode is
    /// shown, no menu, settings, free camera, help panel or add-force sheet is open, no field
    /// is being edited, the gesture did not begin on a control and no swipe lock runs.
    /// `swipingallowed` mirrors it once per frame.
    bool wizard_may_swipe() const;
    /// The escape key where the app cannot end: closes the top-most of the help panel, the
    /// add-force sheet, the settings, the main menu and the free camera, as its own close
    /// control would; with none of them open it does nothing, so no typed value is lost.
    void close_top_most();
    /// The engineering page's free-end read-outs, from the run record ("-" without a result).
    void show_tip_results();
    /// The swipe detection of the per-frame step.
    void detect_swipe();
    /// Notes where the gesture under way began and whether a second finger joined it.
    void track_gesture();
    void step_loading_circle(float dt);
    void step_slide_panel(float dt);
    void step_screen_transition(float dt);
    void step_slide_menu(float dt);
    void step_settings_menu(float dt);
    void step_main_menu(float dt);

    /// The units setting: results read in US customary units when on, and new entries start
    /// in in, ft, lbf and ksi. Kept in the preferences; it never changes a typed value.
    bool us_units = false;
    Handle us_units_toggle;
    UnitSystem unit_system() const { return us_units ? UnitSystem::US : UnitSystem::SI; }
    void toggleusunits(bool toggle);
    /// Reads the setting from the preferences at start-up.
    void start_unit_system();
    /// Writes every result and material value shown in the chosen system again.
    void show_in_unit_system();
    /// Sets the unit drop-downs of a new force entry to the setting's units.
    void start_in_unit_system(Object& submenu);

    // =========================================================================================
    // [SECTION] Cameras
    // Defined in shell/cameras.cpp and shell/frame_steps.cpp.
    // =========================================================================================
    Handle Camerauser, camerauserparentT, center, hulppijlenbegin;
    /// The cameras' glides to frame the beam and the section; their targets follow the beam.
    Slide iso_slide{.end = SlideEnd::Hold, .duration = 3};
    float changecamerafactor = 0;
    Slide ortho_slide{.end = SlideEnd::Hold, .duration = 1.5f};
    float cameraortposY = 0;
    /// The canvas y (reference pixels) between which the front view frames the section: above
    /// the step arrows, below the top bar's buttons. The scene sets it from its layout.
    Vec2 front_view_band{1208, 1750};
    bool activefreecamera = false, freecameraallowed = true;
    float camuserpcspeed = 35, camuserandroidspeed = 0.04f;
    /// The turning speeds at the sensitivity slider's top.
    static constexpr float most_pc_speed = 70, most_android_speed = 0.08f;
    int invertedh = 1, invertedv = 1;
    float sliderzoomfloat = 0.5f, zoomfloat = 0;
    bool sliderzoomchangingbool = false;
    Handle zoom_slider;            ///< follows the wheel and the pinch
    float wheel_zoom_step = 0.05f; ///< zoom-slider change per wheel step
    float pinch_zoom_range = 1.5f; ///< zoom-slider change for fingers spreading a screen height

    void isocamera();
    void btnfreecamera();
    void btnquitfreecamera();
    void sliderfreecamerasensitivity(float slidervalue);
    void sliderzoom(float sliderzoomvalue);
    void togglehorizontaalinverted(bool toggle);
    void toggleverticaalinverted(bool toggle);
    Routine freecamerawithdelay();
    Routine slidezoomchangebooldelay();
    void step_iso_camera(float frame_dt);
    void step_ortho_camera(float dt);
    void step_zoom();
    void turn_by_mouse(float frame_dt);
    void turn_by_touch();
    bool may_turn() const;
    /// The mouse wheel and a two-finger pinch move the free camera's zoom within the slider's
    /// range; the slider follows.
    void zoom_by_gesture();
    /// Arms the slide menu between two markers.
    void arm_slide_menu(const Handle& from, const Handle& to);

    // =========================================================================================
    // [SECTION] Links and disclaimer
    // Defined in shell/links.cpp.
    // =========================================================================================
    std::string feedback_address, store_package, privacy_policy_url;
    /// The store page as a web address, opened instead of the store app where there is none
    /// (the browser); empty: the store app's "market:" address.
    std::string store_page_url;

    void SendEmail();
    void openplaystore();
    void openprivacypolicy();
    void readdisclaimerbtn();
    void opendisclaimerbtn();
    /// The feedback mail's URL (what SendEmail opens).
    std::string feedback_mail_url() const;

    // =========================================================================================
    // [SECTION] Problem files
    // Defined in shell/problem_files.cpp and shell/problem_pages.cpp.
    // =========================================================================================
    /// The problem as the user entered it: every input's text and unit, the loads in order.
    Problem problem_in_hand() const;
    /// Why `problem` cannot be entered into these controls: the first name or caption they do
    /// not have, or a value no screen would take; nothing when it fits.
    std::optional<std::string> problem_misfit(const Problem& problem) const;
    /// Puts every input back as `problem` holds it (it must fit), then raises the messages the
    /// screens would raise for it.
    void enter_problem(const Problem& problem);
    /// Reads a problem file's text and enters it; false with the first fault (the problem in
    /// hand unchanged) when it is no problem this app can open.
    bool open_problem_text(std::string_view text, std::string* fault);
    /// The problem in hand as a problem file's text.
    std::string problem_text() const;
    /// Writes the problem in hand to the new file `path` (an existing file is never replaced);
    /// false with a message naming the file when it cannot be written.
    bool save_problem_file(const std::string& path, std::string* error) const;
    /// Opens the problem file `path`; false with a message naming the file and its first fault
    /// (the problem in hand unchanged) when it cannot be read or opened.
    bool open_problem_file(const std::string& path, std::string* error);
    /// The pages that keep the problem in hand by name and open a kept one, from the main menu
    /// (scene/problem_pages.cpp builds them, shell/problem_pages.cpp runs them).
    Handle canvassaveproblem, canvasopenproblem, saveproblemname, saveproblemwhere,
        saveproblemmessage, saveproblemchoosing, saveproblemreplacing, openproblemcontent,
        openproblemrow_prefab, openproblemempty;
    std::vector<KeptProblem> problems_listed; ///< the open page's rows, in their order
    std::string problem_name_asked;           ///< the name the save dialog asked to replace
    /// The save page, its name field offering the date and time.
    void saveproblembtn();
    /// Keeps the problem under the name typed; a name already kept asks first.
    void saveproblemconfirm();
    /// Keeps it in place of the problem of that name.
    void saveproblemreplace();
    /// Back to the name, to type another.
    void saveproblemrename();
    void closesaveproblem();
    /// The open page, listing the problems kept, the newest first.
    void openproblembtn();
    /// Opens the problem of row `row` of the open page.
    void openkeptproblem(int row);
    void closeopenproblem();
    /// A problem from beyond the shelf: a picked file's text or a link's, under the words the
    /// messages name it by (the file's name, "the link"), or the fault that kept it from being
    /// read at all.
    struct PassedProblem {
        std::string source, text, fault;
    };
    /// A link's problem waits while the disclaimer is up (shell/problem_pages.cpp).
    std::optional<PassedProblem> problem_waiting;
    /// Opens `passed` (once the disclaimer is confirmed); a fault or a problem that does not
    /// open is refused in the help panel with the problem in hand unchanged.
    void open_passed_problem(PassedProblem passed);
    /// Opens the problem that waited for the disclaimer, if any.
    void open_waiting_problem();
    /// The open page's file picker (only where the platform passes problems).
    void openproblemfilebtn();
    /// Hands the problem in hand on as a link (only where the platform passes problems).
    void shareproblembtn();
    /// The platform copied the link (`error` empty) or could not.
    void problem_link_handed_on(const std::string& error);

    // =========================================================================================
    // [SECTION] Outlets
    // Defined in model/main_script.cpp, shell/start_up.cpp and analysis/slice_run.cpp.
    // =========================================================================================
    /// Where help messages go and how the run has the problem drawn. The scene sets both when
    /// it builds the controller; the layers below the shell and the drawing reach them only.
    std::shared_ptr<MessageSink> messages;
    std::shared_ptr<ProblemDrawing> drawing;

  private:
    Handle clone; ///< the slice made last
    // Gestures
    Vec3 fp, lp;
    float dragDistance = 0;
    // Cameras
    float ortsize1 = 0, ortsize2 = 0; ///< the orthographic size the glide zooms between
    float pinch_distance = 0; ///< between the two fingers in the last frame, pixels; 0: no pinch

    void register_fields(Scene& scene);
    // Start-up steps, in their order (shell/start_up.cpp)
    void start_disclaimer_and_screen_check();
    void start_pages_and_cameras();
    void start_first_setup();
    void start_wizard_state();
    void park_force_templates();
    void start_units_and_settings();
    void start_default_beam();
    // Run helpers (analysis/slice_run.cpp)
    void keep_run_maxima();
    void report_run();
};

} // namespace tv
