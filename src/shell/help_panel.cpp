/*
 * Runs the help panel's slide as a small state machine: a request to open or close sets the path
 * and the flags, and fixed_update then moves the panel step by step until the time is up. The
 * bindings made in start and the controller's messages, which come through HelpPanelMessages, both
 * end in show_text or in these requests. anddelete carries the direction between the methods: it
 * is true from a request to close until the panel is opened again or hidden at once.
 */
#include "shell/help_panel.h"

#include "model/main_script.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "shell/help_texts.h"

#include <string>

namespace tv {

namespace {

std::string text_or_empty(const Handle& label) { return label ? ui::text_of(*label) : ""; }

} // namespace

void Helptextbuttons::start() {
    if (canvashelpempty) {
        canvashelpempty->set_position(position_of(shpos1T));
        canvashelpempty->set_active(false);
    }
    if (canvashelp) canvashelp->set_active(true);

    Scene& sc = scene();
    // The operations reach the panel through its object, so a binding outliving the panel
    // does nothing instead of calling into freed memory.
    Handle self(&object());
    auto on_panel = [self](auto action) {
        return [self, action] {
            if (Helptextbuttons* panel = self ? self->get<Helptextbuttons>() : nullptr)
                action(*panel);
        };
    };
    auto add_text_operation = [&](std::string_view operation) {
        std::string name(operation);
        sc.bindings().add_simple(name, on_panel([name](Helptextbuttons& p) { p.show_text(name); }));
    };
    // Walking both tables gives a new entry its binding with no change here. The name is copied
    // into each binding, which therefore depends on no caller's string.
    for (const HelpText& t : help_texts()) add_text_operation(t.operation);
    for (const HelpText& t : added_help_texts()) add_text_operation(t.operation);
    sc.bindings().add_simple("openhelpmenubtn",
                             on_panel([](Helptextbuttons& p) { p.openhelpmenubtn(); }));
    sc.bindings().add_simple("helpquitbtn", on_panel([](Helptextbuttons& p) { p.helpquitbtn(); }));

    sc.add_dump_section("help", [self]() -> Json {
        Json d = Json::object();
        const Helptextbuttons* p = self ? self->get<Helptextbuttons>() : nullptr;
        if (!p) return d;
        // This is visibility, so it stays true while the panel slides out, when is_open is already
        // false. It is unrelated to the member of the same name, which holds an operation.
        d["shown"] = p->canvashelpempty && p->canvashelpempty->active_in_hierarchy();
        d["header"] = text_or_empty(p->helptextheader);
        d["message"] = text_or_empty(p->helptext);
        d["sliding"] = p->slidehelpmenubool;
        return d;
    });
}

void Helptextbuttons::fixed_update(float dt) {
    if (!slidehelpmenubool) return;
    shcurrentlerptime += dt;
    // A zero duration means "jump": the first step lands on the end point.
    const float t = shslidelerptime > 0 ? shcurrentlerptime / shslidelerptime : 1.0f;
    if (canvashelpempty) canvashelpempty->set_position(lerp(shpos1, shpos2, t));
    // With steps of 0.02 s and a duration of 0.35 s this is reached on the 18th step, at about
    // 0.36 s. Clearing the time lets the next slide begin at its start.
    if (shcurrentlerptime >= shslidelerptime) {
        slidehelpmenubool = false;
        shcurrentlerptime = 0;
        if (anddelete && canvashelpempty) canvashelpempty->set_active(false);
    }
}

// The list must name every Handle member: one left out would keep referring to what it held before
// the remap.
void Helptextbuttons::remap(const CloneMap& map) {
    for (Handle* h :
         {&canvashelpempty, &shpos1T, &shpos2T, &helptextheader, &helptext, &canvashelp})
        *h = map.map(*h);
}

void Helptextbuttons::start_slide(const Handle& from, const Handle& to) {
    shpos1 = position_of(from);
    shpos2 = position_of(to);
    // The elapsed time is kept on purpose: a request during a slide continues from the point
    // of the new path that matches the time already spent.
    slidehelpmenubool = true;
}

void Helptextbuttons::openhelpmenubtn() {
    if (canvashelpempty) canvashelpempty->set_active(true);
    anddelete = false;
    start_slide(shpos1T, shpos2T);
}

void Helptextbuttons::helpquitbtn() {
    anddelete = true;
    start_slide(shpos2T, shpos1T);
}

void Helptextbuttons::hide_at_once() {
    slidehelpmenubool = false;
    shcurrentlerptime = 0;
    anddelete = false;
    if (canvashelpempty) {
        canvashelpempty->set_position(position_of(shpos1T));
        canvashelpempty->set_active(false);
    }
}

// The panel stays active until a closing slide ends, so anddelete is what tells a panel on its way
// out from an open one.
bool Helptextbuttons::is_open() const {
    return canvashelpempty && canvashelpempty->active_in_hierarchy() && !anddelete;
}

void Helptextbuttons::show_text(std::string_view operation) { show_text(operation, {}); }

void Helptextbuttons::show_text(std::string_view operation, const std::string& detail) {
    // The lookup comes before any change, so an unknown name leaves the panel, its texts and the
    // remembered operation as they were.
    const HelpText* text = find_help_text(operation);
    if (!text) {
        scene().log().write("no help text named \"" + std::string(operation) + "\"");
        return;
    }
    openhelpmenubtn();
    shown = std::string(operation);
    if (helptextheader) ui::set_text(*helptextheader, std::string(text->header));
    std::string message(text->message);
    if (!detail.empty()) message += "\n" + detail;
    if (helptext) ui::set_text(*helptext, message);
}

// [SECTION] The controller's way to the panel

Helptextbuttons* MainScript::help() const {
    return helpscriptobject ? helpscriptobject->get<Helptextbuttons>() : nullptr;
}

namespace {

// The panel reached through its object, so that a panel gone takes the messages with it.
class HelpPanelMessages final : public MessageSink {
  public:
    explicit HelpPanelMessages(Handle panel_object) : panel_object_(std::move(panel_object)) {}

    void raise(std::string_view help_operation, std::string_view detail) override {
        if (Helptextbuttons* panel = this->panel())
            panel->show_text(help_operation, std::string(detail));
    }
    // Closes the panel only if this message is still the one on it. If "diktetoobig" was replaced
    // by "lengthtoolong", retracting "diktetoobig" leaves the newer message up.
    void retract(std::string_view help_operation) override {
        if (Helptextbuttons* panel = this->panel();
            panel && panel->is_open() && panel->shown == help_operation)
            panel->helpquitbtn();
    }
    void close() override {
        if (Helptextbuttons* panel = this->panel()) panel->helpquitbtn();
    }

  private:
    Helptextbuttons* panel() const {
        return panel_object_ ? panel_object_->get<Helptextbuttons>() : nullptr;
    }
    Handle panel_object_;
};

} // namespace

std::shared_ptr<MessageSink> help_panel_messages(Handle panel_object) {
    return std::make_shared<HelpPanelMessages>(std::move(panel_object));
}

} // namespace tv
