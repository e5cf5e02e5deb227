// The page's scripts: the action scripts of window.trelvane.run, run against the scene one
// action per browser frame with the headless driver's fixed frames, and the dump.
//
// Owns: the queue of scripts the page sent.
// Must not touch: drawing or the page (desktop/web/page_web.cpp reports the results to it).
#pragma once

#include "app/headless.h"
#include "app/script.h"
#include "desktop/desktop.h"
#include "platform/handle.h"

#include <deque>

namespace tv {

class MainScript;

class AppPageScripts final : public desktop::PageScripts {
  public:
    explicit AppPageScripts(Scene& scene) : scene_(scene), driver_(scene, {}) {}
    std::optional<Finished> queue(int id, const std::string& text) override;
    bool running() const override { return !queued_.empty(); }
    std::optional<Finished> step() override;
    std::string dump(const std::vector<std::string>& parents) override;
    const Object* find(const std::string& path) const override;
    std::size_t longest_script() const override { return largest_script; }
    void show_help(const std::string& operation) override;
    int wizard_step() const override;
    const char* step_name(int i) const override;
    void press_step(int i) override;
    std::string open_help() const override;
    std::string verdict() const override;

  private:
    struct Queued {
        int id = 0;
        ParsedScript script;
        std::size_t next = 0;
    };
    /// The controller, found once: the page asks for it on every frame.
    const MainScript* controller() const;

    Scene& scene_;
    mutable Handle controller_;
    HeadlessDriver driver_;
    std::deque<Queued> queued_;
};

} // namespace tv
