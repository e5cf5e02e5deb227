// The action script of the headless driver: one user action per line.
//
// Owns: parsing script text into actions (pure, no scene), addressing objects by name or path,
// and running actions against a scene through the same control path as the window.
// Must not touch: how frames are stepped or pictures taken (the Driver does that).
//
//   # comment
//   click NAME                  type NAME TEXT...           select NAME INDEX|CAPTION
//   slide NAME VALUE            toggle NAME on|off          call OPERATION [ARG]
//   set FIELD VALUE             touch X Y                   drag X0 Y0 X1 Y1 [SECONDS]
//   swipe left|right|up|down    key escape                  wait SECONDS
//   wheel STEPS [X Y]           pinch X Y FROM TO [SECONDS] screenshot FILE.png
//   dump FILE.json [PARENT...]  export FILE.csv               save FILE
//   open FILE
//
// NAME is an object name or a path of names separated by "/", each step searching the
// descendants of the one before; "name#k" picks the k-th object of that name (from 0) in
// hierarchy order. A token with spaces is written in double quotes. The verbs, their arguments
// and what each does are one table in script.cpp; touch, drag and swipe act as a finger on the
// widgets (ui::Finger) and on the input queue at once.
#pragma once

#include "platform/json.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Scene;
class Object;

struct ScriptAction {
    int line = 0;
    std::string verb;
    std::vector<std::string> args; ///< for `type`, args[1] is the whole rest of the line
};

struct ScriptError {
    int line = 0;
    std::string message;
};

/// The longest script a run takes, from a file or from the page: far beyond any script a person
/// or a test writes, so that a path to something huge or a huge paste must not eat memory.
inline constexpr std::size_t largest_script = 16 << 20;

struct ParsedScript {
    std::vector<ScriptAction> actions;
    std::optional<ScriptError> error;
};

/// Parses a whole script; stops at the first line it cannot read.
ParsedScript parse_script(std::string_view text);

/// How a script says in its first line that it replays a run of random events (the exerciser
/// writes it at the top of its log): "# replay" and whatever follows.
constexpr std::string_view replay_mark = "# replay";

/// Whether a script that begins with `first_line` is a replay. Logs of the exerciser from
/// before it wrote the mark ("# exerciser events, ...") count as replays too. A replay must
/// leave nothing behind: its runner keeps links and exports away from the user's programs
/// and files.
bool is_replay(std::string_view first_line);

/// Finds an active object by name or path (see above); nullptr when none matches.
Object* resolve_object(const Scene& scene, std::string_view path);

/// What the runner needs from the program around it.
class ScriptDriver {
  public:
    virtual ~ScriptDriver() = default;
    /// Steps the scene by `frames` frames of the driver's frame time.
    virtual void step_frames(int frames) = 0;
    virtual float frame_time() const = 0;
    /// Writes the dump; false with a message when the file cannot be written.
    virtual bool dump(const std::string& path, const std::vector<std::string>& parents,
                      std::string* error) = 0;
    virtual bool screenshot(const std::string& path, std::string* error) = 0;
    /// Writes the last run's results table to a new file; false with a message when there is
    /// no result or the file cannot be created (an existing file is never replaced).
    virtual bool export_csv(const std::string& path, std::string* error) {
        *error = "this run cannot export results (" + path + ")";
        return false;
    }
    /// Writes the problem in hand to a new file / opens a problem file; false with a message
    /// naming the file when it cannot (the problem in hand is then unchanged).
    virtual bool save_problem(const std::string& path, std::string* error) {
        *error = "this run cannot save a problem (" + path + ")";
        return false;
    }
    virtual bool open_problem(const std::string& path, std::string* error) {
        *error = "this run cannot open a problem (" + path + ")";
        return false;
    }
};

/// Runs the actions in order. Each action that acts on the scene is followed by one frame, so
/// that a script's steps are as far apart as a person's. Stops at the first failing action, or
/// when the app asks to quit.
std::optional<ScriptError> run_script(const ParsedScript& script, Scene& scene,
                                      ScriptDriver& driver);

/// Reads and runs a whole script as run_script does, holding one line's action at a time
/// instead of every action, so that a long script costs little more than its text.
std::optional<ScriptError> run_script_text(std::string_view text, Scene& scene,
                                           ScriptDriver& driver);

/// The headless dump: active labels by name, registered fields, children of named parents,
/// the log, the stored preferences and any sections the app registered.
Json make_dump(Scene& scene, const std::vector<std::string>& parents);

/// Why a dump cannot list the children of `parents`: the first name no object has, or nothing
/// when every one names an object.
std::optional<std::string> unknown_dump_parent(const Scene& scene,
                                               const std::vector<std::string>& parents);

} // namespace tv
