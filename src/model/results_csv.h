// The results as a CSV file: `#` lines that describe the problem and the conventions, a header
// row, then one row at the clamp and one per slice.
//
// Owns: the file's text, exactly; numbers are written as the shortest text that reads back as
// the same double, so other programs get the values the app computed.
// Must not touch: files or the scene (the export writes the text where it belongs).
#pragma once

#include "model/beam_results.h"
#include "platform/numbers.h"

#include <array>
#include <string>

namespace tv {

/// One value of a row under its column name.
struct NamedValue {
    const char* name;
    double value;
};

/// A row's values in column order, under the names the CSV header and the dump use:
/// x_m, deflection_y_m, deflection_z_m, slope_y, slope_z, shear_y_N, shear_z_N, moment_y_Nm,
/// moment_z_Nm, stress_Pa, utilisation.
std::array<NamedValue, 11> row_values(const ResultRow& row);

/// The whole CSV text of a run's results. Its columns are SI whatever the app shows; the header
/// names the units the user chose to see (`shown`).
std::string results_csv(const EngineeringResults& results, UnitSystem shown = UnitSystem::SI);

/// The kind of a force as the files and the summary name it: "end of beam", "middle",
/// "uniform", "moment", "part load".
std::string load_kind_name(LoadKind kind);

} // namespace tv
