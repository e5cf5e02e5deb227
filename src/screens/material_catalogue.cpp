/*
 * Holds a fixed table of built-in materials and hands it out as a read-only view. Each row gives
 * its stiffness only as display text, and the modulus in pascals is worked out from that text on
 * request, so the number shown and the number calculated with cannot drift apart. Editing a row's
 * text therefore changes the modulus too.
 */
#include "screens/material_catalogue.h"

#include "platform/numbers.h"

#include <array>
#include <limits>
#include <string>

namespace tv {

namespace {

// Tints given in 8-bit components.
constexpr Color rgba8(int r, int g, int b, int a) {
    // The float divisors matter: integer division would turn every component below 255 into 0. For
    // example, 126 becomes about 0.494 and an alpha of 99 about 0.388. Nothing clamps a component
    // outside 0 to 255.
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f,
            static_cast<float>(b) / 255.f, static_cast<float>(a) / 255.f};
}

constexpr RenderClass kMetal = RenderClass::Metal;
// Both rows of this class also carry an alpha below 255, 99 and 60; every other tint in the table
// is fully opaque.
constexpr RenderClass kClear = RenderClass::TransparentPlastic;

// Rows are filled by position, so field order matters. The size is fixed: a surplus row fails to
// compile, but a missing one leaves a blank entry at the end. Wood and carbon fibre carry no tint.
constexpr std::array<MaterialEntry, 21> kCatalogue{{
    {"aluminiumbutton", "Aluminium", "69 GPa", 9.5e7f, 2700.0f, kMetal,
     Color{0.86f, 0.86f, 0.86f, 1.0f}, ""},
    {"steelbutton", "Steel", "209 GPa", 4e8f, 7700.0f, kMetal, Color{0.588f, 0.588f, 0.588f, 1.0f},
     ""},
    {"brassbutton", "Brass", "112 GPa", 2e8f, 8600.0f, kMetal, Color{0.71f, 0.65f, 0.259f, 1.0f},
     ""},
    {"woodbutton", "Wood", "11 GPa", 3e7f, 700.0f, RenderClass::Wood, std::nullopt, ""},
    {"carbonbutton", "Carbon fibre", "181 GPa", 1e9f, 1430.0f, RenderClass::Carbon, std::nullopt,
     ""},
    {"titaniumbutton", "Titanium", "110 GPa", 8.3e8f, 4540.0f, kMetal, rgba8(126, 126, 125, 255),
     ""},
    {"polypropylenebutton", "Polypropylene (PP)", "1.7 GPa", 2e7f, 1175.0f, kMetal,
     rgba8(251, 247, 209, 255), "polypropylenebuttonhelp"},
    {"copperbutton", "Copper", "117 GPa", 7e7f, 8940.0f, kMetal, rgba8(184, 115, 51, 255), ""},
    {"stainlesssteelbutton", "Stainless steel", "190 GPa", 5.2e8f, 8000.0f, kMetal,
     rgba8(193, 193, 193, 255), ""},
    {"aramidbutton", "Aramid", "90 GPa", 3.62e9f, 1420.0f, kMetal, rgba8(240, 225, 37, 255),
     "aramidbuttonhelp"},
    {"castironbutton", "Cast iron", "110 GPa", 2.6e8f, 7100.0f, kMetal, rgba8(60, 60, 60, 255), ""},
    {"goldbutton", "Gold", "80 GPa", 1.8e8f, 19400.0f, kMetal, rgba8(212, 175, 55, 255), ""},
    {"leadbutton", "Lead", "14 GPa", 1.1e7f, 10500.0f, kMetal, rgba8(109, 106, 101, 255), ""},
    {"silverbutton", "Silver", "71 GPa", 2.5e8f, 10500.0f, kMetal, rgba8(219, 228, 235, 255), ""},
    {"tinbutton", "Tin", "43 GPa", 1.1e7f, 7260.0f, kMetal, rgba8(211, 212, 213, 255), ""},
    {"zincbutton", "Zinc", "80 GPa", 2e8f, 6000.0f, kMetal, rgba8(186, 196, 200, 255), ""},
    {"nickelcompositionbutton", "Nickel composition", "200 GPa", 2e8f, 8900.0f, kMetal,
     rgba8(181, 182, 181, 255), ""},
    // The opaque plastics share the metal look, tinted; only PET and acrylic are see-through.
    {"ABSbutton", "ABS", "2 GPa", 4e7f, 1100.0f, kMetal, rgba8(255, 8, 8, 255), "abs"},
    {"PETbutton", "PET", "3.5 GPa", 6e7f, 1300.0f, kClear, rgba8(68, 162, 255, 99), "pet"},
    {"acrylicPMMAbutton", "Acrylic (PMMA)", "3 GPa", 6e7f, 1180.0f, kClear,
     rgba8(255, 255, 255, 60), ""},
    {"polystyrenebutton", "Polystyrene (PS)", "1.8 GPa", 3e7f, 1050.0f, kMetal,
     rgba8(255, 255, 255, 255), "ps"},
}};

} // namespace

// The span points into static storage, so it stays valid for the whole run and copies nothing.
std::span<const MaterialEntry> material_catalogue() { return kCatalogue; }

float MaterialEntry::modulus() const {
    // "69 GPa" reads as "69e9": the same number the Pa digits spell, rounded once to a float.
    constexpr std::string_view unit = " GPa";
    // The suffix must match exactly, space included: "69GPa" or "69 MPa" gives NaN. Passing this
    // check also keeps the subtraction below from wrapping.
    if (!display_text.ends_with(unit)) return std::numeric_limits<float>::quiet_NaN();
    std::string pascals(display_text.substr(0, display_text.size() - unit.size()));
    return parse_number(pascals + "e9").value_or(std::numeric_limits<float>::quiet_NaN());
}

} // namespace tv
