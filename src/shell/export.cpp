// Exporting the results: the table as CSV and a picture of the view with the summary, saved
// where the platform keeps the user's files (the documents folder; a download on the web).
#include "model/main_script.h"
#include "model/results_csv.h"
#include "platform/file_export.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "shell/help_panel.h"

#include <ctime>

namespace tv {

namespace {

std::string now_stem() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return export_stem(local);
}

std::string without_extension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(slash == std::string::npos ? 0 : slash + 1,
                       dot - (slash == std::string::npos ? 0 : slash + 1));
}

Json extreme_json(const Extreme& e) {
    Json j = Json::object();
    j["value"] = Json(e.value);
    j["x_m"] = Json(e.place);
    return j;
}

Json reaction_json(const ClampReaction& r) {
    Json j = Json::object();
    j["force_N"] = Json(r.force);
    j["moment_Nm"] = Json(r.moment);
    return j;
}

// The dump's "results": the reactions, the maxima with their places and, per slice (the clamp
// first), the values of the CSV row under the CSV's column names.
Json results_json(const EngineeringResults& r) {
    const ResultsSummary& s = r.summary;
    Json d = Json::object();
    Json reactions = Json::object();
    reactions["y"] = reaction_json(s.reaction_y);
    reactions["z"] = reaction_json(s.reaction_z);
    d["reactions"] = std::move(reactions);
    Json maxima = Json::object();
    maxima["deflection_y_m"] = extreme_json(s.deflection_y);
    maxima["deflection_z_m"] = extreme_json(s.deflection_z);
    maxima["slope_y"] = extreme_json(s.slope_y);
    maxima["slope_z"] = extreme_json(s.slope_z);
    maxima["shear_y_N"] = extreme_json(s.shear_y);
    maxima["shear_z_N"] = extreme_json(s.shear_z);
    maxima["moment_y_Nm"] = extreme_json(s.moment_y);
    maxima["moment_z_Nm"] = extreme_json(s.moment_z);
    maxima["stress_Pa"] = extreme_json(s.stress);
    Json largest = extreme_json(s.deflection);
    largest["plane"] = Json(s.deflection_vertical ? "y" : "z");
    maxima["deflection_m"] = std::move(largest);
    d["maxima"] = std::move(maxima);
    d["utilisation"] = Json(s.utilisation);
    d["safety_factor"] = s.safety_factor ? Json(*s.safety_factor) : Json(nullptr);
    Json rows = Json::array();
    for (const ResultRow& row : result_rows(r.problem)) {
        Json j = Json::object();
        for (const NamedValue& v : row_values(row)) j[v.name] = Json(v.value);
        rows.push_back(std::move(j));
    }
    d["slices"] = std::move(rows);
    return d;
}

// Logs why an export failed, keeps it for a headless run and says `message` to the user.
void export_failed(MainScript& ms, const std::string& why, const std::string& message) {
    ms.scene().log().write("export failed: " + why);
    ms.failedexport = why;
    ms.raise("exportfailed", message);
}

// Says that the table went out but the picture did not, and why.
void picture_failed(MainScript& ms, const std::string& table, const std::string& why) {
    export_failed(ms, why, "The table was saved in " + table + ", but not the picture: " + why);
}

} // namespace

void MainScript::register_results_dump(Scene& sc) {
    Handle self(&object());
    sc.add_dump_section("results", [self]() -> Json {
        const MainScript* ms = self ? self->get<MainScript>() : nullptr;
        if (!ms || !ms->run_record.engineering) return Json(nullptr);
        return results_json(*ms->run_record.engineering);
    });
}

void MainScript::exportbutton() {
    if (!run_record.engineering) {
        raise("noresult");
        return;
    }
    Scene& sc = scene();
    FileExporter& files = sc.file_exporter();
    const ExportOutcome table =
        files.save(now_stem(), ".csv", results_csv(*run_record.engineering, unit_system()));
    if (!table.ok) return export_failed(*this, table.error, table.error);
    sc.log().write("exported " + table.where);
    if (!sc.picture_source()) {
        raise("exportdone", table.where);
        return;
    }
    // The picture shows the whole summary and no message: the details open now and are drawn
    // on the next frame, which the picture is taken of.
    if (!summarydetails) summarybutton();
    scene().start_routine(object(), picture_after_table(table.where));
}

Routine MainScript::picture_after_table(std::string table) {
    co_await wait(0);
    if (Helptextbuttons* panel = help()) panel->hide_at_once();
    Handle self(&object());
    const std::string stem = without_extension(table);
    Scene& sc = scene();
    if (!sc.picture_source()) co_return;
    sc.picture_source()([self, stem, table](bool ok, const std::string& png_or_error) {
        MainScript* ms = self ? self->get<MainScript>() : nullptr;
        if (!ms) return;
        if (!ok) return picture_failed(*ms, table, png_or_error);
        Scene& scene = ms->scene();
        const ExportOutcome picture = scene.file_exporter().save(stem, ".png", png_or_error);
        if (!picture.ok) return picture_failed(*ms, table, picture.error);
        scene.log().write("exported " + picture.where);
        ms->raise("exportdone", table + "\n" + picture.where);
    });
}

void MainScript::close_export_message_on_leaving() {
    // The screen, the page, the menu and the pages over them, as one text to compare.
    std::string seen = std::to_string(currentswipescreen);
    for (const Handle* h : {&canvaseasymode, &canvasberekening, &canvasemodkeuze, &canvasinertia,
                            &diagramspage, &canvaslearnmore})
        seen += *h && (*h)->active_in_hierarchy() ? '1' : '0';
    seen += mainmenuoutbool ? '1' : '0';
    if (seen == screen_seen) return;
    const bool first = screen_seen.empty();
    screen_seen = std::move(seen);
    if (first || !messages) return;
    // The message told of the screen the user left; it must not cover the next one.
    retract("exportdone");
    retract("exportfailed");
}

bool MainScript::export_results_csv(const std::string& path, std::string* error) const {
    if (!run_record.engineering) {
        *error = "there is no result to export: the beam shown has not been calculated";
        return false;
    }
    return write_new_file(path, results_csv(*run_record.engineering, unit_system()), error);
}

} // namespace tv
