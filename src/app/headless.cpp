/*
 * Drives a scene without a window, either through a scripted session or through a run of random
 * events, and turns the outcome into a process exit code. Both entry points build a driver around
 * the caller's scene and begin that scene before anything else touches it. A session then loads
 * its problem, plays its script, steps the remaining frames and writes the requested files,
 * stopping at the first step that fails. Messages go to stderr, with text from outside passed
 * through printable first.
 */
#include "app/headless.h"

#include "app/exerciser.h"
#include "model/main_script.h"
#include "platform/safe_file.h"
#include "platform/scene.h"
#include "platform/utf8.h"

#include <chrono>

#include <cmath>
#include <iostream>

namespace tv {

// Quitting is checked before every frame, so once the scene has asked to quit, later calls step
// nothing. A count of zero or less also does nothing.
void HeadlessDriver::step_frames(int frames) {
    for (int i = 0; i < frames && !scene_.quit_requested(); ++i) scene_.frame(frame_seconds);
}

bool HeadlessDriver::dump(const std::string& path, const std::vector<std::string>& parents,
                          std::string* error) {
    return write_file_atomically(path, json_text(make_dump(scene_, parents), 2) + '\n', error);
}

bool HeadlessDriver::screenshot(const std::string& path, std::string* error) {
    // The callback is empty in a build without the desktop layer and in exerciser runs; calling an
    // empty std::function would throw, so this reports an error instead.
    if (!screenshot_) {
        *error = "this build has no renderer for pictures (the desktop libraries were missing)";
        return false;
    }
    return screenshot_(scene_, path, error);
}

namespace {

// The scene's controller, or nullptr with `error` saying what it cannot `do`.
MainScript* controller(Scene& scene, std::string* error, const char* what) {
    // Looked up afresh on each call. Either the object or its MainScript may be absent, and both
    // cases give the same message, so `error` must not be null.
    Object* script = scene.find("Script(empty)");
    MainScript* ms = script ? script->get<MainScript>() : nullptr;
    if (!ms) *error = std::string("this scene has no controller to ") + what;
    return ms;
}

} // namespace

bool HeadlessDriver::export_csv(const std::string& path, std::string* error) {
    const MainScript* ms = controller(scene_, error, "export from");
    // The short circuit keeps the controller's message in `error` when there is nothing to export
    // from.
    return ms && ms->export_results_csv(path, error);
}

bool HeadlessDriver::save_problem(const std::string& path, std::string* error) {
    const MainScript* ms = controller(scene_, error, "save a problem");
    return ms && ms->save_problem_file(path, error);
}

bool HeadlessDriver::open_problem(const std::string& path, std::string* error) {
    MainScript* ms = controller(scene_, error, "open a problem");
    return ms && ms->open_problem_file(path, error);
}

int run_headless(Scene& scene, const Options& options, ScreenshotFn screenshot) {
    HeadlessDriver driver(scene, std::move(screenshot));
    scene.begin();

    // The problem is opened before the script runs, so the script's actions apply to it.
    if (options.problem) {
        std::string error;
        if (!driver.open_problem(*options.problem, &error)) {
            std::cerr << "trelvane: " << printable(error) << '\n';
            return 2;
        }
    }

    if (options.script) {
        const FileRead script = read_regular_file(*options.script, largest_script);
        // A path that is not a regular file counts as wrong usage (2), while a missing or
        // unreadable script is a file error (1).
        if (script.status == FileRead::Status::not_regular) {
            std::cerr << "trelvane: " << printable(script.error)
                      << "; --script takes a script file\n";
            return 2;
        }
        if (!script.ok()) {
            const std::string why =
                script.status == FileRead::Status::missing
                    ? "cannot read the script " + *options.script + ": no such file"
                    : script.error;
            std::cerr << "trelvane: " << printable(why) << '\n';
            return 1;
        }
        if (auto e = run_script_text(script.text, scene, driver)) {
            std::cerr << printable(*options.script) << ":" << e->line << ": "
                      << printable(e->message) << '\n';
            return 2;
        }
    }

    // These frames come on top of those the script stepped. An explicit 0 is kept, since the
    // optional is tested and not its value. Seconds are rounded, not truncated, because 1/60 is
    // inexact in a float: 2 s gives 120 frames. With neither option, a script adds none and a
    // plain run steps one.
    int frames = 0;
    if (options.frames)
        frames = *options.frames;
    else if (options.seconds)
        frames = static_cast<int>(std::lround(*options.seconds / HeadlessDriver::frame_seconds));
    else if (!options.script)
        frames = 1;
    driver.step_frames(frames);

    std::string error;
    if (options.export_csv && !driver.export_csv(*options.export_csv, &error)) {
        std::cerr << "trelvane: " << printable(error) << '\n';
        return 1;
    }
    if (options.dump && !driver.dump(*options.dump, options.dump_children, &error)) {
        std::cerr << "trelvane: " << printable(error) << '\n';
        return 1;
    }
    if (options.screenshot && !driver.screenshot(*options.screenshot, &error)) {
        std::cerr << "trelvane: " << printable(error) << '\n';
        return 1;
    }
    // An export pressed in the script that could not be written fails the run, as --export does.
    const Object* script = scene.find("Script(empty)");
    // Checked last, so the files asked for on the command line are already written when this fails
    // the run.
    const MainScript* ms = script ? script->get<MainScript>() : nullptr;
    if (ms && !ms->failedexport.empty()) {
        std::cerr << "trelvane: an export failed: " << printable(ms->failedexport) << '\n';
        return 1;
    }
    return 0;
}

// Needs `options.exercise` to be set, as main checks before calling.
int run_exercise(Scene& scene, const Options& options) {
    HeadlessDriver driver(scene, {});
    scene.begin();
    const std::uint32_t seed = options.seed.value_or(1);
    // The whole run's events go straight to the log file; memory keeps only the last few.
    AtomicFileWriter log;
    ExerciseEventSink every_event;
    std::string error;
    if (options.exercise_log) {
        if (!log.open(*options.exercise_log, &error)) {
            std::cerr << "trelvane: " << printable(error) << '\n';
            return 1;
        }
        // The mark must stay on the first line: main looks for it there to recognise a replay and
        // keep it away from the user's preferences and documents.
        log.write(std::string(replay_mark) + ": exerciser events, seed " + std::to_string(seed) +
                  "\n");
        // The sink holds `log` by reference, so the writer must outlive the exercise call.
        every_event = [&log](const std::string& line) {
            log.write(line);
            log.write("\n");
        };
    }
    auto started = std::chrono::steady_clock::now();
    ExerciseReport r = exercise(scene, driver, *options.exercise, seed, every_event);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Committed before the verdict is looked at, so a run that broke an invariant still leaves its
    // log for replay. Without a log, this counts as written.
    const bool log_written = !options.exercise_log || log.commit(&error);
    if (!log_written) std::cerr << "trelvane: " << printable(error) << '\n';
    // A broken invariant outranks a failed log: when both happen, both are printed and the exit
    // code is 3.
    if (r.broken) {
        print_exercise_failure(std::cerr, r, seed);
        return 3;
    }
    if (!log_written) return 1;
    std::cout << "exerciser: " << r.events << " events, seed " << seed << ", " << r.frames
              << " frames (" << scene.time() << " s of app time) in " << wall
              << " s: every invariant held\n";
    return 0;
}

} // namespace tv
