#include "app/script.h"

#include "platform/numbers.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tv {

namespace {

// [SECTION] Tokens

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

struct Tokenized {
    std::vector<std::string> tokens;
    std::vector<std::size_t> starts; ///< where each token begins in the line
    std::string error;
};

Tokenized tokenize(std::string_view line) {
    Tokenized t;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_space(line[i])) ++i;
        if (i >= line.size()) break;
        t.starts.push_back(i);
        std::string tok;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') tok += line[i++];
            if (i >= line.size()) {
                t.error = "a quote is not closed";
                return t;
            }
            ++i;
        } else {
            while (i < line.size() && !is_space(line[i])) tok += line[i++];
        }
        t.tokens.push_back(std::move(tok));
    }
    return t;
}

std::string strip_comment(std::string_view line) {
    // A '#' starts a comment only at the start of a token: "name#1" addresses an object.
    bool in_quote = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') in_quote = !in_quote;
        if (line[i] == '#' && !in_quote && (i == 0 || is_space(line[i - 1])))
            return std::string(line.substr(0, i));
    }
    return std::string(line);
}

struct VerbRule {
    int min_args;
    int max_args; ///< -1: any number
};

const std::map<std::string, VerbRule, std::less<>>& verbs() {
    static const std::map<std::string, VerbRule, std::less<>> v = {
        {"click", {1, 1}},  {"type", {1, 2}},   {"select", {2, 2}}, {"slide", {2, 2}},
        {"toggle", {2, 2}}, {"call", {1, 2}},   {"set", {2, 2}},    {"touch", {2, 2}},
        {"drag", {4, 5}},   {"swipe", {1, 1}},  {"key", {1, 1}},    {"wait", {1, 1}},
        {"dump", {1, -1}},  {"screenshot", {1, 1}}, {"export", {1, 1}},
    };
    return v;
}

std::optional<std::string> check_action(const ScriptAction& a) {
    auto number_at = [&](std::size_t i) { return parse_number(a.args[i]).has_value(); };
    if (a.verb == "slide" && !number_at(1)) return "slide needs a number, got \"" + a.args[1] + "\"";
    if (a.verb == "toggle" && a.args[1] != "on" && a.args[1] != "off")
        return "toggle takes on or off, got \"" + a.args[1] + "\"";
    if (a.verb == "touch" || a.verb == "drag")
        for (std::size_t i = 0; i < a.args.size(); ++i)
            if (!number_at(i)) return a.verb + " needs numbers, got \"" + a.args[i] + "\"";
    if (a.verb == "wait") {
        auto s = parse_number(a.args[0]);
        if (!s || *s < 0 || *s > 86400) return "wait needs seconds from 0 to 86400";
    }
    if (a.verb == "swipe") {
        static const char* dirs[] = {"left", "right", "up", "down"};
        if (std::find(std::begin(dirs), std::end(dirs), a.args[0]) == std::end(dirs))
            return "swipe takes left, right, up or down, got \"" + a.args[0] + "\"";
    }
    if (a.verb == "key" && a.args[0] != "escape") return "key knows only escape";
    return std::nullopt;
}

// [SECTION] Paths

struct Step {
    std::string name;
    int index = 0;
};

std::optional<std::vector<Step>> split_path(std::string_view path) {
    std::vector<Step> steps;
    std::size_t i = 0;
    while (true) {
        std::size_t j = path.find('/', i);
        std::string_view part = path.substr(i, j == std::string_view::npos ? path.size() - i : j - i);
        Step s;
        std::size_t hash = part.rfind('#');
        if (hash != std::string_view::npos) {
            auto k = parse_int(part.substr(hash + 1));
            if (!k || *k < 0) return std::nullopt;
            s.index = *k;
            part = part.substr(0, hash);
        }
        if (part.empty()) return std::nullopt;
        s.name = std::string(part);
        steps.push_back(std::move(s));
        if (j == std::string_view::npos) break;
        i = j + 1;
    }
    return steps;
}

// [SECTION] Gestures

void press_and_release(Scene& scene, ScriptDriver& driver, Vec2 from, Vec2 to, float seconds) {
    InputQueue& q = scene.input_queue();
    q.pointer_down(0, from);
    q.mouse_button(true);
    driver.step_frames(1);
    int moves = std::max(1, static_cast<int>(std::lround(seconds / driver.frame_time())));
    Vec2 last = from;
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        // The mouse axes report movement in tenths of a pixel, as the window does.
        q.mouse_motion({(p.x - last.x) * 0.1f, (p.y - last.y) * 0.1f});
        q.pointer_move(0, p);
        last = p;
        driver.step_frames(1);
    }
    q.pointer_up(0, to);
    q.mouse_button(false);
    driver.step_frames(1);
}

ScriptError fail(const ScriptAction& a, std::string message) { return {a.line, std::move(message)}; }

Object* control(Scene& scene, const ScriptAction& a, WidgetKind kind, std::string* why) {
    Object* named = resolve_object(scene, a.args[0]);
    if (!named) {
        *why = "no active object named \"" + a.args[0] + "\"";
        return nullptr;
    }
    Object* c = ui::control_of(*named, kind);
    if (!c) *why = "\"" + a.args[0] + "\" is not a control of the kind " + a.verb + " needs";
    return c;
}

ControlEvent call_event(const ScriptAction& a) {
    ControlEvent e;
    if (a.args.size() < 2) return e;
    const std::string& arg = a.args[1];
    if (auto i = parse_int(arg)) e.value = *i;
    else if (auto f = parse_number(arg)) e.value = *f;
    else if (arg == "on" || arg == "true") e.value = true;
    else if (arg == "off" || arg == "false") e.value = false;
    else e.value = arg;
    return e;
}

std::optional<ScriptError> run_action(const ScriptAction& a, Scene& scene, ScriptDriver& driver) {
    std::string why;
    const std::string& v = a.verb;
    if (v == "wait") {
        int frames = static_cast<int>(std::lround(*parse_number(a.args[0]) / driver.frame_time()));
        driver.step_frames(frames);
        return std::nullopt;
    }
    if (v == "dump") {
        std::vector<std::string> parents(a.args.begin() + 1, a.args.end());
        if (!driver.dump(a.args[0], parents, &why)) return fail(a, why);
        return std::nullopt;
    }
    if (v == "screenshot") {
        if (!driver.screenshot(a.args[0], &why)) return fail(a, why);
        return std::nullopt;
    }
    if (v == "export") {
        if (!driver.export_csv(a.args[0], &why)) return fail(a, why);
        return std::nullopt;
    }
    if (v == "touch" || v == "drag" || v == "swipe") {
        Vec2 screen = scene.screen_size();
        Vec2 from, to;
        float seconds = 0.1f;
        if (v == "touch") {
            from = to = {*parse_number(a.args[0]), *parse_number(a.args[1])};
            seconds = 0;
        } else if (v == "drag") {
            from = {*parse_number(a.args[0]), *parse_number(a.args[1])};
            to = {*parse_number(a.args[2]), *parse_number(a.args[3])};
            if (a.args.size() > 4) seconds = *parse_number(a.args[4]);
            if (seconds < 0 || seconds > 60) return fail(a, "drag takes 0 to 60 seconds");
        } else {
            Vec2 c{screen.x * 0.5f, screen.y * 0.5f};
            float dx = screen.x * 0.35f, dy = screen.y * 0.25f;
            const std::string& d = a.args[0];
            from = c;
            to = d == "left" ? Vec2{c.x - dx, c.y} : d == "right" ? Vec2{c.x + dx, c.y}
                 : d == "up" ? Vec2{c.x, c.y + dy} : Vec2{c.x, c.y - dy};
            from = {2 * c.x - to.x, 2 * c.y - to.y};
            seconds = 0.25f;
        }
        if (v == "touch") {
            scene.input_queue().pointer_down(0, from);
            scene.input_queue().mouse_button(true);
            driver.step_frames(1);
            scene.input_queue().pointer_up(0, to);
            scene.input_queue().mouse_button(false);
            driver.step_frames(1);
        } else {
            press_and_release(scene, driver, from, to, seconds);
        }
        return std::nullopt;
    }
    if (v == "key") {
        scene.input_queue().escape();
        driver.step_frames(1);
        return std::nullopt;
    }
    if (v == "call") {
        if (!scene.bindings().call(a.args[0], call_event(a)))
            return fail(a, "no operation named \"" + a.args[0] + "\"");
    } else if (v == "set") {
        if (!scene.fields().contains(a.args[0]))
            return fail(a, "no field named \"" + a.args[0] + "\"");
        if (!scene.fields().set(a.args[0], a.args[1]))
            return fail(a, "field \"" + a.args[0] + "\" does not take \"" + a.args[1] + "\"");
    } else if (v == "click") {
        Object* b = control(scene, a, WidgetKind::Button, &why);
        if (!b) return fail(a, why);
        if (!ui::click(*b)) return fail(a, "\"" + a.args[0] + "\" cannot be pressed now");
    } else if (v == "type") {
        Object* f = control(scene, a, WidgetKind::InputField, &why);
        if (!f) return fail(a, why);
        ui::set_focus(*f, true);
        if (!ui::submit_text(*f, a.args.size() > 1 ? a.args[1] : ""))
            return fail(a, "\"" + a.args[0] + "\" takes no text now");
    } else if (v == "select") {
        Object* d = control(scene, a, WidgetKind::Dropdown, &why);
        if (!d) return fail(a, why);
        const auto& options = d->widget->options;
        int index = -1;
        if (auto i = parse_int(a.args[1]); i && *i >= 0 && *i < static_cast<int>(options.size()))
            index = *i;
        else if (auto it = std::find(options.begin(), options.end(), a.args[1]); it != options.end())
            index = static_cast<int>(it - options.begin());
        if (index < 0) return fail(a, "\"" + a.args[0] + "\" has no option \"" + a.args[1] + "\"");
        if (!ui::select(*d, index)) return fail(a, "\"" + a.args[0] + "\" cannot be changed now");
    } else if (v == "slide") {
        Object* s = control(scene, a, WidgetKind::Slider, &why);
        if (!s) return fail(a, why);
        if (!ui::slide(*s, *parse_number(a.args[1])))
            return fail(a, "\"" + a.args[0] + "\" cannot be moved now");
    } else if (v == "toggle") {
        Object* t = control(scene, a, WidgetKind::Toggle, &why);
        if (!t) return fail(a, why);
        if (!ui::toggle(*t, a.args[1] == "on"))
            return fail(a, "\"" + a.args[0] + "\" cannot be switched now");
    }
    driver.step_frames(1);
    return std::nullopt;
}

Json color_json(Color c) {
    Json a = Json::array();
    for (float f : {c.r, c.g, c.b, c.a}) a.push(Json(f));
    return a;
}

Json object_json(const Object& o) {
    Json j = Json::object();
    j.set("name", Json(o.name()));
    j.set("active", Json(o.active_in_hierarchy()));
    j.set("position", vec3_json(o.position()));
    j.set("euler", vec3_json(o.euler_angles()));
    j.set("local_position", vec3_json(o.local_position));
    j.set("local_scale", vec3_json(o.local_scale));
    Json colours = Json::array();
    for (Object* part : o.self_and_descendants())
        if (part->renderer) colours.push(color_json(part->renderer->color()));
    j.set("colors", std::move(colours));
    if (o.widget) j.set("text", Json(o.widget->text));
    return j;
}

} // namespace

// [SECTION] Parsing

ParsedScript parse_script(std::string_view text) {
    ParsedScript out;
    int line_no = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        std::string line = strip_comment(raw);
        Tokenized t = tokenize(line);
        if (!t.error.empty()) {
            out.error = ScriptError{line_no, t.error};
            return out;
        }
        if (t.tokens.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptAction a;
        a.line = line_no;
        a.verb = t.tokens[0];
        auto rule = verbs().find(a.verb);
        if (rule == verbs().end()) {
            out.error = ScriptError{line_no, "unknown action \"" + a.verb + "\""};
            return out;
        }
        if (a.verb == "type") {
            if (t.tokens.size() < 2) {
                out.error = ScriptError{line_no, "type needs a field name"};
                return out;
            }
            a.args.push_back(t.tokens[1]);
            // The text is the rest of the line as written, spaces inside included.
            if (t.tokens.size() > 2) {
                std::string rest = line.substr(t.starts[2]);
                while (!rest.empty() && is_space(rest.back())) rest.pop_back();
                if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"' && t.tokens.size() == 3)
                    rest = t.tokens[2];
                a.args.push_back(rest);
            }
        } else {
            a.args.assign(t.tokens.begin() + 1, t.tokens.end());
            int n = static_cast<int>(a.args.size());
            if (n < rule->second.min_args || (rule->second.max_args >= 0 && n > rule->second.max_args)) {
                out.error = ScriptError{line_no, "wrong number of arguments for " + a.verb};
                return out;
            }
        }
        if (auto why = check_action(a)) {
            out.error = ScriptError{line_no, *why};
            return out;
        }
        out.actions.push_back(std::move(a));
        if (end == text.size()) break;
    }
    return out;
}

// [SECTION] Running

Object* resolve_object(const Scene& scene, std::string_view path) {
    auto steps = split_path(path);
    if (!steps) return nullptr;
    std::vector<Object*> pool = scene.all_objects(true);
    Object* current = nullptr;
    for (const Step& s : *steps) {
        if (current) pool = current->descendants(true);
        int seen = 0;
        current = nullptr;
        for (Object* o : pool)
            if (o->name() == s.name && seen++ == s.index) {
                current = o;
                break;
            }
        if (!current) return nullptr;
    }
    return current;
}

std::optional<ScriptError> run_script(const ParsedScript& script, Scene& scene,
                                      ScriptDriver& driver) {
    if (script.error) return script.error;
    for (const ScriptAction& a : script.actions) {
        if (scene.quit_requested()) break;
        if (auto e = run_action(a, scene, driver)) return e;
    }
    return std::nullopt;
}

Json make_dump(Scene& scene, const std::vector<std::string>& parents) {
    Json d = Json::object();
    d.set("frame", Json(static_cast<double>(scene.frame_count())));
    d.set("time", Json(scene.time()));

    Json labels = Json::object();
    std::map<std::string, int> seen;
    for (Object* o : scene.all_objects(true)) {
        if (!o->widget || o->widget->kind != WidgetKind::Label) continue;
        int k = seen[o->name()]++;
        labels.set(k == 0 ? o->name() : o->name() + "#" + std::to_string(k), Json(o->widget->text));
    }
    d.set("labels", std::move(labels));
    d.set("fields", scene.fields().dump());

    Json children = Json::object();
    for (const std::string& p : parents) {
        Json list = Json::array();
        Object* parent = resolve_object(scene, p);
        if (!parent) parent = scene.find_any(p);
        if (parent)
            for (Object* c : parent->children()) list.push(object_json(*c));
        children.set(p, std::move(list));
    }
    d.set("children", std::move(children));

    for (auto& [name, section] : scene.dump_sections()) d.set(name, section());

    Json log = Json::array();
    for (const std::string& l : scene.log().lines()) log.push(Json(l));
    d.set("log", std::move(log));

    Json prefs = Json::object();
    for (auto& [k, v] : scene.prefs().all()) prefs.set(k, Json(v));
    d.set("preferences", std::move(prefs));
    return d;
}

} // namespace tv
