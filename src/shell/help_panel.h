// The help panel: the one panel that carries every explanation, warning and error of the app.
// It slides in with a header and a message and slides out when dismissed.
//
// Owns: the panel's slide (a linear move between two markers in fixed steps), the texts it
// shows, the binding of each help operation, and the "help" section of the headless dump.
// Must not touch: the texts themselves (help_texts.h holds them) or anything outside the panel.
#pragma once

#include "model/outlets.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"

#include <memory>
#include <string>
#include <string_view>

namespace tv {

class Helptextbuttons : public BehaviourOf<Helptextbuttons> {
  public:
    bool slidehelpmenubool = false; ///< a slide is running
    float shcurrentlerptime = 0;    ///< time elapsed in the running slide, s
    float shslidelerptime = 0.35f;  ///< duration of a slide, s (the scene sets it)
    Handle canvashelpempty;         ///< the sliding panel, parent of the texts
    Vec3 shpos1, shpos2;            ///< world start and end of the running slide
    Handle shpos1T;                 ///< marker of the hidden position
    Handle shpos2T;                 ///< marker of the shown position
    bool anddelete = false;         ///< deactivate the panel when the running slide ends
    Handle helptextheader;          ///< header label
    Handle helptext;                ///< message label
    Handle canvashelp;              ///< the help canvas, activated at start

    /// Parks the hidden panel at its hidden marker, shows the help canvas, and publishes the
    /// help operations and the dump section.
    void start() override;
    /// Advances a running slide by `dt` seconds (the fixed step, usually 0.02 s).
    void fixed_update(float dt) override;
    void remap(const CloneMap& map) override;

    /// Shows the panel: slides it from the hidden to the shown marker.
    void openhelpmenubtn();
    /// Hides the panel: slides it from the shown to the hidden marker, then deactivates it.
    void helpquitbtn();
    /// Hides the panel at once, with no slide: for a picture that must not show it.
    void hide_at_once();
    /// The panel is out or coming out (not hidden, not on its way back).
    bool is_open() const;
    std::string shown; ///< the operation of the message shown last
    /// Shows the header and message of help operation `operation` (e.g. "diktetoobig"). An
    /// unknown name is logged and changes nothing.
    void show_text(std::string_view operation);
    /// The same with `detail` (a file's path, a reason) on its own line under the message.
    void show_text(std::string_view operation, const std::string& detail);

  private:
    void start_slide(const Handle& from, const Handle& to);
};

/// The help panel of `panel_object` as the sink of the controller's messages.
std::shared_ptr<MessageSink> help_panel_messages(Handle panel_object);

} // namespace tv
