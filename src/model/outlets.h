// The two things the controller's lower layers (model, analysis, render, screens) are handed
// from above, so that none of them calls up: where help messages go, and the one call that draws
// the problem while a calculation runs.
//
// Owns: the two interfaces. The scene wires them to the shell's help panel and to the drawing
// when it builds the controller.
// Must not touch: the panel, its texts or the scene.
#pragma once

#include <string_view>

namespace tv {

/// Where help messages go, each named by its help operation (e.g. "diktetoobig").
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    /// Shows the message, with `detail` (a path, a reason) under it unless it is empty.
    virtual void raise(std::string_view help_operation, std::string_view detail) = 0;
    /// Takes the message away if it is the one shown: its cause is gone.
    virtual void retract(std::string_view help_operation) = 0;
    /// Closes whatever message is shown.
    virtual void close() = 0;
};

/// Draws the problem as the controller's state says, for the run, which sits below the drawing.
class ProblemDrawing {
  public:
    virtual ~ProblemDrawing() = default;
    /// With a run armed (`simulate`): the last result goes and the beam waits as a ghost. Once
    /// the run has put its result in `run_record`: the slices placed and coloured from it.
    virtual void draw_problem() = 0;
};

} // namespace tv
