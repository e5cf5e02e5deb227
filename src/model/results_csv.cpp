#include "model/results_csv.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/utf8.h"

namespace tv {

namespace {

// Numbers in the preamble and the table all pass through here, so they share one format.
std::string num(double v) { return format_exact(v); }

// An input as the user gave it: the inputs are single precision, so their eighth digit is
// noise of the conversion (8.43 cm is 0.084300004 m as a float) and the echo stops at seven.
std::string typed(double v) { return format_significant(v, 7); }

// A value worked out from what was typed and its unit (a force of 18000 lb is 80095.3406927 N):
// every digit the conversion gives, without the last bits of double noise.
std::string converted(double v) { return format_significant(v, 15); }

void line(std::string& out, const std::string& text) { out += "# " + text + "\n"; }

// A text the user chose (a material's name, a unit's caption) as one `#` line can hold it: a
// line break or any other control, a byte that is no UTF-8, a line or paragraph separator and
// the backslash itself written as escapes, so that no reader ever sees a line the app did not
// write, and the escapes read back unambiguously.
std::string text_value(std::string_view text) {
    std::string out;
    std::size_t plain = 0; // where the text not yet written starts
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const std::string_view rest = text.substr(pos);
        const char* escape = rest.starts_with('\\')       ? "\\\\"
                             : rest.starts_with("\u2028") ? "\\u2028"
                             : rest.starts_with("\u2029") ? "\\u2029"
                                                          : nullptr;
        if (!escape) continue;
        out += printable(text.substr(plain, pos - plain));
        out += escape;
        if (rest[0] != '\\') pos += 2; // the separators are three bytes long
        plain = pos + 1;
    }
    return out + printable(text.substr(plain));
}

void describe_section(std::string& out, const BeamProblem& p) {
    line(out, std::string("section: ") + shape_name(p.shape));
    switch (p.shape) {
    case ShapeKind::Circle:
        line(out, "outer_radius_m: " + typed(p.r));
        break;
    case ShapeKind::Tube:
        line(out, "outer_radius_m: " + typed(p.r));
        line(out, "wall_m: " + typed(p.tt));
        break;
    case ShapeKind::Rectangle:
        line(out, "width_m: " + typed(p.b));
        line(out, "height_m: " + typed(p.h));
        break;
    case ShapeKind::U:
    case ShapeKind::H:
    case ShapeKind::I:
    case ShapeKind::HollowRectangle:
        line(out, "width_m: " + typed(p.b));
        line(out, "height_m: " + typed(p.h));
        line(out, "thickness_m: " + typed(p.t));
        break;
    }
    line(out, "I_z_m4: " + num(p.iz));
    line(out, "I_y_m4: " + num(p.iy));
    line(out, "c_y_m: " + num(p.cy));
    line(out, "c_z_m: " + num(p.cz));
}

// A moment's and a part load's own numbers: what they are in SI units and as typed.
std::string describe_span_load(const LoadEntry& l, std::size_t number) {
    std::string text = "load " + std::to_string(number) + ": kind=" + load_kind_name(l.kind) +
                       ", direction=" + text_value(l.direction);
    const std::string at = typed(l.place_typed) + " " + text_value(l.place_unit);
    if (l.kind == LoadKind::Moment)
        return text + ", value=" + typed(l.typed) + ", unit=" + text_value(l.unit) +
               ", moment_Nm=" + converted(l.newtons) + ", place_m=" + converted(l.place) +
               ", place_typed=" + at;
    return text + ", q1=" + typed(l.typed) + ", q2=" + typed(l.typed2) +
           ", unit=" + text_value(l.unit) + ", q1_N_per_m=" + converted(l.newtons) +
           ", q2_N_per_m=" + converted(l.newtons2) + ", start_m=" + converted(l.place) +
           ", start_typed=" + at + ", end_m=" + converted(l.end) +
           ", end_typed=" + typed(l.end_typed) + " " + text_value(l.end_unit);
}

void describe_load(std::string& out, const LoadEntry& l, std::size_t number) {
    if (reads_own_fields(l.kind)) return line(out, describe_span_load(l, number));
    std::string text = "load " + std::to_string(number) + ": kind=" + load_kind_name(l.kind) +
                       ", value=" + typed(l.typed) + ", unit=" + text_value(l.unit) +
                       ", direction=" + text_value(l.direction) +
                       ", force_N=" + converted(l.newtons);
    if (l.kind == LoadKind::Uniform)
        text += ", place=whole length";
    else
        text += ", place_m=" + converted(l.place);
    if (l.kind == LoadKind::Middle)
        text += ", place_typed=" + typed(l.place_typed) + " " + text_value(l.place_unit);
    line(out, text);
}

} // namespace

// Sets the order of the columns as well as their names. The names must not depend on the row,
// because the header is taken from an empty one.
std::array<NamedValue, 11> row_values(const ResultRow& r) {
    return {{{"x_m", r.x},
             {"deflection_y_m", r.deflection_y},
             {"deflection_z_m", r.deflection_z},
             {"slope_y", r.slope_y},
             {"slope_z", r.slope_z},
             {"shear_y_N", r.shear_y},
             {"shear_z_N", r.shear_z},
             {"moment_y_Nm", r.moment_y},
             {"moment_z_Nm", r.moment_z},
             {"stress_Pa", r.stress},
             {"utilisation", r.utilisation}}};
}

std::string load_kind_name(LoadKind kind) { return std::string(load_kind_row(kind).file_name); }

std::string results_csv(const EngineeringResults& results, UnitSystem shown) {
    const BeamProblem& p = results.problem;
    std::string out;
    line(out, "Trelvane cantilever results");
    line(out, std::string("units shown in the app: ") +
                  (shown == UnitSystem::US ? "US customary" : "SI") +
                  "; the values here are SI, as the column names say");
    line(out, "x runs from the clamp (0) to the free end (L); y is up; z is sideways, + towards "
              "\"To the right\"");
    line(out, "plane y: the vertical loads, bending with I_z; plane z: the sideways loads, "
              "bending with I_y; a load's signed value is + up (y) or + to the right (z)");
    line(out, "shear V(x) = the loads beyond x; moment M(x) = sum of P (a - x) over point loads "
              "at a > x, plus w (L - x)^2 / 2; slope = d(deflection)/dx");
    if (std::any_of(p.loads.begin(), p.loads.end(),
                    [](const LoadEntry& l) { return reads_own_fields(l.kind); }))
        line(out, "plus every moment C at a > x, signed as it bends the free end; plus q(t) (t - "
                  "x) integrated over the part loads beyond x, q running linearly from q1 at the "
                  "start to q2 at the end");
    line(out, "stress = the largest normal stress of the section (|M_y| c_y / I_z + |M_z| c_z / "
              "I_y; sqrt(M_y^2 + M_z^2) R / I for round sections); utilisation = stress / "
              "yield stress");
    line(out, "material: " + text_value(p.material));
    line(out, "E_Pa: " + typed(p.emod));
    line(out, "yield_stress_Pa: " + typed(p.yield_stress));
    line(out, "density_kg_m3: " + typed(p.density));
    describe_section(out, p);
    line(out, "length_m: " + typed(p.length));
    line(out, "slices: " + std::to_string(p.slices));
    for (std::size_t i = 0; i < p.loads.size(); ++i) describe_load(out, p.loads[i], i + 1);
    if (p.loads.empty()) line(out, "loads: none");
    line(out, std::string("own_weight: ") + (p.own_weight ? "on" : "off"));
    if (p.own_weight) line(out, "own_weight_N_per_m: " + num(p.own_weight_per_metre));
    const ResultsSummary& s = results.summary;
    line(out, "reaction_y_N: " + num(s.reaction_y.force) +
                  ", reaction_moment_y_Nm: " + num(s.reaction_y.moment));
    line(out, "reaction_z_N: " + num(s.reaction_z.force) +
                  ", reaction_moment_z_Nm: " + num(s.reaction_z.moment));
    const auto columns = row_values(ResultRow{});
    for (std::size_t i = 0; i < columns.size(); ++i)
        out += (i ? "," : "") + std::string(columns[i].name);
    out += '\n';
    for (const ResultRow& r : result_rows(p)) {
        const auto values = row_values(r);
        for (std::size_t i = 0; i < values.size(); ++i)
            out += (i ? "," : "") + num(values[i].value);
        out += '\n';
    }
    return out;
}

} // namespace tv
