/*
 * Builds two root canvases once, stores pointers to the parts that change later in the MainScript
 * and leaves both canvases inactive. Each builder works from top to bottom with running y values
 * measured from the centre of its card or page, so changing one height moves what follows. Buttons
 * are tied to their actions by operation name only. The open page also asks the scene whether
 * problems can be passed in as files, and gives its list the height that is left.
 */
#include "scene/problem_pages.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "scene/build_helpers.h"
#include "scene/layout.h"
#include "scene/layout_behaviours.h"
#include "scene/page_parts.h"

namespace tv {

namespace {

using namespace build;

constexpr Color message_red{0.72f, 0.16f, 0.14f, 1};

/// Two buttons side by side along a card's foot, in a group of their own.
Object& button_pair(Scene& s, Object& card, const char* group, float card_w, float y,
                    const char* left_name, const char* left_text, const char* left_op,
                    const char* right_name, const char* right_text, const char* right_op) {
    // The group is a marker at the foot, so hiding it hides both buttons at once. For a card 1000
    // wide each button is (1000 - 80) / 2 = 460 wide with its centre at -240 or 240, which leaves
    // 20 between them and 30 to each card edge.
    Object& g = marker(s, card, group, {0, y});
    const Vec2 b{(card_w - 80) * 0.5f, main_button_h};
    button(s, g, left_name, {-(b.x + 20) * 0.5f, 0}, b, left_text, left_op, secondary);
    button(s, g, right_name, {(b.x + 20) * 0.5f, 0}, b, right_text, right_op);
    return g;
}

// Lays out the scrim, the card, the line of text under the header, the name field, the message and
// two button pairs. The texts created empty here are reached later through the handles in `ms`.
void build_save_page(Scene& s, MainScript& ms) {
    Object& root = build::canvas(s, "canvassaveproblem");
    ms.canvassaveproblem = &root;
    panel(s, root, "Scrim", {540, 960}, layout::canvas_size, scrim).widget->shape =
        ImageShape::Rect;
    const Vec2 size{1000, 820};
    Object& card = rounded_card(s, root, "Card_save_problem", {540, 1080}, size);
    float y = screen_header(s, card, "Save problem", "", "", size.y, 130, size.x);
    const float w = size.x - 60;
    Object& where =
        label(s, card, "Text_save_problem_where", {0, y - 10}, {w, 100}, "", font_small);
    where.widget->text_color = muted;
    ms.saveproblemwhere = &where;
    // The text above reaches down to y - 60, so the field's top edge at y - 120 leaves a gap of 60
    // whatever row_h is.
    y -= 120 + row_h * 0.5f;
    const float caption_w = 200, field_w = w - caption_w - 20;
    // With w = 940 the caption runs from -470 to -270 and the 720 wide field from -250 to 470, so
    // the two fill the row with 20 between them.
    label(s, card, "Caption_problem_name", {-w * 0.5f + caption_w * 0.5f, y}, {caption_w, row_h},
          "Name", font_body);
    Object& field = input_field(s, card, "InputField_problem_name", "Text_problem_name",
                                {w * 0.5f - field_w * 0.5f, y}, {field_w, row_h}, "A name", "");
    // A problem's name is free text, not a number like the sizes of the beam.
    field.widget->numeric = false;
    ms.saveproblemname = &field;
    // The message is 120 high, so its top edge lies 10 below the field.
    y -= row_h * 0.5f + 70;
    Object& message = label(s, card, "Text_save_problem_message", {0, y}, {w, 120}, "", font_small);
    message.widget->text_color = message_red;
    ms.saveproblemmessage = &message;

    const float foot = -size.y * 0.5f + 30 + main_button_h * 0.5f;
    ms.saveproblemchoosing = &button_pair(
        s, card, "Buttons_save_problem", size.x, foot, "Button_save_problem_cancel", "Cancel",
        "closesaveproblem", "Button_save_problem_save", "Save", "saveproblemconfirm");
    // This pair has the same width and foot as the pair above and covers the same spot. Only one
    // of the two may be active at a time; the dialog starts with Cancel and Save.
    Object& replacing =
        button_pair(s, card, "Buttons_replace_problem", size.x, foot, "Button_save_problem_rename",
                    "Another name", "saveproblemrename", "Button_save_problem_replace", "Replace",
                    "saveproblemreplace");
    replacing.set_active(false);
    ms.saveproblemreplacing = &replacing;
    root.set_active(false);
}

void build_open_page(Scene& s, MainScript& ms) {
    Object& root = build::canvas(s, "canvasopenproblem");
    ms.canvasopenproblem = &root;
    const Vec2 size = layout::canvas_size;
    Object& page = panel(s, root, "Page_open_problem", {540, 960}, size, white);
    page.widget->shape = ImageShape::Rect;
    const float w = 1080 - 2 * 50, top = size.y * 0.5f;
    label(s, page, "Title", {-60, top - 110}, {w - 120, 80}, "Open problem", font_title)
        .widget->bold = true;
    icon_button(s, page, "Button_close_open_problem", {w * 0.5f - 40, top - 110},
                {icon_button_side, icon_button_side}, "close", "closeopenproblem");
    Object& where = label(s, page, "Text_open_problem_where", {0, top - 200}, {w, 80},
                          "The problems you saved, the newest first.", font_small);
    where.widget->text_color = muted;
    float list_top = top - 260;
    // Where the platform passes problems (the browser), one from a file of the device too.
    if (s.problem_passing()) {
        button(s, page, "Button_open_problem_file", {0, list_top - main_button_h * 0.5f},
               {w, main_button_h}, "Open a file", "openproblemfilebtn", secondary);
        // Only moves down when the file button exists; otherwise the list starts higher and grows
        // by the same amount, since list_h is worked out from list_top.
        list_top -= main_button_h + 30;
    }

    // The list scrolls between the header and the foot of the page, one row per kept problem,
    // cloned from the row below; its binding's argument is its row.
    const float list_bottom = -top + 60, list_h = list_top - list_bottom;
    const Vec2 at{0, list_bottom + list_h * 0.5f};
    Object& area = rounded_card(s, page, "Backdrop_open_problem", at, {w, list_h}, tint, 24);
    area.widget->scrolls = true;
    // The offset cancels the area's own position, so the content's origin falls on the page's
    // centre and the rows below can use page coordinates such as list_top. Without it they would
    // be shifted by at.y.
    Object& content = marker(s, area, "Content_open_problem", {-at.x, -at.y});
    area.widget->scroll_content = &content;
    Object& empty =
        label(s, area, "Text_no_problem_kept", {0, list_h * 0.5f - 120}, {w - 80, 160},
              "No problem is kept yet. Save one from the main menu.", font_body, TextAlign::Center);
    empty.widget->text_color = muted;
    ms.openproblemempty = &empty;
    const float row_w = w - 40, kept_row_h = 170;
    Object& list = marker(s, content, "Grid_open_problem", {});
    ms.openproblemcontent = &list;
    GridLayout& rows = list.add<GridLayout>();
    rows.columns = 1;
    // The first row's top edge lies 40 below the top of the area. Rows are 170 high and 186 apart,
    // so 16 stays free between them.
    rows.first_cell = {0, list_top - 40 - kept_row_h * 0.5f};
    rows.pitch = {0, kept_row_h + 16};
    rows.area = &area;
    rows.empty_hint = &empty;

    Object& row =
        button(s, list, "Row_problem", {}, {row_w, kept_row_h}, "", "openkeptproblem", white);
    // front() needs the binding that the operation name above gives the button; a row built
    // without one would have nothing to number.
    row.widget->bindings.front().int_arg = 0;
    Object& name = label(s, row, "Text_name", {0, 28}, {row_w - 60, 64}, "", font_body);
    name.widget->bold = true;
    label(s, row, "Text_date", {0, -40}, {row_w - 60, 50}, "", font_small).widget->text_color =
        muted;
    row.set_active(false);
    // The template stays inactive in the grid, so it is not seen as a problem itself; a clone has
    // to be made active to show.
    ms.openproblemrow_prefab = &row;
    root.set_active(false);
}

} // namespace

void build_problem_pages(Scene& s, MainScript& ms) {
    build_save_page(s, ms);
    build_open_page(s, ms);
}

} // namespace tv
