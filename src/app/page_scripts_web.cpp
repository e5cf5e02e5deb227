/*
 * Runs the page's scripts against the scene and answers its questions about what the screen shows.
 * A text is parsed whole when queued, so one that cannot be read is reported at once and runs none
 * of its actions. Later steps take one action at a time from the front script, and the next script
 * waits until that one is popped. The remaining methods read the scene directly, or act on it at
 * once without going through the queue.
 */
#include "app/page_scripts_web.h"

#include "model/main_script.h"
#include "platform/bindings.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scene/wizard_screens.h"
#include "shell/help_panel.h"
#include "shell/step_names.h"

namespace tv {

std::optional<desktop::PageScripts::Finished> AppPageScripts::queue(int id,
                                                                    const std::string& text) {
    ParsedScript parsed = parse_script(text);
    if (parsed.error) return Finished{id, parsed.error->line, parsed.error->message};
    if (parsed.actions.empty()) return Finished{id, 0, {}};
    queued_.push_back({id, std::move(parsed), 0});
    return std::nullopt;
}

std::optional<desktop::PageScripts::Finished> AppPageScripts::step() {
    if (queued_.empty()) return std::nullopt;
    Queued& q = queued_.front();
    std::optional<ScriptError> error;
    if (q.next < q.script.actions.size() && !scene_.quit_requested()) {
        ParsedScript one;
        one.actions.push_back(q.script.actions[q.next++]);
        error = run_script(one, scene_, driver_);
    }
    if (!error && q.next < q.script.actions.size() && !scene_.quit_requested()) return std::nullopt;
    // Built before the pop, because `q` refers to the element that `pop_front` destroys.
    Finished done{q.id, error ? error->line : 0, error ? error->message : std::string()};
    queued_.pop_front();
    return done;
}

// A parent that cannot be found gets an empty list here, whereas the script's `dump` action fails
// on it.
std::string AppPageScripts::dump(const std::vector<std::string>& parents) {
    return json_text(make_dump(scene_, parents), -1);
}

const Object* AppPageScripts::find(const std::string& path) const {
    return resolve_object(scene_, path);
}

void AppPageScripts::show_help(const std::string& operation) {
    // Each help message is an operation of the panel, as a script's `call` reaches it.
    scene_.bindings().call(operation, {});
}

const MainScript* AppPageScripts::controller() const {
    // An empty handle is looked up again on the next call, so asking before the controller exists
    // does no harm.
    if (!controller_) controller_ = scene_.find("Script(empty)");
    return controller_ ? controller_->get<MainScript>() : nullptr;
}

int AppPageScripts::wizard_step() const {
    const MainScript* ms = controller();
    const bool wizard = ms && ms->canvaseasymode && ms->canvaseasymode->active_in_hierarchy();
    return wizard ? ms->currentswipescreen : -1;
}

const char* AppPageScripts::step_name(int i) const { return tv::step_name(i); }

void AppPageScripts::press_step(int i) {
    // `i` indexes `indicator_names`, so it must lie from 0 to `step_count` - 1.
    if (i < 0 || i >= step_count) return;
    Object* arrow = scene_.find(indicator_names[i]);
    Object* tap = arrow ? arrow->find_child("Button_arrow") : nullptr;
    if (tap) ui::click(*tap);
}

std::string AppPageScripts::open_help() const {
    const MainScript* ms = controller();
    const Helptextbuttons* h = ms ? ms->help() : nullptr;
    if (!h || !h->is_open()) return "";
    auto text = [](const Handle& l) { return l && l->widget ? l->widget->text : ""; };
    return text(h->helptextheader) + ". " + text(h->helptext);
}

std::string AppPageScripts::verdict() const {
    const MainScript* ms = controller();
    if (!ms) return "";
    // The wizard's results summary, as its name says; the engineering page's has a suffix.
    for (const MainScript::SummaryPanel& p : ms->summarypanels) {
        const Object* v = p.utilisation.get();
        if (!v || v->name() != "Text_summary_utilisation" || !v->widget ||
            !v->active_in_hierarchy())
            continue;
        // A lone "-" counts as no verdict yet.
        return v->widget->text == "-" ? "" : v->widget->text;
    }
    return "";
}

} // namespace tv
