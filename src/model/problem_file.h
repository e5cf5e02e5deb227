// The problem file: the whole beam problem as the user entered it, kept as JSON, and the
// strict reading of such a file.
//
// Owns: the record of a problem as entered (texts and captions as the controls hold them), its
// JSON form and the checks of that form: format and version, every key with its type, finite
// numbers, sizes the app can hold. Loads are kept generically, by the name of their sub-menu
// and the names of its fields and drop-downs, so a new kind of load or a new unit needs no new
// format: what names and captions are allowed is the scene's business (shell/problem_files.cpp
// checks them against the controls before anything is opened).
// Must not touch: the scene, the controller or files; callers do their own I/O.
#pragma once

#include "platform/json.h"
#include "platform/math.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

inline constexpr std::string_view problem_format = "trelvane-problem";
inline constexpr int problem_version = 1;
/// The largest problem file read: far above any problem a person enters, small enough to read
/// at once on a phone.
inline constexpr std::size_t largest_problem_file = 1024 * 1024;
/// The most loads a problem may carry.
inline constexpr std::size_t most_problem_loads = 1000;

struct ProblemMaterial {
    std::string name;    ///< a built-in material's label, or the custom material's name
    bool custom = false; ///< the three values below hold only for a custom material
    float emod_gpa = 0, yield_mpa = 0, density = 0;
};

/// A length field as entered: its text and the caption of its unit, and the length in force
/// (m). A field shows seven digits and a default wall was never typed, so the text alone does
/// not always give back the value the beam was calculated with.
struct ProblemLength {
    std::string text, unit;
    std::optional<float> metres;
};

/// Named texts in their order: fields by name with their text, drop-downs with their caption.
using NamedTexts = std::vector<std::pair<std::string, std::string>>;

struct ProblemLoad {
    std::string kind; ///< the sub-menu's object name, e.g. "Sub-menu-force-middle(Clone)"
    Color colour{1, 1, 1, 1};
    NamedTexts fields;  ///< InputField_... -> text
    NamedTexts choices; ///< Dropdown_... -> caption
};

struct Problem {
    ProblemMaterial material;
    std::string shape; ///< "rectangle", "u", "h", "i", "hollow_rectangle", "circle", "tube"
    std::vector<std::pair<std::string, ProblemLength>> dimensions; ///< by field name
    ProblemLength length;
    std::vector<ProblemLoad> loads;
    bool own_weight = false;
    float render_quality = 0.2f;
    std::optional<float> typed_emod;    ///< E typed on the engineering page, Pa
    std::optional<float> typed_inertia; ///< I typed there, m^4
};

/// The problem as a JSON document with its format and version.
Json problem_json(const Problem& problem);

/// A problem read, or the first fault of the text ("no key \"length\"", "version 2 is newer
/// than this app reads", ...).
struct ProblemReading {
    std::optional<Problem> problem;
    std::string fault;
};
ProblemReading read_problem(std::string_view text);

} // namespace tv
