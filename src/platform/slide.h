// A slide: a thing moved from one place to another over a duration by a timer that a step
// advances (the menus, the slide panel, the wizard's screens and the two cameras' glides).
//
// Owns: one slide's flag, timer, duration and end points, and the rule that advances them.
// Must not touch: the object it moves; each step puts its own object where the slide says, with
// its own details (easing, a target that follows the beam, a second object alongside).
#pragma once

#include "platform/math.h"

namespace tv {

/// Where the timer stands once a slide has run its duration.
enum class SlideEnd {
    Rewind, ///< back at 0: the next slide is aimed without a restart and runs its whole duration
    Hold,   ///< at the duration: what is placed from the timer stays at the end until a restart
};

struct Slide {
    SlideEnd end = SlideEnd::Rewind;
    float duration = 0;   ///< s, usually a fraction of a second to a few seconds
    bool running = false; ///< a step moves the thing on
    float elapsed = 0;    ///< s of the duration gone
    Vec3 from{}, to{};

    /// Runs towards `to_place` from `from_place`, the timer going on from where it stands: a
    /// menu turned round mid-slide takes the time it had gone.
    void aim(Vec3 from_place, Vec3 to_place) {
        running = true;
        from = from_place;
        to = to_place;
    }
    /// Runs from the start, between the end points as they are set.
    void start() {
        running = true;
        elapsed = 0;
    }
    /// The part of the duration gone: 1 for a slide of no duration, above 1 on the step that
    /// overran it.
    float fraction() const { return duration > 0 ? elapsed / duration : 1; }
    /// Advances a running slide by `dt` s and returns the part reached, which the step places
    /// the thing at; the slide stops at the end of its duration and its timer rewinds or holds.
    /// A slide that is not running stands still.
    float advance(float dt) {
        if (!running) return fraction();
        elapsed += dt;
        const float reached = fraction();
        if (elapsed >= duration) {
            running = false;
            elapsed = end == SlideEnd::Hold ? duration : 0;
        }
        return reached;
    }
    /// The place at part `t` of the way.
    Vec3 at(float t) const { return lerp(from, to, t); }
};

} // namespace tv
