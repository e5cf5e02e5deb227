#include "scene/help_canvas.h"

#include "platform/scene.h"
#include "scene/build_helpers.h"
#include "shell/help_panel.h"

namespace tv {

namespace {

// The panel covers the 3D view when shown, its close button clear of the top bar's buttons, and
// waits above the top edge when hidden.
constexpr Vec2 shown_place{540, 1500}, hidden_place{540, 2300}, panel_size{1000, 500};
constexpr float slide_seconds = 0.35f;

} // namespace

void build_help_canvas(Scene& s, Helptextbuttons& help) {
    using namespace build;
    Object& canvas = build::canvas(s, "Canvas_help", true);
    // Over the top of the view and above the screen, however tall.
    Object& top = top_edge(s, canvas, "Top_edge");

    Object& sheet = rounded_card(s, top, "Help_panel", shown_place, panel_size);
    Object& header = label(s, sheet, "Text_help_header", {-60, 185}, {820, 80}, "", font_header);
    header.widget->bold = true;
    icon_button(s, sheet, "Button_help_close", {435, 185}, {icon_button_side, icon_button_side},
                "close", "helpquitbtn");
    image(s, sheet, "Help_rule", {0, 130}, {920, 2}, hairline, ImageShape::Rect);
    // Long enough for the longest message; shorter ones sit in its middle.
    Object& message = label(s, sheet, "Text_help", {0, -45}, {920, 320}, "", font_small);

    help.canvashelp = &canvas;
    help.canvashelpempty = &sheet;
    help.helptextheader = &header;
    help.helptext = &message;
    help.shpos1T = &marker(s, top, "Help_hidden_place", hidden_place);
    help.shpos2T = &marker(s, top, "Help_shown_place", shown_place);
    help.shslidelerptime = slide_seconds;
}

} // namespace tv
