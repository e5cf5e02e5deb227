#include "app/script.h"

#include "platform/numbers.h"
#include "platform/pointer.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

namespace tv {

namespace {

// [SECTION] Tokens

/// A token as a message echoes it: in quotes, and a huge one cut short with its size.
std::string echoed(std::string_view token) { return "\"" + shortened(token) + "\""; }

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

struct Tokenized {
    std::vector<std::string> tokens;
    std::vector<std::size_t> starts; ///< where each token begins in the line
    std::string error;
};

// Splits at blanks, with quotes keeping blanks inside a token: `type "My field" 8` gives type, My
// field and 8, starting at 0, 5 and 16. A quote counts only at the start of a token, there is no
// escape for a quote inside one, and "" gives an empty token.
Tokenized tokenize(std::string_view line) {
    Tokenized t;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_space(line[i])) ++i;
        // Without this, blanks at the end of a line would add an empty token.
        if (i >= line.size()) break;
        // Recorded before the opening quote is skipped, so that read_action can take a text as
        // written, quotes included.
        t.starts.push_back(i);
        std::string tok;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') tok += line[i++];
            if (i >= line.size()) {
                t.error = "a quote is not closed";
                return t;
            }
            // Steps over the closing quote. The next token may follow without a blank: `"a"b`
            // gives a and b.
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
        // In `click A#1 # again` the first '#' follows a letter and stays; the second follows a
        // blank and cuts the line there.
        if (line[i] == '#' && !in_quote && (i == 0 || is_space(line[i - 1])))
            return std::string(line.substr(0, i));
    }
    return std::string(line);
}

// [SECTION] Paths

struct Step {
    std::string name;
    // How many objects of the same name to pass over; 0 takes the first.
    int index = 0;
};

// Splits "Panel/Row#2/Label" into Panel 0, Row 2 and Label 0. One bad part makes the whole path
// invalid.
std::optional<std::vector<Step>> split_path(std::string_view path) {
    std::vector<Step> steps;
    std::size_t i = 0;
    while (true) {
        std::size_t j = path.find('/', i);
        std::string_view part =
            path.substr(i, j == std::string_view::npos ? path.size() - i : j - i);
        Step s;
        // Searched from the end, so "a#b#1" is the name "a#b" with index 1.
        std::size_t hash = part.rfind('#');
        if (hash != std::string_view::npos) {
            auto k = parse_int(part.substr(hash + 1));
            if (!k || *k < 0) return std::nullopt;
            s.index = *k;
            part = part.substr(0, hash);
        }
        // Refuses "", "/a", "a//b" and "#1". A path that passes therefore has at least one step,
        // each with a name.
        if (part.empty()) return std::nullopt;
        s.name = std::string(part);
        steps.push_back(std::move(s));
        if (j == std::string_view::npos) break;
        i = j + 1;
    }
    return steps;
}

// [SECTION] The actions
//
// Every verb of the grammar is one row of the table below: its arguments (their kinds, how
// many must be given) and what it does. Parsing checks a line against its row; running calls
// the row's action. A new verb is a new row.

// A script may ask for at most an hour of app time in all (waits, drags and pinches): far
// beyond any test, and short enough that no script keeps the machine busy for days.
constexpr float most_script_seconds = 3600;

enum class Arg {
    Name,        ///< an object, field or operation name, or a path
    Word,        ///< any one token
    Number,      ///< a decimal number
    Seconds,     ///< 0 to an hour
    DragSeconds, ///< 0 to 60 seconds
    OnOff,       ///< on or off
    Direction,   ///< left, right, up or down
    Key,         ///< escape
    Text,        ///< the rest of the line as written (quotes around the whole of it dropped)
};

struct Run {
    Scene& scene;
    ScriptDriver& driver;
    ui::Finger& finger;
};

/// What an action reports: nothing when it worked, else why it failed.
using Outcome = std::optional<std::string>;

// Optional arguments can stand only at the end, because `required` counts from the front.
struct ActionRule {
    std::string_view verb;
    std::vector<Arg> args;
    std::size_t required = 0; ///< how many of `args` must be given; the rest are optional
    bool repeats = false;     ///< the last argument may be given any number of times
    // False for actions that step their own frames, such as drag and wait, and for those that
    // write files, so that writing a dump does not move the scene on.
    bool then_frame = true;   ///< one frame follows, as far apart as a person's steps
    Outcome (*act)(const ScriptAction&, Run&);
};

// The text must already have passed check_arg: an empty optional is dereferenced if it is not a
// number.
float number(const std::string& s) { return *parse_number(s); }

Object* control(Scene& scene, const ScriptAction& a, WidgetKind kind, std::string* why) {
    Object* named = resolve_object(scene, a.args[0]);
    if (!named) {
        *why = "no active object named " + echoed(a.args[0]);
        return nullptr;
    }
    Object* c = ui::control_of(*named, kind);
    if (!c) *why = echoed(a.args[0]) + " is not a control of the kind " + a.verb + " needs";
    return c;
}

/// A finger's path from `from` to `to` over `seconds`: down, one move a frame, up. It reaches
/// the widgets through the same hit testing as a finger on the window, and the app through
/// the input queue (the primary mouse button held along, as the window's mouse does).
void press_and_release(Run& r, Vec2 from, Vec2 to, float seconds) {
    InputQueue& q = r.scene.input_queue();
    q.pointer_down(0, from);
    q.mouse_button(true);
    r.finger.down(r.scene, from);
    // The press gets a frame of its own before any move or the release.
    r.driver.step_frames(1);
    // 0.25 s at 1/60 s a frame is 15 moves, or 17 frames with the press and the release. A time
    // above zero but under half a frame rounds to 0 and is raised to one move, so the finger still
    // travels to `to`.
    int moves = seconds > 0
                    ? std::max(1, static_cast<int>(std::lround(seconds / r.driver.frame_time())))
                    : 0;
    Vec2 last = from;
    for (int i = 1; i <= moves; ++i) {
        // Counting from 1 makes t exactly 1 on the last move, so the path ends at `to` and not one
        // step short.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        // The mouse axes report movement in tenths of a pixel, as the window does.
        q.mouse_motion({(p.x - last.x) * 0.1f, (p.y - last.y) * 0.1f});
        q.pointer_move(0, p);
        r.finger.move(r.scene, p);
        last = p;
        r.driver.step_frames(1);
    }
    q.pointer_up(0, to);
    q.mouse_button(false);
    r.finger.up(r.scene, to);
    r.driver.step_frames(1);
}

/// `call`'s argument as the operation's event: a number, a flag or a text, and always the text
/// as written, so that an operation that takes text gets "8" and one that takes a number 8.
ControlEvent call_event(const ScriptAction& a) {
    ControlEvent e;
    // Without an argument the event stays as constructed, with neither value nor text set here.
    if (a.args.size() < 2) return e;
    const std::string& arg = a.args[1];
    if (auto i = parse_int(arg))
        e.value = *i;
    else if (auto f = parse_number(arg))
        e.value = *f;
    else if (arg == "on" || arg == "true")
        e.value = true;
    else if (arg == "off" || arg == "false")
        e.value = false;
    else
        e.value = arg;
    e.written = arg;
    return e;
}

Outcome act_click(const ScriptAction& a, Run& r) {
    std::string why;
    Object* b = control(r.scene, a, WidgetKind::Button, &why);
    if (!b) return why;
    if (!ui::click(*b)) return echoed(a.args[0]) + " cannot be pressed now";
    return std::nullopt;
}

Outcome act_type(const ScriptAction& a, Run& r) {
    std::string why;
    Object* f = control(r.scene, a, WidgetKind::InputField, &why);
    if (!f) return why;
    ui::set_focus(*f, true);
    if (!ui::submit_text(*f, a.args.size() > 1 ? a.args[1] : ""))
        return echoed(a.args[0]) + " takes no text now";
    return std::nullopt;
}

// The index of `text` among `names`, or -1.
int position_of(const std::vector<std::string>& names, const std::string& text) {
    auto it = std::find(names.begin(), names.end(), text);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

Outcome act_select(const ScriptAction& a, Run& r) {
    std::string why;
    Object* d = control(r.scene, a, WidgetKind::Dropdown, &why);
    if (!d) return why;
    const auto& options = d->widget->options;
    int index = -1;
    if (auto i = parse_int(a.args[1]); i && *i >= 0 && *i < static_cast<int>(options.size()))
        index = *i;
    else if (index = position_of(options, a.args[1]); index < 0)
        // A unit may be named by the symbol the screen shows for it too ("kN" for "KN").
        index = position_of(d->widget->option_symbols, a.args[1]);
    if (index < 0) return echoed(a.args[0]) + " has no option " + echoed(a.args[1]);
    if (!ui::select(*d, index)) return echoed(a.args[0]) + " cannot be changed now";
    return std::nullopt;
}

Outcome act_slide(const ScriptAction& a, Run& r) {
    std::string why;
    Object* s = control(r.scene, a, WidgetKind::Slider, &why);
    if (!s) return why;
    if (!ui::slide(*s, number(a.args[1]))) return echoed(a.args[0]) + " cannot be moved now";
    return std::nullopt;
}

Outcome act_toggle(const ScriptAction& a, Run& r) {
    std::string why;
    Object* t = control(r.scene, a, WidgetKind::Toggle, &why);
    if (!t) return why;
    if (!ui::toggle(*t, a.args[1] == "on")) return echoed(a.args[0]) + " cannot be switched now";
    return std::nullopt;
}

Outcome act_call(const ScriptAction& a, Run& r) {
    const BindingTable& ops = r.scene.bindings();
    if (!ops.contains(a.args[0])) return "no operation named " + echoed(a.args[0]);
    if (auto range = ops.range(a.args[0])) {
        if (a.args.size() < 2) return a.args[0] + " takes " + range->text() + ", got nothing";
        // A whole number is read as the int the operation gets: a float would round 2147483647
        // and hand "2.0" over as no index at all.
        std::optional<double> v;
        if (!range->whole)
            v = parse_number(a.args[1]);
        else if (auto i = parse_int(a.args[1]))
            v = *i;
        if (!v || !range->admits(*v))
            return a.args[0] + " takes " + range->text() + ", got " + echoed(a.args[1]);
    }
    ops.call(a.args[0], call_event(a));
    return std::nullopt;
}

Outcome act_set(const ScriptAction& a, Run& r) {
    FieldRegistry& fields = r.scene.fields();
    if (!fields.contains(a.args[0])) return "no field named " + echoed(a.args[0]);
    if (fields.set(a.args[0], a.args[1])) return std::nullopt;
    if (auto range = fields.range(a.args[0]))
        return "field " + echoed(a.args[0]) + " takes " + range->text() + ", got " +
               echoed(a.args[1]);
    return "field " + echoed(a.args[0]) + " does not take " + echoed(a.args[1]);
}

Outcome act_touch(const ScriptAction& a, Run& r) {
    Vec2 p{number(a.args[0]), number(a.args[1])};
    // The same point twice and no time means no moves: one frame down and one frame up.
    press_and_release(r, p, p, 0);
    return std::nullopt;
}

Outcome act_drag(const ScriptAction& a, Run& r) {
    // The arguments are the start x and y, then the end x and y. Without a time the drag takes 0.1
    // s, which is 6 moves.
    press_and_release(r, {number(a.args[0]), number(a.args[1])},
                      {number(a.args[2]), number(a.args[3])},
                      a.args.size() > 4 ? number(a.args[4]) : 0.1f);
    return std::nullopt;
}

Outcome act_swipe(const ScriptAction& a, Run& r) {
    // Across the middle of the screen, a quarter of a second long.
    const Vec2 screen = r.scene.screen_size();
    const Vec2 c{screen.x * 0.5f, screen.y * 0.5f};
    const float dx = screen.x * 0.35f, dy = screen.y * 0.25f;
    const std::string& d = a.args[0];
    // On a 540 by 960 screen the centre is (270, 480) and dx is 189, so "left" ends at (81, 480).
    // "up" adds to y, since y grows upward here. The last branch is "down", the one word left that
    // the parser accepts.
    const Vec2 to = d == "left"    ? Vec2{c.x - dx, c.y}
                    : d == "right" ? Vec2{c.x + dx, c.y}
                    : d == "up"    ? Vec2{c.x, c.y + dy}
                                   : Vec2{c.x, c.y - dy};
    // The start is the end mirrored through the centre: for "left" above, 2 * 270 - 81 = 459, so
    // the finger goes from 459 to 81.
    press_and_release(r, {2 * c.x - to.x, 2 * c.y - to.y}, to, 0.25f);
    return std::nullopt;
}

Outcome act_wheel(const ScriptAction& a, Run& r) {
    // Over the middle of the screen unless a place is given.
    if (a.args.size() == 2) return "wheel takes STEPS, or STEPS X Y";
    const Vec2 screen = r.scene.screen_size();
    const Vec2 p = a.args.size() > 2 ? Vec2{number(a.args[1]), number(a.args[2])}
                                     : Vec2{screen.x * 0.5f, screen.y * 0.5f};
    // Queued ahead of the wheel so that the pointer is already at the place when the wheel turns.
    // The frame that follows the action handles both.
    r.scene.input_queue().pointer_move(0, p);
    r.scene.input_queue().mouse_wheel(number(a.args[0]));
    return std::nullopt;
}

Outcome act_pinch(const ScriptAction& a, Run& r) {
    // Two fingers side by side around (X, Y), from one distance apart to another.
    const Vec2 c{number(a.args[0]), number(a.args[1])};
    const float from = number(a.args[2]), to = number(a.args[3]);
    const float seconds = a.args.size() > 4 ? number(a.args[4]) : 0.3f;
    InputQueue& q = r.scene.input_queue();
    // Places the fingers at distance `d` on a level line: 100 around (270, 480) gives (220, 480)
    // and (320, 480).
    auto place = [&](float d) {
        return std::pair{Vec2{c.x - d * 0.5f, c.y}, Vec2{c.x + d * 0.5f, c.y}};
    };
    auto [a0, b0] = place(from);
    // Pointers 1 and 2 leave pointer 0 to touch, drag and wheel. These events go to the input
    // queue only; r.finger and the mouse button take no part.
    q.pointer_down(1, a0);
    q.pointer_down(2, b0);
    r.driver.step_frames(1);
    // The default 0.3 s gives 18 moves, 20 frames with the press and the release. At least one
    // move is made, so a time of 0 still changes the distance and does not divide by zero.
    const int moves = std::max(1, static_cast<int>(std::lround(seconds / r.driver.frame_time())));
    for (int i = 1; i <= moves; ++i) {
        auto [ai, bi] =
            place(from + (to - from) * static_cast<float>(i) / static_cast<float>(moves));
        q.pointer_move(1, ai);
        q.pointer_move(2, bi);
        r.driver.step_frames(1);
    }
    auto [a1, b1] = place(to);
    q.pointer_up(1, a1);
    q.pointer_up(2, b1);
    r.driver.step_frames(1);
    return std::nullopt;
}

Outcome act_key(const ScriptAction&, Run& r) {
    // The argument is not read, as "escape" is the one key the parser accepts.
    r.scene.input_queue().escape();
    return std::nullopt;
}

Outcome act_wait(const ScriptAction& a, Run& r) {
    // Rounds to the nearest frame: 0.5 s is 30 frames, while 0.005 s is none at all, because no
    // frame follows this action by itself.
    r.driver.step_frames(static_cast<int>(std::lround(number(a.args[0]) / r.driver.frame_time())));
    return std::nullopt;
}

Outcome act_dump(const ScriptAction& a, Run& r) {
    std::string why;
    std::vector<std::string> parents(a.args.begin() + 1, a.args.end());
    if (auto unknown = unknown_dump_parent(r.scene, parents)) return unknown;
    if (!r.driver.dump(a.args[0], parents, &why)) return why;
    return std::nullopt;
}

Outcome act_screenshot(const ScriptAction& a, Run& r) {
    std::string why;
    if (!r.driver.screenshot(a.args[0], &why)) return why;
    return std::nullopt;
}

Outcome act_export(const ScriptAction& a, Run& r) {
    std::string why;
    if (!r.driver.export_csv(a.args[0], &why)) return why;
    return std::nullopt;
}

Outcome act_save(const ScriptAction& a, Run& r) {
    std::string why;
    if (!r.driver.save_problem(a.args[0], &why)) return why;
    return std::nullopt;
}

Outcome act_open(const ScriptAction& a, Run& r) {
    std::string why;
    if (!r.driver.open_problem(a.args[0], &why)) return why;
    return std::nullopt;
}

const std::vector<ActionRule>& action_rules() {
    using enum Arg;
    static const std::vector<ActionRule> rules = {
        {"click", {Name}, 1, false, true, act_click},
        {"type", {Name, Text}, 1, false, true, act_type},
        {"select", {Name, Word}, 2, false, true, act_select},
        {"slide", {Name, Number}, 2, false, true, act_slide},
        {"toggle", {Name, OnOff}, 2, false, true, act_toggle},
        {"call", {Name, Word}, 1, false, true, act_call},
        {"set", {Name, Word}, 2, false, true, act_set},
        {"touch", {Number, Number}, 2, false, false, act_touch},
        {"drag", {Number, Number, Number, Number, DragSeconds}, 4, false, false, act_drag},
        {"swipe", {Direction}, 1, false, false, act_swipe},
        {"wheel", {Number, Number, Number}, 1, false, true, act_wheel},
        {"pinch", {Number, Number, Number, Number, DragSeconds}, 4, false, false, act_pinch},
        {"key", {Key}, 1, false, true, act_key},
        {"wait", {Seconds}, 1, false, false, act_wait},
        {"dump", {Word, Name}, 1, true, false, act_dump},
        {"screenshot", {Word}, 1, false, false, act_screenshot},
        {"export", {Word}, 1, false, false, act_export},
        {"save", {Word}, 1, false, false, act_save},
        {"open", {Word}, 1, false, true, act_open},
    };
    return rules;
}

const ActionRule* rule_of(std::string_view verb) {
    for (const ActionRule& r : action_rules())
        if (r.verb == verb) return &r;
    return nullptr;
}

/// Why an argument does not fit its kind, or nothing when it does.
Outcome check_arg(const ScriptAction& a, Arg kind, const std::string& arg) {
    auto choice = [&](std::initializer_list<std::string_view> words, const char* what) -> Outcome {
        for (std::string_view w : words)
            if (arg == w) return std::nullopt;
        return a.verb + " takes " + what + ", got " + echoed(arg);
    };
    auto seconds = [&](float most) -> Outcome {
        auto s = parse_number(arg);
        if (s && *s >= 0 && *s <= most) return std::nullopt;
        return a.verb + " needs seconds from 0 to " + format_general(most);
    };
    switch (kind) {
    case Arg::Number:
        if (parse_number(arg)) return std::nullopt;
        return a.verb + " needs a number, got " + echoed(arg);
    case Arg::Seconds:
        return seconds(most_script_seconds);
    case Arg::DragSeconds:
        return seconds(60);
    case Arg::OnOff:
        return choice({"on", "off"}, "on or off");
    case Arg::Direction:
        return choice({"left", "right", "up", "down"}, "left, right, up or down");
    case Arg::Key:
        return choice({"escape"}, "escape");
    default:
        return std::nullopt;
    }
}

Json color_json(Color c) {
    Json a = Json::array();
    for (float f : {c.r, c.g, c.b, c.a}) a.push_back(Json(f));
    return a;
}

Json object_json(const Object& o) {
    Json j = Json::object();
    j["name"] = Json(o.name());
    j["active"] = Json(o.active_in_hierarchy());
    j["position"] = vec3_json(o.position());
    j["euler"] = vec3_json(o.euler_angles());
    j["local_position"] = vec3_json(o.local_position);
    j["local_scale"] = vec3_json(o.local_scale);
    Json colours = Json::array();
    for (Object* part : o.self_and_descendants())
        if (part->renderer) colours.push_back(color_json(part->renderer->color()));
    j["colors"] = std::move(colours);
    if (o.widget) j["text"] = Json(o.widget->text);
    return j;
}

} // namespace

// [SECTION] Parsing

namespace {

/// Reads one non-empty line against its verb's row; the error says what does not fit.
std::variant<ScriptAction, std::string> read_action(const std::string& line, const Tokenized& t) {
    ScriptAction a;
    a.verb = t.tokens[0];
    const ActionRule* rule = rule_of(a.verb);
    if (!rule) return "unknown action " + echoed(a.verb);
    const bool text_last = !rule->args.empty() && rule->args.back() == Arg::Text;
    const std::size_t words =
        text_last ? std::min(t.tokens.size(), rule->args.size()) : t.tokens.size();
    const std::size_t fixed = rule->args.size() - 1; // tokens before the text, when there is one
    a.args.assign(t.tokens.begin() + 1, t.tokens.begin() + static_cast<std::ptrdiff_t>(words));
    if (text_last && t.tokens.size() > fixed + 1) {
        // The text is the rest of the line as written, spaces inside included; quotes around
        // the whole of it are not part of it.
        std::string rest = line.substr(t.starts[fixed + 1]);
        while (!rest.empty() && is_space(rest.back())) rest.pop_back();
        if (t.tokens.size() == fixed + 2 && rest.size() >= 2 && rest.front() == '"' &&
            rest.back() == '"')
            rest = t.tokens[fixed + 1];
        a.args.push_back(rest);
    }
    const std::size_t n = a.args.size();
    if (n < rule->required || (!rule->repeats && n > rule->args.size()))
        return "wrong number of arguments for " + a.verb;
    for (std::size_t i = 0; i < n; ++i)
        if (auto why = check_arg(a, rule->args[std::min(i, rule->args.size() - 1)], a.args[i]))
            return *why;
    return a;
}

} // namespace

bool is_replay(std::string_view first_line) {
    return first_line.starts_with(replay_mark) || first_line.starts_with("# exerciser events");
}

namespace {

/// The seconds of app time an action asks for: a wait's, or a drag's or pinch's length.
float seconds_of(const ScriptAction& a) {
    if (a.verb == "wait") return number(a.args[0]);
    if ((a.verb == "drag" || a.verb == "pinch") && a.args.size() > 4) return number(a.args[4]);
    return 0;
}

/// Reads `text` one line at a time and hands each action to `take`, which may stop the reading
/// with an error; stops at the first line it cannot read. Only one line is held at a time.
std::optional<ScriptError>
for_each_action(std::string_view text,
                const std::function<std::optional<ScriptError>(ScriptAction&)>& take) {
    int line_no = 0;
    float seconds = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        std::string line = strip_comment(raw);
        Tokenized t = tokenize(line);
        if (!t.error.empty()) return ScriptError{line_no, t.error};
        if (!t.tokens.empty()) {
            auto read = read_action(line, t);
            if (auto* why = std::get_if<std::string>(&read)) return ScriptError{line_no, *why};
            ScriptAction& a = std::get<ScriptAction>(read);
            a.line = line_no;
            seconds += seconds_of(a);
            if (seconds > most_script_seconds)
                return ScriptError{line_no, "the script asks for more than " +
                                                format_general(most_script_seconds) +
                                                " s of app time in all"};
            if (auto e = take(a)) return e;
        }
        if (end == text.size()) break;
    }
    return std::nullopt;
}

} // namespace

ParsedScript parse_script(std::string_view text) {
    ParsedScript out;
    out.error = for_each_action(text, [&](ScriptAction& a) -> std::optional<ScriptError> {
        out.actions.push_back(std::move(a));
        return std::nullopt;
    });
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
        // `seen` goes up only on a name match, as the right side of && is not evaluated otherwise.
        // For index 1 the first match compares 0 and the second compares 1 and is taken.
        for (Object* o : pool)
            if (o->name() == s.name && seen++ == s.index) {
                current = o;
                break;
            }
        if (!current) return nullptr;
    }
    return current;
}

namespace {

/// The object a dump lists the children of: an active one by name or path, else any of that
/// name, so that a hidden parent's children can be looked at too.
Object* dump_parent(const Scene& scene, const std::string& name) {
    Object* parent = resolve_object(scene, name);
    return parent ? parent : scene.find_any(name);
}

} // namespace

std::optional<std::string> unknown_dump_parent(const Scene& scene,
                                               const std::vector<std::string>& parents) {
    for (const std::string& p : parents)
        if (!dump_parent(scene, p))
            return "no object named " + echoed(p) + " to dump the children of";
    return std::nullopt;
}

namespace {

/// Runs one action, unless the app has asked to quit (then `*quit` is set and nothing runs).
std::optional<ScriptError> run_action(const ScriptAction& a, Run& run, bool* quit) {
    *quit = run.scene.quit_requested();
    if (*quit) return std::nullopt;
    const ActionRule* rule = rule_of(a.verb);
    if (!rule) return ScriptError{a.line, "unknown action " + echoed(a.verb)};
    if (auto why = rule->act(a, run)) return ScriptError{a.line, *why};
    if (rule->then_frame) run.driver.step_frames(1);
    return std::nullopt;
}

} // namespace

std::optional<ScriptError> run_script(const ParsedScript& script, Scene& scene,
                                      ScriptDriver& driver) {
    if (script.error) return script.error;
    ui::Finger finger;
    Run run{scene, driver, finger};
    for (const ScriptAction& a : script.actions) {
        bool quit = false;
        if (auto e = run_action(a, run, &quit)) return e;
        if (quit) break;
    }
    return std::nullopt;
}

std::optional<ScriptError> run_script_text(std::string_view text, Scene& scene,
                                           ScriptDriver& driver) {
    // The whole script is read once before anything runs, so that a line it cannot read stops
    // it before its first step; the actions are then read again one at a time as they run.
    if (auto e = for_each_action(text, [](ScriptAction&) { return std::optional<ScriptError>(); }))
        return e;
    ui::Finger finger;
    Run run{scene, driver, finger};
    bool quit = false;
    return for_each_action(text, [&](ScriptAction& a) -> std::optional<ScriptError> {
        if (quit) return std::nullopt;
        return run_action(a, run, &quit);
    });
}

Json make_dump(Scene& scene, const std::vector<std::string>& parents) {
    Json d = Json::object();
    d["frame"] = Json(static_cast<double>(scene.frame_count()));
    d["time"] = Json(scene.time());

    Json labels = Json::object();
    std::map<std::string, int> seen;
    for (Object* o : scene.all_objects(true)) {
        if (!o->widget || o->widget->kind != WidgetKind::Label) continue;
        int k = seen[o->name()]++;
        labels[k == 0 ? o->name() : o->name() + "#" + std::to_string(k)] = Json(o->widget->text);
    }
    d["labels"] = std::move(labels);
    d["fields"] = scene.fields().dump();

    Json children = Json::object();
    for (const std::string& p : parents) {
        Json list = Json::array();
        if (Object* parent = dump_parent(scene, p))
            for (Object* c : parent->children()) list.push_back(object_json(*c));
        children[p] = std::move(list);
    }
    d["children"] = std::move(children);

    for (auto& [name, section] : scene.dump_sections()) d[name] = section();

    Json log = Json::array();
    for (const std::string& l : scene.log().lines()) log.push_back(Json(l));
    d["log"] = std::move(log);

    Json prefs = Json::object();
    for (auto& [k, v] : scene.prefs().all()) prefs[k] = Json(v);
    d["preferences"] = std::move(prefs);
    return d;
}

} // namespace tv
