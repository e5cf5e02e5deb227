#include "app/headless.h"

#include "app/exerciser.h"
#include "model/main_script.h"
#include "platform/scene.h"

#include <chrono>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace tv {

void HeadlessDriver::step_frames(int frames) {
    for (int i = 0; i < frames && !scene_.quit_requested(); ++i) scene_.frame(frame_seconds);
}

bool HeadlessDriver::dump(const std::string& path, const std::vector<std::string>& parents,
                          std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << make_dump(scene_, parents).dump(2) << '\n';
    if (!out) {
        *error = "cannot write the dump to " + path;
        return false;
    }
    return true;
}

bool HeadlessDriver::screenshot(const std::string& path, std::string* error) {
    if (!screenshot_) {
        *error = "this build has no renderer for pictures (the desktop libraries were missing)";
        return false;
    }
    return screenshot_(scene_, path, error);
}

bool HeadlessDriver::export_csv(const std::string& path, std::string* error) {
    Object* script = scene_.find("Script(empty)");
    const MainScript* ms = script ? script->get<MainScript>() : nullptr;
    if (!ms) {
        *error = "this scene has no controller to export from";
        return false;
    }
    return ms->export_results_csv(path, error);
}

int run_headless(Scene& scene, const Options& options, ScreenshotFn screenshot) {
    HeadlessDriver driver(scene, std::move(screenshot));
    scene.begin();

    if (options.script) {
        std::ifstream in(*options.script, std::ios::binary);
        if (!in) {
            std::cerr << "trelvane: cannot read the script " << *options.script << '\n';
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        ParsedScript parsed = parse_script(text.str());
        if (auto e = run_script(parsed, scene, driver)) {
            std::cerr << *options.script << ":" << e->line << ": " << e->message << '\n';
            return 2;
        }
    }

    int frames = 0;
    if (options.frames) frames = *options.frames;
    else if (options.seconds) frames = static_cast<int>(std::lround(*options.seconds / HeadlessDriver::frame_seconds));
    else if (!options.script) frames = 1;
    driver.step_frames(frames);

    std::string error;
    if (options.export_csv && !driver.export_csv(*options.export_csv, &error)) {
        std::cerr << "trelvane: " << error << '\n';
        return 1;
    }
    if (options.dump && !driver.dump(*options.dump, options.dump_children, &error)) {
        std::cerr << "trelvane: " << error << '\n';
        return 1;
    }
    if (options.screenshot && !driver.screenshot(*options.screenshot, &error)) {
        std::cerr << "trelvane: " << error << '\n';
        return 1;
    }
    return 0;
}

int run_exercise(Scene& scene, const Options& options) {
    HeadlessDriver driver(scene, {});
    scene.begin();
    const std::uint32_t seed = options.seed.value_or(1);
    auto started = std::chrono::steady_clock::now();
    ExerciseReport r = exercise(scene, driver, *options.exercise, seed);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (options.exercise_log) {
        std::ofstream out(*options.exercise_log, std::ios::trunc);
        out << "# exerciser events, seed " << seed << "\n";
        for (const std::string& line : r.log) out << line << '\n';
    }
    if (r.broken) {
        print_exercise_failure(std::cerr, r, seed);
        return 3;
    }
    std::cout << "exerciser: " << r.events << " events, seed " << seed << ", " << r.frames << " frames ("
              << scene.time() << " s of app time) in " << wall << " s: every invariant held\n";
    return 0;
}

} // namespace tv
