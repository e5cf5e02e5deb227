/*
 * Builds four root canvases: the sheet for adding a force, the learn-more page, the start page
 * with its disclaimer, and the splash. Parts placed directly on a root are measured from its lower
 * left corner, parts inside a panel from that panel's centre. The builders store in MainScript the
 * objects it needs to reach later, and give their buttons operation names that register_operations
 * ties to its methods. They share no state with each other beyond the scene and the controller
 * passed in.
 */
#include "scene/pages.h"

#include "model/load_kinds.h"
#include "model/main_script.h"
#include "platform/scene.h"
#include "scene/build_helpers.h"
#include "scene/layout.h"
#include "scene/layout_behaviours.h"
#include "scene/page_parts.h"

#include <string>

namespace tv {

namespace {

using namespace build;

// A label with a colour. It has no alignment parameter, so a caller that wants other settings
// changes them on the label it returns, as build_logo does for the tagline.
Object& text(Scene& s, Object& parent, const char* name, Vec2 at, Vec2 size, const char* body,
             float font = font_body, Color color = ink) {
    Object& l = label(s, parent, name, at, size, body, font);
    l.widget->text_color = color;
    return l;
}

} // namespace

void build_add_force_menu(Scene& s, MainScript& ms) {
    Object& root = build::canvas(s, "canvasbelasting", true);
    ms.canvasbelasting = &root;
    // Below the top bar, so the menu stays within reach.
    Object& scrim_panel = panel(s, root, "Scrim", {540, 960}, layout::canvas_size, scrim);
    scrim_panel.widget->shape = ImageShape::Rect;
    scrim_panel.widget->fills_height = true;
    const Vec2 size{1040, 1560}; // five kinds above the cancel button
    // The centre at 20 + 780 = 800 puts the sheet's lower edge 20 above the foot of the canvas and
    // its upper edge at 1580.
    Object& sheet = rounded_card(s, root, "Sheet_add_force", {540, 20 + size.y * 0.5f}, size);
    float y = screen_header(s, sheet, "Add a force", "Where does it act? A spread load is a total.",
                            "belastinghelp", size.y);

    const float w = layout::content_w;
    y -= 100;
    // The header returns 610, so y starts at 510 and the first button is centred at 490. With a
    // pitch of 218 the fifth is centred at -382 and ends at -482. A sixth would span -500 to -700,
    // while Cancel's lower edge is at -750, so another row in load_kinds calls for a new look at
    // the sheet's height.
    for (const LoadKindRow& k : load_kinds) {
        // The button's own text stays empty; the icon and the two labels placed inside it take its
        // place.
        Object& b = button(s, sheet, std::string(k.button), {0, y - 20}, {w, 200}, "",
                           std::string(k.operation), tint);
        icon(s, b, "Icon", {-w * 0.5f + 70, 0}, 64, std::string(k.icon), accent);
        Object& t = label(s, b, "Title", {60, 50}, {w - 200, 56}, std::string(k.title), font_body);
        t.widget->bold = true;
        // text takes a plain C string, so detail has to point at null-terminated characters, as a
        // string literal does. The other strings of the row are copied into std::string and do not
        // depend on that.
        text(s, b, "Detail", {60, -28}, {w - 200, 84}, k.detail.data(), font_small, muted);
        y -= 218;
    }
    button(s, sheet, "Button_force_cancel", {0, -size.y * 0.5f + 30 + main_button_h * 0.5f},
           {w, main_button_h}, "Cancel", "cancelnewforce", secondary);
}

void build_learn_more(Scene& s, MainScript& ms) {
    Object& root = build::canvas(s, "canvaslearnmore");
    ms.canvaslearnmore = &root;
    const Vec2 size = layout::canvas_size;
    Object& page = panel(s, root, "Page_learn_more", {540, 960}, size, white);
    page.widget->shape = ImageShape::Rect;
    page.widget->fills_height = true;
    const float w = 1080 - 2 * 50, top = size.y * 0.5f;
    Object& title =
        label(s, page, "Title", {-60, top - 110}, {w - 120, 80}, "About Trelvane", font_title);
    title.widget->bold = true;
    icon_button(s, page, "Button_close_learn_more", {w * 0.5f - 40, top - 110},
                {icon_button_side, icon_button_side}, "close", "closelearnmore");

    struct Section {
        const char* heading;
        const char* body;
        // Height set aside for the body, entered by hand. The layout below trusts it and measures
        // no text, so a longer body needs a larger number here or it runs out of its box.
        float body_h;
        float font = font_body;
    };
    const Section sections[] = {
        {"What it does",
         "Trelvane simulates a straight beam clamped at one end and free at the other: a "
         "cantilever. You choose its material, cross-section, size, length and loads, and it "
         "shows the bent beam in 3D, slice by slice, with its deflection and rotation.",
         260},
        {"The theory",
         "Each slice follows the closed-form solutions of linear Euler\u2013Bernoulli beam theory "
         "for a force at the free end, a force along the beam, a load spread over the length, a "
         "turning moment at a point and a load over part of the length that grows or shrinks "
         "evenly along it. The contributions of all loads, and of the beam's own weight, are "
         "added up.",
         340},
        {"Good to know",
         "The formulas hold for slender beams, small deflections and elastic materials. Shear, "
         "twisting, buckling and plastic flow are not modelled. Use the results to learn and to "
         "make a first estimate, and have real designs checked by a qualified engineer.",
         260},
        {"Results and their signs",
         "x runs from the clamp (0) to the free end (L); y is up, z sideways, + towards \"To the "
         "right\". Plane y holds the vertical loads (bending with I_z), plane z the sideways ones "
         "(with I_y); a load counts + up or + to the right. The shear V(x) is the sum of the loads "
         "beyond x, the moment M(x) the sum of P (a - x) plus w (L - x)^2 / 2; the clamp holds "
         "-V(0) and -M(0). The slope is d(deflection)/dx. The stress is the section's largest "
         "(both planes added at its corners, their resultant on round sections); utilisation is "
         "stress / yield stress, the safety factor 1 / utilisation.",
         470, font_small},
    };
    // The buttons along the foot; the sections scroll between them and the title.
    const Vec2 b{w, main_button_h};
    // The buttons stack upwards from the foot, the lowest with its lower edge 90 above it. Each
    // later call raises by as it passes it, so the order of the calls is the order on the page,
    // and by ends at the centre of the top button, from which area_bottom is worked out.
    float by = -top + 90 + main_button_h * 0.5f;
    button(s, page, "Button_learn_more_feedback", {0, by}, b, "Send feedback", "SendEmail",
           secondary);
    button(s, page, "Button_learn_more_privacy", {0, by += main_button_h + 20}, b, "Privacy policy",
           "openprivacypolicy", secondary);
    button(s, page, "Button_learn_more_disclaimer", {0, by += main_button_h + 20}, b,
           "Read the disclaimer", "opendisclaimerbtn", secondary);
    const float area_top = top - 160, area_bottom = by + main_button_h * 0.5f + 20;
    Object& area = panel(s, page, "Sections_learn_more", {0, (area_top + area_bottom) * 0.5f},
                         {size.x, area_top - area_bottom}, white);
    area.widget->shape = ImageShape::Rect; // page white: a drag anywhere on it scrolls
    // Sits on the area's top edge, so the sections hang from it at negative y. It is also the
    // object named as scroll_content, so what should scroll has to be its child.
    Object& content = marker(s, area, "Content_learn_more", {0, (area_top - area_bottom) * 0.5f});
    area.widget->scrolls = true;
    area.widget->scroll_content = &content;

    float y = -60;
    int i = 0;
    for (const Section& sec : sections) {
        Object& h = label(s, content, "Heading_" + std::to_string(i), {0, y}, {w, 56}, sec.heading,
                          font_header);
        h.widget->bold = true;
        // The body starts 36 below the heading's centre, 8 below its lower edge. For the first
        // section the heading is at -60 and the body runs from -96 to -356; y then drops by 56 +
        // 260 + 36 = 352, to -412 for the next heading.
        text(s, content, ("Text_" + std::to_string(i)).c_str(), {0, y - 36 - sec.body_h * 0.5f},
             {w, sec.body_h}, sec.body, sec.font);
        y -= 56 + sec.body_h + 36;
        ++i;
    }
    // y has run downwards, so its negative is the height of the content. The four bodies add up to
    // 1330, the spacing to 4 * 92 and the start to 60, which makes 1758; the last body ends at
    // 1702, leaving 56 free below it.
    area.add<ScrollArea>().content_h = -y;
}

void build_start_page(Scene& s, MainScript& ms) {
    Object& root = build::canvas(s, "canvasstart");
    ms.canvasstart = &root;
    // Start-up leaves the start page shown when the disclaimer was confirmed before, so the
    // page itself shows nothing: the pop-up carries its own scrim.
    Object& popup = panel(s, root, "disclaimer_popup", {540, 960}, layout::canvas_size, scrim);
    popup.widget->shape = ImageShape::Rect;
    popup.widget->fills_height = true;
    ms.disclaimer_popup = &popup;

    const Vec2 size{960, 1100};
    Object& card = build::rounded_card(s, popup, "Card_disclaimer", {}, size);
    // top is 550. The three texts below have fixed boxes, from 320 to 140, 130 to -50 and -70 to
    // -170, so longer wording has to fit its box or move the ones under it.
    const float w = size.x - 100, top = size.y * 0.5f;
    icon(s, card, "Logo_glyph", {0, top - 90}, 100, "beam_logo", accent);
    Object& title = label(s, card, "Title", {0, top - 190}, {w, 70}, "Before you start", font_title,
                          TextAlign::Center);
    title.widget->bold = true;
    text(s, card, "Text_disclaimer_theory", {0, top - 320}, {w, 180},
         "Trelvane estimates how a slender, straight cantilever bends, with linear "
         "Euler\u2013Bernoulli beam theory: small deflections and an elastic material.",
         font_body);
    text(s, card, "Text_disclaimer_use", {0, top - 510}, {w, 180},
         "Its results are estimates for learning and for a first sizing. They are no substitute "
         "for a design check by a qualified engineer.",
         font_body);
    text(s, card, "Text_disclaimer_warranty", {0, top - 670}, {w, 100},
         "Trelvane comes with no warranty of any kind.", font_body, muted);
    button(s, card, "Button_disclaimer_confirm", {0, -top + 50 + main_button_h * 0.5f},
           {640, main_button_h}, "I understand", "readdisclaimerbtn");
}

void build_logo(Scene& s, MainScript& ms) {
    Object& root = build::canvas(s, "Canvas_logo");
    Object& splash = panel(s, root, "whole_logo_quorvell", {540, 960}, layout::canvas_size, white);
    splash.widget->shape = ImageShape::Rect;
    splash.widget->fills_height = true;
    ms.whole_logo_quorvell = &splash;

    // A soft disc behind the glyph; start-up clears it at once, so the glyph stands alone on
    // the white splash while the wordmark fades in.
    ms.logo_quorvell =
        &image(s, splash, "logo_quorvell", {0, 120}, {340, 340}, accent_soft, ImageShape::Circle);
    // Shares the disc's centre but is its sibling, not its child, so clearing the disc leaves the
    // glyph in place. At 260 inside 340 it leaves a rim of 40.
    icon(s, splash, "Logo_glyph", {0, 120}, 260, "beam_logo", accent);
    Object& word = label(s, splash, "text_logo_quorvell", {0, -110}, {800, 120}, "Trelvane", 96,
                         TextAlign::Center);
    word.widget->bold = true;
    // Starts fully transparent and is handed to the controller for the fade. The tagline below
    // keeps its normal alpha and no handle, so it shows from the first frame of the splash.
    word.widget->alpha = 0;
    ms.text_logo_quorvell = &word;
    text(s, splash, "Tagline", {0, -210}, {800, 50}, "Cantilever beams, bent on your phone",
         font_small, muted)
        .widget->align = TextAlign::Center;
}

} // namespace tv
