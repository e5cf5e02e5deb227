// The headless driver: steps the scene on a fixed clock, runs an action script, writes dumps
// and (where the desktop layer is built) offscreen pictures.
//
// Owns: the frame time of headless runs and the files a run writes.
// Must not touch: the scene's content or any drawing API (pictures come through a callback).
#pragma once

#include "app/options.h"
#include "app/script.h"

#include <functional>
#include <string>

namespace tv {

class Scene;

/// Draws the scene's current frame into a PNG file; false with a message on failure.
using ScreenshotFn = std::function<bool(Scene&, const std::string& path, std::string* error)>;

class HeadlessDriver final : public ScriptDriver {
  public:
    /// Headless runs use a fixed 1/60 s frame so that every run repeats exactly.
    static constexpr float frame_seconds = 1.0f / 60.0f;

    HeadlessDriver(Scene& scene, ScreenshotFn screenshot)
        : scene_(scene), screenshot_(std::move(screenshot)) {}
    void step_frames(int frames) override;
    float frame_time() const override { return frame_seconds; }
    bool dump(const std::string& path, const std::vector<std::string>& parents,
              std::string* error) override;
    bool screenshot(const std::string& path, std::string* error) override;
    bool export_csv(const std::string& path, std::string* error) override;
    bool save_problem(const std::string& path, std::string* error) override;
    bool open_problem(const std::string& path, std::string* error) override;

  private:
    Scene& scene_;
    ScreenshotFn screenshot_;
};

/// Runs a whole headless session: begins the scene, runs the script, steps the requested
/// frames or seconds, writes the final dump and picture. Returns the process exit code
/// (0 fine, 1 a file could not be read or written, 2 a script error).
int run_headless(Scene& scene, const Options& options, ScreenshotFn screenshot);

/// Runs the exerciser for `--exercise N`: 0 when every invariant held, 3 when one broke.
int run_exercise(Scene& scene, const Options& options);

} // namespace tv
