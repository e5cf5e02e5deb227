/*
 * Drives the running app with random user events and stops at the first sign that its state has
 * gone wrong. A seeded generator picks each event, which is written as a line of the app's own
 * script language, parsed and run through the script driver, so a failure can be replayed from the
 * logged lines. After an event the scene is checked against the invariants, and then for a run
 * that was requested but has not ended. The report carries the event count, the frame count, the
 * last events and the first breach found.
 */
#include "app/exerciser.h"

#include "app/script.h"
#include "model/load_list.h"
#include "model/main_script.h"
#include "platform/numbers.h"
#include "platform/pointer.h"
#include "platform/problem_shelf.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/utf8.h"
#include "shell/help_panel.h"
#include "shell/help_texts.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <ostream>

namespace tv {

namespace {

// A run is armed 0.4 s after its request and done in one frame; anything still pending after
// this long has hung.
constexpr double longest_pending_run = 2.0;
// The load list the exerciser builds stays this short, so that its runs stay quick.
constexpr std::size_t most_forces = 12;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The script path of an object, quoted for a script line.
std::string path_of(const Scene& scene, const Object& o) {
    return quoted(object_address(scene, o));
}

// The operations of the add-force sheet's choices, one for each kind of load.
bool adds_a_load(const std::string& op) {
    return std::any_of(std::begin(load_kinds), std::end(load_kinds),
                       [&](const LoadKindRow& k) { return k.operation == op; });
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// The letters may stand anywhere in the text and in either case, so a word such as "Info" matches
// as well as a printed NaN or Inf.
bool shows_a_non_number(const std::string& text) {
    std::string lower;
    // tolower is undefined for a negative char, which bytes beyond ASCII can be, hence the step
    // through unsigned char.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// What a text says besides the names the user gave the problems kept and the one being named,
// which may be anything ("nan" included) and are shown as typed.
std::string without_typed_names(Scene& scene, std::string text) {
    std::vector<std::string> names;
    for (const KeptProblem& k : scene.problem_shelf().list()) names.push_back(k.name);
    if (const Object* f = scene.find_any("InputField_name"); f && f->widget)
        names.push_back(f->widget->text);
    // Repeats until the name is gone: with the name "nan", the text "nan: 3 m" becomes ": 3 m". An
    // empty name has to be skipped, because it is found at place 0 every time and erasing it
    // removes nothing, so the loop would not end.
    for (const std::string& name : names)
        for (std::size_t at; !name.empty() && (at = text.find(name)) != std::string::npos;)
            text.erase(at, name.size());
    return text;
}

// A custom material's button shows the name the user typed, whatever it is ("nan" included).
bool names_a_custom_material(const Object& label) {
    // The search starts at the parent and climbs to the root, so the label may sit at any depth
    // inside the button; its own tag is not looked at.
    for (const Object* p = label.parent(); p; p = p->parent())
        if (p->tag() == "Button_new_material(Clone)") return true;
    return false;
}

// Holds one exercise: the generator, the latest events and what has to be remembered between
// events to judge the next state. The scene and the driver are borrowed and must outlive it.
class Exerciser {
  public:
    Exerciser(Scene& scene, ScriptDriver& driver, std::uint32_t seed)
        : scene_(scene), driver_(driver), rng_(seed) {}

    ExerciseReport run(long events, const ExerciseEventSink& every_event) {
        ExerciseReport report;
        for (long i = 0; i < events; ++i) {
            std::string line = next_event();
            // Escape ends the app; the exerciser takes the quit back at once, so in a replay
            // the key is one frame in which nothing else happens.
            std::string logged =
                line == "key escape" ? "wait 0.0166667 # key escape, ignored" : line;
            // The sink gets the line before the event runs, so the event that brings the program
            // down is already logged.
            if (every_event) every_event(logged);
            // Puts back the real line for the parser: an escape is logged as a wait but still
            // carried out as the key.
            line = logged == line ? line : "key escape";
            recent_.push_back(logged);
            if (recent_.size() > exercise_events_kept) recent_.pop_front();
            ParsedScript p = parse_script(line);
            if (p.error) {
                report.broken = "the exerciser wrote a line it cannot read: " + p.error->message;
            } else if (auto e = run_script(p, scene_, driver_)) {
                report.broken = "event failed: " + e->message;
            }
            // Has to come after every event, or the quit that an escape asked for would still
            // stand when the next event runs.
            scene_.clear_quit();
            ++report.events;
            // The first breach wins: a failed event skips both checks, and a broken invariant
            // skips the check for hung runs, so the report names the earliest cause.
            if (!report.broken) report.broken = check_invariants(scene_, most_slices());
            if (!report.broken) report.broken = check_runs_end();
            if (report.broken) {
                // Counted from 1, so a breach at i = 0 is reported as event 1.
                report.broken_at = i + 1;
                break;
            }
        }
        // Reached after a break as well, so a broken report has its frames and last events too.
        report.frames = scene_.frame_count();
        report.last_events.assign(recent_.begin(), recent_.end());
        return report;
    }

  private:
    float uniform(float lo, float hi) { return rng_.range(lo, hi); }
    // Used as an index into lists of n entries, so the result must stay below n; callers make sure
    // that n is above 0.
    int pick(int n) { return rng_.range_int(0, n); }
    bool chance(float p) { return rng_.value() < p; }

    // The list is built anew for each event, since the one before may have opened, closed or
    // disabled controls. Its order decides which control a drawn index means, so a seed repeats
    // only while the scene lists its objects in the same order.
    std::vector<Object*> active_widgets(WidgetKind kind) {
        std::vector<Object*> out;
        for (Object* o : scene_.all_objects(true))
            if (o->widget && o->widget->kind == kind && o->widget->interactable &&
                !leaves_the_app(*o))
                out.push_back(o);
        return out;
    }

    // Besides the operations that open something outside the app, this counts the add-force
    // choices once the load list is full. They are available again as soon as a force is removed.
    // The object must have a widget; it is not tested here.
    bool leaves_the_app(const Object& o) const {
        for (const Binding& b : o.widget->bindings) {
            const std::string& op = b.operation;
            if (op == "SendEmail" || op == "openplaystore" || op == "openprivacypolicy")
                return true;
            if (adds_a_load(op) && too_many_forces()) return true;
        }
        return false;
    }

    bool too_many_forces() const {
        Object* script = scene_.find_any("Script(empty)");
        MainScript* ms = script ? script->get<MainScript>() : nullptr;
        return ms && ms->containersubmenuBS &&
               load_list(*ms->containersubmenuBS).size() >= most_forces;
    }

    // Half the texts are numbers with a uniform exponent from -3 to 3, so 0.001 to 0.01 comes up
    // as often as 100 to 1000; an exponent of 2 gives 100. One in ten of these is negative. The
    // other half are awkward entries from the table or, at 3 in 100, a very long number.
    std::string random_text() {
        // 1e39 is beyond the largest float, and 20 and 20.0001 fall on either side of the set-up's
        // length <= 20 test.
        static const char* texts[] = {"0",    "-5",     "2,5",    "3e2",     "1e30", "1e-30",
                                      "abc",  "",       "x",      "nan",     "inf",  "1e39",
                                      "-0",   "0.0001", "12.5.3", "1,000.5", "20",   "20.0001",
                                      "2000", "  7 ",   "+4",     "5e",      "."};
        if (chance(0.5f)) {
            float v = std::pow(10.0f, uniform(-3, 3));
            if (chance(0.1f)) v = -v;
            return format_general(v);
        }
        if (chance(0.03f)) return std::string(200, '9');
        return texts[pick(static_cast<int>(std::size(texts)))];
    }

    // Each draw is a statement of its own: C++ leaves open the order in which the operands of
    // one expression are evaluated, and compilers differ, so a seed would be another run.
    std::string point() { return point_text(random_point()); }

    Vec2 random_point() {
        Vec2 s = scene_.screen_size();
        const float x = uniform(0, s.x);
        const float y = uniform(0, s.y);
        return {x, y};
    }

    static std::string point_text(Vec2 p) {
        return format_general(p.x) + " " + format_general(p.y);
    }

    // A finger put down on a control the exerciser leaves alone presses it all the same.
    bool lands_on_what_is_left_alone(Vec2 p) const {
        const Object* c = ui::control_at(scene_, p);
        return c && c->widget && leaves_the_app(*c);
    }

    // The draw below 100 shares out the events by the gaps between the limits: 28 clicks, 18 typed
    // texts, 10 selections, 7 slides, 4 toggles, 10 swipes, 4 touches, 5 drags, 2 escapes and 12
    // waits. A branch that finds no control of its kind falls through to the wait at the end, so
    // there is always a line to return.
    std::string next_event() {
        const int kind = pick(100);
        if (kind < 28) {
            auto b = active_widgets(WidgetKind::Button);
            if (!b.empty())
                return "click " +
                       path_of(scene_,
                               *b[static_cast<std::size_t>(pick(static_cast<int>(b.size())))]);
        } else if (kind < 46) {
            auto f = active_widgets(WidgetKind::InputField);
            if (!f.empty()) {
                // Drawn in its own statement, ahead of the field, to keep the order of draws
                // fixed.
                std::string text = random_text();
                return "type " +
                       path_of(scene_,
                               *f[static_cast<std::size_t>(pick(static_cast<int>(f.size())))]) +
                       (text.empty() ? "" : " " + text);
            }
        } else if (kind < 56) {
            auto d = active_widgets(WidgetKind::Dropdown);
            if (!d.empty()) {
                Object* o = d[static_cast<std::size_t>(pick(static_cast<int>(d.size())))];
                // A dropdown without options has nothing to select and falls through to the wait.
                int n = static_cast<int>(o->widget->options.size());
                if (n > 0) return "select " + path_of(scene_, *o) + " " + std::to_string(pick(n));
            }
        } else if (kind < 63) {
            auto s = active_widgets(WidgetKind::Slider);
            if (!s.empty()) {
                Object* o = s[static_cast<std::size_t>(pick(static_cast<int>(s.size())))];
                return "slide " + path_of(scene_, *o) + " " +
                       format_general(uniform(o->widget->min_value, o->widget->max_value));
            }
        } else if (kind < 67) {
            auto t = active_widgets(WidgetKind::Toggle);
            if (!t.empty()) {
                Object* o = t[static_cast<std::size_t>(pick(static_cast<int>(t.size())))];
                return "toggle " + path_of(scene_, *o) + (o->widget->on ? " off" : " on");
            }
        } else if (kind < 77) {
            static const char* dirs[] = {"left", "right", "up", "down"};
            return std::string("swipe ") + dirs[pick(4)];
        } else if (kind < 81) {
            const Vec2 at = random_point();
            // Drawn all the same, so that a seed keeps its later draws.
            if (lands_on_what_is_left_alone(at)) return "wait 0";
            return "touch " + point_text(at);
        } else if (kind < 86) {
            const Vec2 from = random_point();
            const std::string to = point();
            const float seconds = uniform(0.05f, 0.6f);
            // Tested after all the draws for the same reason as the touch. Only the start matters,
            // since that is where the finger goes down.
            if (lands_on_what_is_left_alone(from)) return "wait 0";
            return "drag " + point_text(from) + " " + to + " " + format_general(seconds);
        } else if (kind < 88) {
            return "key escape";
        }
        // Nine in ten waits last up to 0.6 s, around the 0.4 s before a requested run is armed, so
        // events land both before and after it. The rest last up to 3 s, longer than a run may
        // stay pending.
        float wait = chance(0.9f) ? uniform(0, 0.6f) : uniform(0.6f, 3.0f);
        return "wait " + format_general(wait);
    }

    // Remembers the largest slice count seen, because slices drawn with a higher setting can still
    // be there after it is lowered: after 200 and then 50, up to 200 are still accepted.
    float most_slices() {
        Object* script = scene_.find_any("Script(empty)");
        if (MainScript* ms = script ? script->get<MainScript>() : nullptr)
            most_slices_ = std::max(most_slices_, ms->totnumberslices);
        return most_slices_;
    }

    std::optional<std::string> check_runs_end() {
        Object* script = scene_.find_any("Script(empty)");
        MainScript* ms = script ? script->get<MainScript>() : nullptr;
        if (!ms) return std::nullopt;
        // Looked at only between events: the clock restarts when an event leaves nothing pending.
        if (!ms->simulate && !ms->loadingbool) {
            pending_since_.reset();
            return std::nullopt;
        }
        // Scene time, not wall time: a run first seen pending at 5.0 s is reported by the first
        // check later than 7.0 s.
        if (!pending_since_) pending_since_ = scene_.time();
        if (scene_.time() - *pending_since_ > longest_pending_run)
            return "a requested run did not end: simulate " + std::to_string(ms->simulate) +
                   ", loadingbool " + std::to_string(ms->loadingbool);
        return std::nullopt;
    }

    Scene& scene_;
    ScriptDriver& driver_;
    Random rng_;
    std::deque<std::string> recent_;
    // Empty while no run is pending.
    std::optional<double> pending_since_;
    float most_slices_ = 0;
};

} // namespace

// Returns a description of the first breach, or nothing when all holds. The controller comes first
// because the later checks read its fields.
std::optional<std::string> check_invariants(Scene& scene, float most_slices) {
    Object* script = scene.find_any("Script(empty)");
    MainScript* ms = script ? script->get<MainScript>() : nullptr;
    if (!ms) return "there is no controller";

    // Exactly one shape, and its sample is the current one.
    const std::pair<bool, Handle*> shapes[] = {
        {ms->squarecurrent, &ms->squaresample},   {ms->ushapecurrent, &ms->ushapesample},
        {ms->hshapecurrent, &ms->hshapesample},   {ms->ishapecurrent, &ms->ishapesample},
        {ms->shshapecurrent, &ms->shshapesample}, {ms->rshapecurrent, &ms->rshapesample},
        {ms->rhshapecurrent, &ms->rhshapesample}};
    int on = 0;
    for (auto [flag, sample] : shapes)
        if (flag) {
            ++on;
            if (ms->currentsample != *sample)
                return "the current sample is not the sample of the current shape";
        }
    if (on != 1) return std::to_string(on) + " shape flags are set";

    // No number that is not a number in any transform, colour or shown text.
    std::size_t objects = 0;
    for (Object* o : scene.all_objects()) {
        ++objects;
        if (!finite(o->local_position) || !finite(o->local_rotation) || !finite(o->local_scale))
            return "a non-finite transform on \"" + o->name() + "\"";
        if (o->renderer && !is_finite(o->renderer->color()))
            return "a non-finite colour on \"" + o->name() + "\"";
        if (o->camera && !std::isfinite(o->camera->orthographic_size))
            return "a non-finite camera size on \"" + o->name() + "\"";
        if (o->widget) {
            const Widget& w = *o->widget;
            if (!is_finite(w.color) || !is_finite(w.text_color) || !std::isfinite(w.value) ||
                !std::isfinite(w.alpha) || !std::isfinite(w.fill_amount))
                return "a non-finite value on widget \"" + o->name() + "\"";
            // The cheap tests come first; the typed names are gathered and cut out only for a
            // label that already looks wrong.
            if (w.kind == WidgetKind::Label && !w.drawn_by_parent && o->active_in_hierarchy() &&
                !names_a_custom_material(*o) && shows_a_non_number(w.text) &&
                shows_a_non_number(without_typed_names(scene, w.text)))
                return "label \"" + o->name() + "\" shows \"" + w.text + "\"";
        }
    }

    // Nothing piles up: slices, symbols and highlights stay within what the problem asks for.
    const std::size_t forces =
        ms->containersubmenuBS ? load_list(*ms->containersubmenuBS).size() : 0;
    // The current count is included, so a caller may pass 0 when it has no earlier maximum to
    // allow for.
    if (ms->parentsim && static_cast<float>(ms->parentsim->child_count()) >
                             std::max(most_slices, ms->totnumberslices))
        return std::to_string(ms->parentsim->child_count()) + " slices for at most " +
               format_general(most_slices);
    // A removed force's symbol goes with the set-up 0.1 s later, so allow the list's longest.
    if (ms->parentweights && ms->parentweights->child_count() > std::max(forces, most_forces))
        return std::to_string(ms->parentweights->child_count()) + " force symbols for " +
               std::to_string(forces) + " forces";
    if (ms->parentundeformedbeam && ms->parentundeformedbeam->child_count() > 1)
        return "more than one undeformed beam";
    for (Object* g : scene.find_all_with_tag("Graveyard"))
        if (g->child_count() > 2)
            return "a graveyard holds " + std::to_string(g->child_count()) + " highlights";
    // A ceiling that grows with the problem: 3 forces and 100 slices allow 4000 + 120 + 600 = 4720
    // objects.
    const std::size_t bound =
        4000 + forces * 40 +
        static_cast<std::size_t>(ms->parentsim ? ms->parentsim->child_count() * 6 : 0);
    if (objects > bound) return std::to_string(objects) + " objects in the scene";

    // The help panel is hidden, or shows a text the app knows.
    if (Helptextbuttons* help = ms->help();
        help && help->canvashelpempty && help->canvashelpempty->active_self()) {
        const std::string header = help->helptextheader ? ui::text_of(*help->helptextheader) : "";
        const std::string message = help->helptext ? ui::text_of(*help->helptext) : "";
        bool known = false;
        for (auto texts : {help_texts(), added_help_texts()})
            for (const HelpText& t : texts) {
                // A message may carry a detail (a path, a reason) on a line of its own.
                const bool same =
                    message == t.message || message.rfind(std::string(t.message) + "\n", 0) == 0;
                // Header and message must match the same entry. The line break is part of the
                // prefix compared, so a known message with other words run on to it is still
                // unknown.
                known = known || (t.header == header && same);
            }
        if (!known) return "the help panel shows an unknown text: \"" + header + "\"";
    }
    return std::nullopt;
}

// Each call starts a new generator and an empty event history, but takes the scene as it stands,
// so the same seed repeats a run only from the same starting state.
ExerciseReport exercise(Scene& scene, ScriptDriver& driver, long events, std::uint32_t seed,
                        const ExerciseEventSink& every_event) {
    Exerciser e(scene, driver, seed);
    return e.run(events, every_event);
}

// Only for a report whose `broken` is set, as it is read without a test.
void print_exercise_failure(std::ostream& out, const ExerciseReport& r, std::uint32_t seed) {
    out << "exerciser: invariant broken after event " << r.broken_at << " (seed " << seed
        << "): " << printable(*r.broken)
        << "\nlast events (a script that replays them from the same state):\n";
    for (const std::string& line : r.last_events) out << "  " << printable(line) << '\n';
}

} // namespace tv
