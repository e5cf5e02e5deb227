#include "scene/help_canvas.h"

#include "platform/scene.h"
#include "scene/build_helpers.h"
#include "shell/help_panel.h"

namespace tv {

namespace {

// The panel covers the 3D view when shown and waits above the top edge when hidden.
constexpr Vec2 shown_place{540, 1480}, hidden_place{540, 2320}, panel_size{1000, 600};
constexpr float slide_seconds = 0.35f;

} // namespace

void build_help_canvas(Scene& s, Helptextbuttons& help) {
    using namespace build;
    Object& canvas = build::canvas(s, "Canvas_help");

    Object& sheet = panel(s, canvas, "Help_panel", shown_place, panel_size, white);
    Object& header = label(s, sheet, "Text_help_header", {-45, 235}, {860, 80}, "", 52);
    header.widget->bold = true;
    button(s, sheet, "Button_help_close", {445, 235}, {90, 90}, "X", "helpquitbtn");
    Object& message = label(s, sheet, "Text_help", {0, -45}, {920, 440}, "", 38);

    help.canvashelp = &canvas;
    help.canvashelpempty = &sheet;
    help.helptextheader = &header;
    help.helptext = &message;
    help.shpos1T = &marker(s, canvas, "Help_hidden_place", hidden_place);
    help.shpos2T = &marker(s, canvas, "Help_shown_place", shown_place);
    help.shslidelerptime = slide_seconds;
}

} // namespace tv
