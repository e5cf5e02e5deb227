// The holder of the user's own materials, kept across scene reloads for as long as the app
// runs, and nothing written to storage.
//
// Owns: the four parallel lists of names and constants, and the disclaimer-read flag.
// Must not touch: the beam's material state (MainScript::chosenmaterialnumber applies it).
#pragma once

#include "platform/behaviour.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

/// The most characters a material's name may have: it labels a button and a file's line.
constexpr std::size_t longest_material_name = 64;

/// Whether `name` may name a material: well-formed UTF-8 of at most `longest_material_name`
/// characters without a control character or a line or paragraph separator, none of which a
/// button can show or a line of a file can hold.
bool names_a_material(std::string_view name);

class Dont_destoy_on_load_variables : public BehaviourOf<Dont_destoy_on_load_variables> {
  public:
    std::vector<std::string> names;
    std::vector<float> young;   ///< GPa
    std::vector<float> yield;   ///< MPa
    std::vector<float> density; ///< kg/m^3
    bool read_disclaimer_save = false;

    /// Marks its own object to survive scene reloads.
    void start() override;

    void addnames(const std::string& inname) { names.push_back(inname); }
    void addyoung(float infloat) { young.push_back(infloat); }
    void addyield(float infloat) { yield.push_back(infloat); }
    void adddensity(float infloat) { density.push_back(infloat); }
    void read_disclaimer_saved() { read_disclaimer_save = true; }
};

} // namespace tv
