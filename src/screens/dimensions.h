// The typed dimensions: for each, the field's operation, the value in metres, the number as
// typed, the unit it was typed in, how messages name it and the operation of its unit choice.
//
// Owns: which controller fields make up one dimension.
// Must not touch: what a change of a dimension sets off (the screens' operations do that).
#pragma once

#include "model/main_script.h"

#include <string_view>

namespace tv {

struct Dimension {
    std::string_view operation; ///< what the field calls with its text
    float MainScript::*stored;  ///< metres
    float MainScript::*typed;
    int MainScript::*unit; ///< index into the length unit list
    std::string_view caption;
    void (MainScript::*choose_unit)(int);
};

inline constexpr Dimension dimensions[] = {
    {"inputbreedte", &MainScript::breedte, &MainScript::ibreedte,
     &MainScript::recentinputunitbreedte, "Width", &MainScript::dropdownunitbreedte},
    {"inputhoogte", &MainScript::hoogte, &MainScript::ihoogte, &MainScript::recentinputunithoogte,
     "Height", &MainScript::dropdownunithoogte},
    {"inputdikte", &MainScript::dikte, &MainScript::idikte, &MainScript::recentinputunitdikte,
     "Wall thickness", &MainScript::dropdownunitdikte},
    {"inputouterradius", &MainScript::outerradius, &MainScript::iouterradius,
     &MainScript::recentinputunitouterradius, "Outer radius", &MainScript::dropdownunitouterradius},
    {"inputdiktetube", &MainScript::diktetube, &MainScript::idiktetube,
     &MainScript::recentinputunitdiktetube, "Tube wall", &MainScript::dropdownunitdiktetube},
    {"inputlength", &MainScript::length, &MainScript::ilength, &MainScript::recentinputunitlengte,
     "Length", &MainScript::dropdownunitlengte},
};

/// The dimension stored in `stored`; every one of them has a row.
const Dimension& dimension_of(float MainScript::*stored);

/// A typed dimension: stored as typed, then its last unit chosen again, which converts it and
/// does what that unit's choice does. A text that is no number changes nothing and is named;
/// returns whether the text was a number.
bool type_dimension(MainScript& ms, const std::string& text, const Dimension& d);

/// A unit chosen for a dimension: remembered and the typed value re-read in it. A unit outside
/// the list leaves the value in metres as it was.
void take_unit(MainScript& ms, const Dimension& d, int unit);

} // namespace tv
