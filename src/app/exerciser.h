// The exerciser: random user events against the running app, with the app's invariants checked
// after every one of them.
//
// Owns: choosing events (what a person's fingers could do to the active controls), logging them
// as script lines so that a failure can be replayed, and the invariants.
// Must not touch: the app's logic; it acts only through the controls and the input queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tv {

class Scene;
class ScriptDriver;

struct ExerciseReport {
    long events = 0;                      ///< events sent
    long frames = 0;                      ///< frames stepped
    std::optional<std::string> broken;    ///< the first broken invariant, if any
    long broken_at = -1;                  ///< its event number
    std::vector<std::string> last_events; ///< the last events as script lines, oldest first
};

/// How many of the last events a report keeps (a long run keeps no more).
constexpr std::size_t exercise_events_kept = 20;

/// Receives every event as a script line, in order, for a log of the whole run.
using ExerciseEventSink = std::function<void(const std::string& line)>;

/// Sends `events` random events chosen with `seed` and checks the invariants after each. The
/// same seed gives the same events with any standard library.
ExerciseReport exercise(Scene& scene, ScriptDriver& driver, long events, std::uint32_t seed,
                        const ExerciseEventSink& every_event = {});

/// The first broken invariant of the scene as it stands, or none. `most_slices` is the largest
/// slice count the problem has asked for so far (a run keeps its slices until the next one,
/// even when the render quality is lowered in between).
std::optional<std::string> check_invariants(Scene& scene, float most_slices);

/// Prints a failure the way a person wants to read it: the seed, the event, the last events.
void print_exercise_failure(std::ostream& out, const ExerciseReport& report, std::uint32_t seed);

} // namespace tv
