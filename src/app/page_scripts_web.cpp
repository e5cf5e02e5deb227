#include "app/page_scripts_web.h"

#include "platform/bindings.h"
#include "platform/scene.h"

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
    Finished done{q.id, error ? error->line : 0, error ? error->message : std::string()};
    queued_.pop_front();
    return done;
}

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

} // namespace tv
