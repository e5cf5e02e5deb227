#include "scene/menus.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scene/build_helpers.h"
#include "scene/layout.h"
#include "scene/page_parts.h"

#include <string>

namespace tv {

namespace {

using namespace build;

// The main menu's drawer along the left edge, the top bar's menu button over its corner.
constexpr Vec2 drawer_size{820, layout::canvas_size.y};
constexpr Vec2 drawer_out{drawer_size.x * 0.5f, drawer_size.y * 0.5f};
// Places are centres: this one lies at -430, so the drawer's right edge stops at -20, just off the
// canvas. Drawn out, the centre at 410 gives a span from 0 to 820.
constexpr Vec2 drawer_hidden{-drawer_size.x * 0.5f - 20, drawer_size.y * 0.5f};

// A clear bar: the 3D view reaches the top edge (the front view's width arrows stand there),
// and the bar's round buttons float over it.
void build_top_bar(Scene& s, Object& root) {
    // Children count from the bar's centre at 540, so the menu button's -450 puts it at 90 on the
    // canvas.
    Object& bar =
        panel(s, root, "Top_bar", {540, layout::top_bar_y}, {1080, layout::top_bar_h}, invisible);
    round_icon_button(s, bar, "Button_menu", {-450, 0}, icon_button_side, "menu", "mainmenubtn",
                      white, ink);
}

// A full-width row of the drawer's second list.
void link_row(Scene& s, Object& drawer, const char* name, const char* text, const char* icon_name,
              const char* operation, float y) {
    const float w = drawer_size.x - 80;
    Object& b = button(s, drawer, name, {0, y}, {w, row_h}, "", operation, invisible);
    icon(s, b, "Icon", {-w * 0.5f + 40, 0}, 46, icon_name, muted);
    label(s, b, "Text", {50, 0}, {w - 120, 80}, text, font_body);
}

/// Builds the drawer and returns the root's marker of the top edge, made after it so that what
/// hangs there (the top bar) draws over the drawer.
Object& build_drawer(Scene& s, Object& root, MainScript& ms) {
    Object& whole = panel(s, root, "mmparent", drawer_out, drawer_size, white);
    whole.widget->shape = ImageShape::Rect;
    whole.widget->fills_height = true;
    ms.mmparent = &whole;
    // Its lists hang from the top edge, as the top bar's menu button beside them does.
    Object& drawer = top_edge(s, whole, "Drawer_top");
    const float top = drawer_size.y * 0.5f, w = drawer_size.x - 80, left = -w * 0.5f;

    // Beside the top bar's menu button, which stays over the drawer's corner.
    icon(s, drawer, "Logo_glyph", {left + 190, top - 65}, 72, "beam_logo", accent);
    Object& name = label(s, drawer, "Wordmark", {left + 250 + 230, top - 52}, {460, 64}, "Trelvane",
                         font_title);
    name.widget->bold = true;
    label(s, drawer, "Tagline", {left + 250 + 230, top - 104}, {460, 40},
          "Cantilever beam simulator", font_caption)
        .widget->text_color = muted;

    float y = top - 210;
    label(s, drawer, "Caption_modes", {0, y}, {w, 40}, "CHOOSE A MODE", font_caption)
        .widget->text_color = muted;
    const float mode_w = w - icon_button_side - 10;
    const float mode_x = left + mode_w * 0.5f, help_x = w * 0.5f - icon_button_side * 0.5f;
    y -= 110;
    button(s, drawer, "Button_normal_mode", {mode_x, y}, {mode_w, main_button_h}, "Normal mode",
           "easyberekenpaginabutton");
    help_button(s, drawer, "Button_help_normal_mode", {help_x, y}, "easymodebuttonhelp");
    const float normal_mode_y = y;
    y -= main_button_h + 20;
    button(s, drawer, "Button_engineering_mode", {mode_x, y}, {mode_w, main_button_h},
           "Engineering mode", "berekenpaginabutton", secondary);
    help_button(s, drawer, "Button_help_engineering_mode", {help_x, y}, "engineeringbuttonhelp");
    y -= main_button_h + 20;
    button(s, drawer, "Button_materials", {mode_x, y}, {mode_w, main_button_h}, "Materials",
           "toemodpaginabutton", secondary);
    // The problem in hand kept by name, or one kept before opened; the menu makes way.
    y -= main_button_h + 20;
    const Vec2 half{(w - 20) * 0.5f, main_button_h};
    add_binding(button(s, drawer, "Button_save_problem", {-(half.x + 20) * 0.5f, y}, half,
                       "Save problem", "saveproblembtn", secondary),
                "mainmenubtn");
    add_binding(button(s, drawer, "Button_open_problem", {(half.x + 20) * 0.5f, y}, half,
                       "Open problem", "openproblembtn", secondary),
                "mainmenubtn");
    // Where the platform passes problems on (the browser), a link to the problem in hand.
    if (s.problem_passing()) {
        y -= main_button_h + 20;
        add_binding(button(s, drawer, "Button_share_problem", {0, y}, {w, main_button_h},
                           "Share a link to the problem", "shareproblembtn", secondary),
                    "mainmenubtn");
    }

    y -= 90;
    image(s, drawer, "Divider", {0, y + 20}, {w, 2}, hairline, ImageShape::Rect);
    label(s, drawer, "Caption_more", {0, y - 25}, {w, 40}, "MORE", font_caption)
        .widget->text_color = muted;
    y -= 110;
    link_row(s, drawer, "Button_settings", "Settings", "settings", "mainmenubtn", y);
    // Settings take the menu's place: the menu slides in and the settings slide out.
    add_binding(*drawer.find_child("Button_settings"), "btnsettings");
    link_row(s, drawer, "Button_learn_more", "Learn more", "help", "openlearnmore", y -= row_pitch);
    link_row(s, drawer, "Button_feedback", "Send feedback", "arrow_right", "SendEmail",
             y -= row_pitch);
    link_row(s, drawer, "Button_rate", "Rate the app", "check", "openplaystore", y -= row_pitch);
    link_row(s, drawer, "Button_privacy", "Privacy policy", "arrow_right", "openprivacypolicy",
             y -= row_pitch);
    link_row(s, drawer, "Button_disclaimer", "Disclaimer", "help", "opendisclaimerbtn",
             y -= row_pitch);
    // In the header, which leaves the list the drawer's whole height.
    label(s, drawer, "Version", {left + 250 + 230, top - 146}, {460, 40}, "Version 1.6",
          font_caption)
        .widget->text_color = muted;

    ms.mmpos2T = &marker(s, root, "mmpos2T", drawer_out);
    ms.mmpos1T = &marker(s, root, "mmpos1T", drawer_hidden);

    Object& top_of_root = top_edge(s, root, "Top_edge");
    // Shown at launch beside the drawer; the first slide of the menu takes it away for good.
    const float hint_y = drawer_out.y + normal_mode_y;
    Object& hint =
        panel(s, top_of_root, "mainmenu2", {drawer_size.x + 130, hint_y}, {220, 100}, accent_soft);
    icon(s, hint, "Icon", {-72, 0}, 40, "arrow_left", accent);
    Object& t =
        label(s, hint, "Text", {22, 0}, {150, 80}, "Start here", font_caption, TextAlign::Center);
    t.widget->bold = true;
    t.widget->text_color = {0.14f, 0.45f, 0.34f, 1};
    ms.mainmenu2 = &hint;
    ms.mm2ndpos = &marker(s, top_of_root, "mm2ndpos", {1080 + 260, hint_y});
    return top_of_root;
}

} // namespace

void build_main_menu(Scene& s, MainScript& ms) {
    Object& root = build::canvas(s, "canvasmainmenu", true);
    ms.canvasmainmenu = &root;
    // Over everything but the drawer while the menu is out: a tap beside the drawer closes it
    // the way the menu button does, so swiping comes back too.
    Object& quit = button(s, root, "invisiblequitmainmenubutton", {540, 960}, layout::canvas_size,
                          "", "mainmenubtn", {0.07f, 0.09f, 0.12f, 0.28f});
    quit.widget->shape = ImageShape::Rect;
    quit.widget->fills_height = true;
    ms.invisiblequitmainmenubutton = &quit;
    build_top_bar(s, build_drawer(s, root, ms));
}

void drop_rate_row(Scene& s) {
    Object* rate = s.find_any("Button_rate");
    if (!rate || !rate->active_self()) return;
    rate->set_active(false);
    for (const char* below : {"Button_privacy", "Button_disclaimer"})
        if (Object* row = rate->parent()->find_child(below)) row->local_position.y += row_pitch;
}

void build_settings_menu(Scene& s, MainScript& ms) {
    Object& canvas = build::canvas(s, "Canvas_settings", true);
    // Below the top bar, however tall the screen.
    Object& root = top_edge(s, canvas, "Top_edge");
    // Tall enough for its three slider groups and three toggles.
    const Vec2 size{900, 1480 + row_pitch};
    const Vec2 out{1080 - size.x * 0.5f - 20, layout::view_top - 20 - size.y * 0.5f};
    const Vec2 hidden{1080 + size.x * 0.5f + 40, out.y};
    Object& menu = rounded_card(s, root, "ssmparent", hidden, size);
    ms.ssmparent = &menu;
    ms.ssmpos1T = &marker(s, root, "ssmpos1T", hidden);
    ms.ssmpos2T = &marker(s, root, "ssmpos2T", out);

    const float w = size.x - 60;
    float y =
        screen_header(s, menu, "Settings", "For the calculation, the free camera and the units.",
                      "", size.y, 130, size.x) -
        15;
    icon_button(s, menu, "Button_close_settings",
                {w * 0.5f - icon_button_side * 0.5f + 10, size.y * 0.5f - 30 - 36},
                {icon_button_side, icon_button_side}, "close", "btnclosesettings");

    auto slider_group = [&](const char* name, const char* caption, const char* help_op,
                            const char* low, const char* high, float value, float min_value,
                            const char* operation) {
        label(s, menu, std::string("Caption_") + name, {-w * 0.5f + (w - 130) * 0.5f, y - 35},
              {w - 130, 56}, caption, font_body)
            .widget->bold = true;
        if (help_op[0] != '\0')
            help_button(s, menu, std::string("Button_help_") + name,
                        {w * 0.5f - icon_button_side * 0.5f + 10, y - 35}, help_op);
        Object& sl = slider(s, menu, std::string("Slider_") + name, {0, y - 189}, {w, row_h}, value,
                            operation);
        sl.widget->min_value = min_value;
        label(s, menu, std::string("Caption_") + name + "_low", {-w * 0.5f + 100, y - 281},
              {200, 36}, low, font_caption)
            .widget->text_color = muted;
        label(s, menu, std::string("Caption_") + name + "_high", {w * 0.5f - 100, y - 281},
              {200, 36}, high, font_caption, TextAlign::Right)
            .widget->text_color = muted;
        y -= 315;
    };
    // 0.2 gives the usual 100 slices.
    slider_group("render_quality", "Render quality", "renderqualityhelp", "Fast", "Detailed", 0.2f,
                 0.02f, "sliderrenderquality");
    slider_group("sensitivity", "Camera sensitivity", "freecamerasensitivityhelp", "\u2212", "+",
                 0.5f, 0, "sliderfreecamerasensitivity");
    slider_group("zoom", "Camera zoom", "", "Far", "Near", 0.5f, 0, "sliderzoom");
    ms.zoom_slider = menu.find_child("Slider_zoom");
    toggle(s, menu, "Toggle_invert_horizontal", {0, y - 50}, {w, row_h},
           "Invert turning left/right", false, "togglehorizontaalinverted");
    toggle(s, menu, "Toggle_invert_vertical", {0, y - 50 - row_pitch}, {w, row_h},
           "Invert turning up/down", false, "toggleverticaalinverted");
    ms.us_units_toggle = &toggle(s, menu, "Toggle_us_units", {0, y - 50 - 2 * row_pitch},
                                 {w, row_h}, "Units: SI / US customary", false, "toggleusunits");
}

void build_free_camera_tools(Scene& s, Object& aside, Object& canvas, MainScript& ms) {
    // In the top right corner, where the camera's help text says it is.
    const Vec2 camera_place{1080 - 90, layout::top_bar_y};
    Object& top = top_edge(s, aside, "Aside_top");
    round_icon_button(s, top, "Button_free_camera", camera_place, icon_button_side, "camera",
                      "btnfreecamera", white, ink);

    // Until the free camera has been used once: what the button does. Beside it in the top
    // bar, where nothing of the 3D view is framed: the front view's arrows and every beam
    // stay below the bar.
    Object& hints = marker(s, top, "hulppijlenbegin", {});
    constexpr Vec2 chip_size{300, 72};
    const float chip_x = camera_place.x - icon_button_side * 0.5f - 20 - chip_size.x * 0.5f;
    Object& chip = panel(s, hints, "Hint_free_camera", {chip_x, camera_place.y}, chip_size, slate);
    icon(s, chip, "Icon", {108, 0}, 30, "arrow_right", white);
    Object& t =
        label(s, chip, "Text", {-24, 0}, {230, 56}, "Look around", font_caption, TextAlign::Center);
    t.widget->text_color = white;
    ms.hulppijlenbegin = &hints;

    // Waits above the screen; comes down with the slide while the free camera is on.
    button(s, aside, "Button_quit_free_camera", {540, 170 + layout::aside_drop},
           {420, main_button_h}, "Done", "btnquitfreecamera");
    Object& how = panel(s, aside, "Hint_drag", {540, 310 + layout::aside_drop}, {560, 80}, slate);
    Object& how_text = label(s, how, "Text", {}, {530, 60}, "Drag to turn the view", font_small,
                             TextAlign::Center);
    how_text.widget->text_color = white;

    ms.smparent = &aside;
    ms.smpos1T = &marker(s, canvas, "smpos1T", {});
    ms.smpos2T = &marker(s, canvas, "smpos2T", {0, -layout::aside_drop});
}

} // namespace tv
