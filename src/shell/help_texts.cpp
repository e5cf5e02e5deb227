/*
 * Keeps the wording of the help panel in two constant tables and finds an entry by the name of its
 * operation. The data flows one way: Helptextbuttons::start walks both tables through the spans to
 * bind each name, and show_text later asks find_help_text for the entry and copies its header and
 * message into the labels. The operation is the key that ties these steps together, so renaming
 * one means changing the code that raises it too. Nothing here changes at run time, so the
 * functions can be called in any order and as often as needed.
 */
#include "shell/help_texts.h"

#include <array>

namespace tv {

namespace {

// The app's messages as it has always shown them, but spelled right and saying where a force's
// location is measured from (the clamp, as its field says). The aspect message keeps its
// wording, "8:16" included: it is the start-up check's own text.
constexpr std::array<HelpText, 25> kHelpTexts{{
    {"materialhelp", "Material selection",
     "In this menu you can choose a material that your object is made out of. Different "
     "materials have different properties."},
    {"shapehelp", "Shape selection",
     "In this menu you choose the cross sectional shape. In the next menu you can alter the "
     "dimensions."},
    {"dimensionshelp", "Dimension selection",
     "In this menu you can choose the dimensions of the cross-sectional shape (the length can "
     "be changed one menu later). For clarity, there are blinking arrows to indicate the side "
     "you are altering."},
    {"belastinghelp", "Load and support selection",
     "In this menu you can choose the type of loading your beam is subjected to. The magnitude "
     "of force and its location along the beam, measured from the clamp, can be inputted. "
     "A moment turns the beam at a point, the way a bracket does; a part load covers a stretch "
     "from its start to its end, per metre, even or growing from q1 to q2."},
    {"lengthhelp", "Length selection",
     "In this menu you can choose the length of the entire beam."},
    {"forcehelp", "Force selection",
     "In this menu you choose the amount of force that the beam should hold. If you are unsure "
     "of the exact loading, estimate a high amount so your actual loading will probably hold. "
     "A force is given in N, kN, lbf or kip, or as the weight of a mass in kg, g or lb. A mass "
     "weighs 9.81 N per kg, the same for a pound, so 1 lb weighs 4.45 N: 0.034 % more than "
     "1 lbf, which is the exact pound-force. Besides forces you can add a moment (N m, kN m, "
     "lbf ft or kip ft, with the way it turns the free end) and a part load from a start to an "
     "end whose size per metre runs from q1 to q2: equal for books on a shelf, one of them 0 "
     "for water or soil pressure."},
    {"resultshelp", "Results",
     "Not only can you see the actual deformation of your chosen beam, you can also use the "
     "slider to get a better insight in the deflection and rotation of every slice of the beam "
     "compared to the undeformed/unloaded version."},
    {"differentsimulationshelp", "Different kinds of simulations",
     "In this menu you can alter the type of simulation, a realistic one with a color gradient "
     "depending on the maximum deflection. An exaggerated view that is best used with small, "
     "unnoticeable deflections. And a deformation that colors the parts of the beam red that "
     "are going to yield and probably fail."},
    {"freecamerasensitivityhelp", "Free camera sensitivity",
     "Using the slider you can adjust the sensitivity of the free camera, which is activated "
     "in the top right corner. The '+' side indicates a big shift with small movements made on "
     "screen, the '-' side works the opposite."},
    {"renderqualityhelp", "Render quality",
     "This slider adjusts the quality of all types of renders. Fast settings are recommended "
     "if the loading screen is taking a long time, or if the free camera around the render "
     "seems glitchy."},
    {"engineeringbuttonhelp", "Engineering mode",
     "This mode is as powerful as the normal mode, but quicker for people experienced with "
     "structural mechanics"},
    {"easymodebuttonhelp", "Normal mode",
     "This mode is as powerful as the engineering mode, but easier for people who are not "
     "familiar with the principles of structural mechanics"},
    {"aramidbuttonhelp", "Aramid class",
     "Aramid fibers are well known for their high strength and good heat-resistance, mainly "
     "used in aerospace and military applications. Kevlar is a well known para-aramid."},
    {"polypropylenebuttonhelp", "Polypropylene",
     "Also known as polypropene (PP), is a largely used plastic with good mechanical "
     "properties. Can be transparent or colored, mainly used for packaging. Resin "
     "identification code: 5."},
    {"abs", "Acrylonitrile butadiene styrene (ABS)",
     "A thermoplastic polymer known for its use in toys and 3D printing."},
    {"pet", "Polyethylene terephthalate (PET)",
     "A thermoplastic polymer known for its use in packaging of liquids. Resin identification "
     "code: 1."},
    {"ps", "Polystyrene (PS)",
     "A cheap and very common plastic, can be transparent or coloured. Can also be made into "
     "styrofoam. Resin identification code: 6."},
    {"locforcetoobig", "Error",
     "The location of the force can not be greater than or equal to the length of the beam in "
     "this type of loading."},
    {"angletoobig", "Error",
     "The formulae used for these results are not accurate, the (angle of) deflection is too "
     "large. Try increasing the cross section or choose a stronger material to increase the "
     "strength of the beam."},
    {"anglekindatoobig", "Caution",
     "The formulae used are not entirely accurate anymore for these parameters, the (angle of) "
     "deflection is quite large. Try increasing the cross section or choose a stronger "
     "material to increase the strength of the beam."},
    {"nothinginputted", "No valid input given",
     "At least one of the input fields seems to be empty. Please fill in the required value or "
     "remove the unused force."},
    {"diktetoobig", "Thickness too large",
     "The current inputted thickness is too large compared to the other dimensions of the "
     "shape."},
    {"cprobleem", "Warning: inaccurate situation",
     "A horizontal force on this U-shape, will also cause a 'twisting' deformation of the "
     "beam, this is not simulated in this version of Trelvane."},
    {"weirdratio", "Wrong aspect ratio",
     "Your phone operates with a non-standard aspect ratio, this app is optimized for 8:16 "
     "use. Please go to your phone settings -> display -> app scaling, and select for Trelvane "
     "the compatibility (16:9) option."},
    {"lengthtoolong", "Length above 20 m",
     "The maximum length the app can use is 20 m, please choose a shorter beam."},
}};

// Messages of this version for results the classic texts have no word for.
// Sized by its entries, so that a new message is one line added.
constexpr auto kAddedTexts = std::to_array<HelpText>({
    {"nostiffness", "No stiffness",
     "Young's modulus and both second moments of area must be positive numbers to bend the beam. "
     "Check the material, the typed modulus or second moment, and the section's dimensions."},
    {"resultoutofrange", "Result out of range",
     "These loads or dimensions give deflections too large to compute, so the beam is drawn "
     "unbent. Check the values you typed."},
    {"exportdone", "Results exported",
     "The results table (CSV) and a picture of the view are saved in:"},
    {"exportfailed", "Export failed",
     "The results could not be saved. Nothing was overwritten. The reason:"},
    {"problemsaved", "Problem saved",
     "The problem is kept, to open again from the main menu or to pass on, in:"},
    {"problemnotopened", "Problem not opened",
     "The problem could not be opened; the problem in hand is as it was. The reason:"},
    {"problemlinkcopied", "Link copied",
     "A link that holds the whole problem is on the clipboard, to paste into a message or a "
     "note. Whoever opens it sees this problem. Nothing was sent anywhere: the problem travels "
     "in the link itself."},
    {"problemlinknotcopied", "Link not copied",
     "The browser did not let the link be copied. Save the problem and pass the file on "
     "instead. The reason:"},
    {"noresult", "No result yet",
     "There is no result of the beam shown. Calculate it first, then open the diagrams or "
     "export."},
    {"locforcenegative", "Location before the clamp",
     "A force's location is measured from the clamp, so it must be 0 or more to lie on the beam. "
     "Please enter a location between the clamp and the free end."},
    {"loadvalueoutofrange", "Load value out of range",
     "A moment must be above 0; its direction says which way it turns the free end. A part "
     "load's intensities q1 and q2 must be 0 or more, and not both 0. Please change:"},
    {"loadplaceoutofrange", "Load place out of range",
     "A moment's place and a part load's start and end are measured from the clamp and must lie "
     "on the beam, with the end beyond the start. Please change:"},
    {"lengthnotpositive", "Length of 0 m or less",
     "The beam needs a length above 0 m, please enter a longer beam."},
    {"dimensionnotpositive", "Dimension of 0 or less",
     "Every dimension of the cross-section must be above 0 to make a beam; no result is computed "
     "until it is. Please enter a larger value for:"},
    {"noyieldstress", "No yield stress",
     "The yield view compares the stress with the yield stress, and this material has none above "
     "0 MPa. Choose a material with a yield stress above 0 MPa."},
    {"newmaterialname", "Name not valid",
     "A material's name can have up to 64 characters, without line breaks, tabs or other "
     "control characters. Please check the name you typed."},
    {"newmaterialemod", "Young's modulus not valid",
     "Young's modulus must be a number above 0 GPa that the app can compute with. Please check "
     "the value you typed."},
    {"newmaterialyield", "Yield stress not valid",
     "The yield stress must be a number above 0 MPa that the app can compute with. Please check "
     "the value you typed."},
    {"unreadnumber", "Not a number",
     "This field holds a text that is not a number, so the value before it is still in force. "
     "Please type a number such as 12.5 (a comma may stand for the point):"},
    {"numbertoolarge", "Number too large",
     "This field holds a number too large for the app to compute with, so the value before it "
     "is still in force. Please type a smaller number:"},
    {"newmaterialdensity", "Density not valid",
     "The density must be a number of 0 kg/m^3 or more that the app can compute with. Please "
     "check the value you typed."},
    {"texttoolong", "Text too long",
     "A field takes at most 256 characters, so this text was not entered. The field keeps what "
     "it held."},
});

} // namespace

// The span refers to a constant array that lives as long as the program, as do the literals its
// entries view, so a caller may keep either without copying. The array's length is written out and
// must match its entries. A 26th entry without a larger number does not compile, while a number
// set too high does compile and leaves blank entries at the end, which Helptextbuttons::start
// would then bind like the others.
std::span<const HelpText> help_texts() { return kHelpTexts; }

// The length of this table follows from its entries, so a new message needs no number changed:
// start binds it and find_help_text finds it once its line is there. Some messages end in a colon
// because the caller supplies the rest. They need the show_text that takes a detail, which puts it
// on the next line: "exportfailed" with the detail "disk full" ends in "The reason:" with "disk
// full" below it. A new message that names a file, a field or a cause should follow the same
// pattern.
std::span<const HelpText> added_help_texts() { return kAddedTexts; }

// Compares the name with each entry in turn and stops at the first that is equal. The match is
// exact, in case and in length: "pet" finds its entry, but "PET" and "pet " do not. With 25 and 22
// entries a lookup costs at most 47 comparisons, and show_text makes one per message shown. The
// result points into a table, so the caller must not free it and may keep it for the whole run,
// but has to test it for nullptr before reading the header or message.
const HelpText* find_help_text(std::string_view operation) {
    // This table is searched first, so a name present in both would give the entry here and hide
    // the added one; names must therefore be unique across the two tables. The loop variable has
    // to stay a reference: the function returns its address, and with a copy per turn that address
    // would be that of a local gone by the time the caller reads it.
    for (const HelpText& text : kHelpTexts)
        if (text.operation == operation) return &text;
    // Reached only when none of the 25 names above matched. "nostiffness", the first entry here,
    // is thus found on the 26th comparison, and "texttoolong", the last, on the 47th. The order of
    // the entries affects nothing but this count, as long as no name occurs twice. The reference
    // matters here for the same reason as in the loop before.
    for (const HelpText& text : kAddedTexts)
        if (text.operation == operation) return &text;
    // An unknown name is an ordinary result here, neither logged nor thrown. The caller decides
    // what it means: show_text writes the name to the log and returns before it opens the panel,
    // so a misspelled operation shows up in the log and not as an empty panel.
    return nullptr;
}

} // namespace tv
