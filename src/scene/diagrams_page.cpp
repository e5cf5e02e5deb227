/*
 * Lays out two views of the results: a compact summary panel, which can be built several times
 * under different parents, and a full page with four plots, a legend and a slider. Only the frames
 * and text places are made here; the plot texts start empty and the summary lines as "-". Handles
 * to the plot boxes, the slider, the page and each summary go into MainScript, and the buttons and
 * the slider name the operations they call. Both views are left inactive, so they stay hidden
 * until something activates them.
 */
#include "scene/diagrams_page.h"

#include "model/main_script.h"
#include "platform/scene.h"
#include "render/diagram.h"
#include "scene/build_helpers.h"
#include "scene/layout.h"

#include <tuple>

namespace tv {

namespace {

using namespace build;

// Each block: the title, the largest value on a line of its own (it is as long as the title
// row is wide), the plot, and the x ticks under it.
constexpr float plot_left = 180, plot_right = 1030, plot_h = 212, block_h = 362;
constexpr float text_row = 44;

void legend_entry(Scene& s, Object& parent, const std::string& name, Vec2 at, Color colour,
                  const std::string& text) {
    // The position is the swatch's centre. The swatch reaches 28 to its right and the text starts
    // at 40, which leaves a gap of 12.
    image(s, parent, "Swatch_" + name, {at.x, at.y}, {56, 10}, colour, ImageShape::Rect);
    label(s, parent, "Legend_" + name, {at.x + 40 + 170, at.y}, {340, 40}, text, font_caption);
}

// `top` is the upper edge of the block in page coordinates. Downwards from it, the title row takes
// 0 to 44, the largest value 48 to 92, the plot 94 to 306 and the x ticks 310 to 354. That leaves
// 8 of block_h before the next block, so a change to one of these heights has to be carried
// through to block_h.
void build_plot(Scene& s, Object& page, MainScript& ms, int index, float top) {
    const float w = plot_right - plot_left;
    // plot_left and plot_right count from the page's left edge, while children are placed from its
    // centre, hence the 540: the middle, 605, becomes 65. The texts below subtract cx again
    // because their parent is the box, not the page.
    const float cx = (plot_left + plot_right) * 0.5f - 540;
    const float box_y = top - 50 - text_row - plot_h * 0.5f;
    Object& box = panel(s, page, diagram_plot_names[index], {cx, box_y}, {w, plot_h}, tint);
    box.widget->shape = ImageShape::Rect;
    // `index` picks both the name and the handle slot, so it must be valid for both arrays.
    ms.diagramplots[static_cast<std::size_t>(index)] = &box;
    // The texts of a plot are children of its box, so that one object holds a diagram.
    Object& title = label(s, box, std::string("Title_") + diagram_plot_names[index],
                          {-540 + 30 + 250 - cx, plot_h * 0.5f + 28 + text_row}, {500, text_row},
                          "", font_small);
    title.widget->bold = true;
    // Its right edge lies at 490 from the page's centre, the same as the plot's right edge, so the
    // right-aligned value ends flush with the plot.
    Object& mark = label(s, box, "Mark_text", {-540 + 30 + 500 - cx, plot_h * 0.5f + 24},
                         {1000, text_row}, "", font_caption, TextAlign::Right);
    mark.widget->text_color = ink;
    // The values at the slider's line, at the right of the title's row.
    label(s, box, "Place_text", {510 - 260 - cx, plot_h * 0.5f + 28 + text_row}, {520, text_row},
          "", font_caption, TextAlign::Right)
        .widget->text_color = ink;
    // The labels start empty and stacked at the middle of the box; only their distance from its
    // edge is settled here. The y labels end 5 left of the plot.
    for (int k = 0; k < diagram_tick_labels; ++k) {
        label(s, box, "Tick_y_" + std::to_string(k), {-w * 0.5f - 80, 0}, {150, text_row}, "",
              font_caption, TextAlign::Right)
            .widget->text_color = muted;
        label(s, box, "Tick_x_" + std::to_string(k), {0, -plot_h * 0.5f - 26}, {150, text_row}, "",
              font_caption, TextAlign::Center)
            .widget->text_color = muted;
    }
    // Ends 35 left of the plot, which leaves room for the left half of a tick text centred on the
    // plot's left edge.
    label(s, box, "Caption_x", {-w * 0.5f - 110, -plot_h * 0.5f - 26}, {150, text_row}, "x (m)",
          font_caption, TextAlign::Right)
        .widget->text_color = muted;
}

} // namespace

// The bar's lower edge sits on `bottom`, and the details open upwards from it. `suffix` keeps the
// object names of several summaries apart.
void build_results_summary(Scene& s, Object& parent, MainScript& ms, Vec2 bottom,
                           const std::string& suffix) {
    Object& summary = marker(s, parent, "Panel_summary" + suffix, bottom);
    MainScript::SummaryPanel sp;
    sp.panel = &summary;
    const Color paper{1, 1, 1, 0.94f};
    Object& bar = panel(s, summary, "Panel_summary_bar" + suffix, {0, summary_bar_size.y * 0.5f},
                        summary_bar_size, paper);

    // The bar: the verdict as a full-height button that opens and shuts the details, then the
    // two buttons of a full touch target each.
    const Vec2 square{180, touch_min};
    // Worked out from the right: the two square buttons have fixed widths and the verdict takes
    // what is left, with gaps of 10. On a bar 1000 wide, Export covers 310 to 490, Diagrams 120 to
    // 300 and the verdict -490 to 110.
    const float right = summary_bar_size.x * 0.5f - 10;
    const float export_x = right - square.x * 0.5f;
    const float diagrams_x = export_x - square.x - 10;
    const float verdict_w = diagrams_x - square.x * 0.5f - 10 - (-summary_bar_size.x * 0.5f + 10);
    const float verdict_x = -summary_bar_size.x * 0.5f + 10 + verdict_w * 0.5f;
    Object& verdict = button(s, bar, "Button_summary" + suffix, {verdict_x, 0},
                             {verdict_w, square.y}, "", "summarybutton", tint);
    // The text ends 80 before the button's right edge. The chevron, 90 scaled by 0.4 to 36 wide,
    // starts 58 before it, so a long verdict doesn't run into it.
    sp.utilisation = &label(s, verdict, "Text_summary_utilisation" + suffix, {-30, 0},
                            {verdict_w - 100, 128}, "-", font_caption);
    Object& chevron =
        icon(s, verdict, "Icon_summary" + suffix, {verdict_w * 0.5f - 40, 0}, 90, "arrow_up", ink);
    chevron.local_scale = {0.4f, 0.4f, 1};
    sp.chevron = &chevron;
    for (const auto& [name, caption, operation, x] :
         {std::tuple{"Button_diagrams", "Diagrams", "diagramsbutton", diagrams_x},
          std::tuple{"Button_export", "Export", "exportbutton", export_x}}) {
        Object& b = button(s, bar, name + suffix, {x, 0}, square, caption, operation, secondary);
        b.widget->font_size = font_caption;
    }

    // The details, above the bar: three lines of two text rows each.
    Object& details = panel(s, summary, "Panel_summary_details" + suffix,
                            {0, summary_bar_size.y + 10 + summary_details_size.y * 0.5f},
                            summary_details_size, paper);
    sp.details = &details;
    const float text_w = summary_details_size.x - 40;
    auto line = [&](const char* name, float y) {
        return &label(s, details, std::string(name) + suffix, {0, y}, {text_w, 76}, "-",
                      font_caption);
    };
    // 12 of padding and half of a line's 76. With steps of 78 the third line ends 244 below the
    // top of the details, which is the least height the panel needs.
    const float first = summary_details_size.y * 0.5f - 12 - 38;
    sp.reactions = line("Text_summary_reactions", first);
    sp.deflection = line("Text_summary_deflection", first - 78);
    sp.stress = line("Text_summary_stress", first - 2 * 78);
    // Shut separately from the summary, so that activating the summary shows the bar alone.
    details.set_active(false);
    summary.set_active(false);
    // Stores a copy, so this comes after all handles in `sp` are filled in.
    ms.summarypanels.push_back(sp);
}

void build_diagrams_page(Scene& s, MainScript& ms) {
    Object& root = build::canvas(s, "canvasdiagrams");
    ms.diagramspage = &root;
    const Vec2 size = layout::canvas_size;
    Object& page = panel(s, root, "Page_diagrams", {540, 960}, size, white);
    page.widget->shape = ImageShape::Rect;
    page.widget->fills_height = true;
    const float top = size.y * 0.5f;

    Object& title = label(s, page, "Title", {-200, top - 80}, {560, 80}, "Diagrams", font_title);
    title.widget->bold = true;
    icon_button(s, page, "Button_close_diagrams", {540 - 30 - icon_button_side * 0.5f, top - 80},
                {icon_button_side, icon_button_side}, "close", "closediagramsbutton");
    legend_entry(s, page, "y", {-470, top - 160}, vertical_plane_colour, "y: vertical loads");
    legend_entry(s, page, "z", {60, top - 160}, sideways_plane_colour, "z: sideways loads");

    // With a canvas 1920 high the blocks start at 760, 398, 36 and -326 and end at -688, 50 above
    // the slider's row.
    float block_top = top - 200;
    for (int i = 0; i < 4; ++i) {
        build_plot(s, page, ms, i, block_top);
        block_top -= block_h;
    }

    // The same slice as the results slider: moving either moves the line on every plot.
    const float slider_y = -top + 150;
    // Starts at 1, the end captioned "Free end".
    ms.diagramsslider = &slider(s, page, "Slider_diagrams", {0, slider_y},
                                {layout::content_w, row_h}, 1, "sliderresults");
    const float caption_y = slider_y - row_h * 0.5f - 12;
    label(s, page, "Caption_diagrams_clamp", {-400, caption_y}, {200, 36}, "Clamp", font_caption)
        .widget->text_color = muted;
    label(s, page, "Caption_diagrams_end", {400, caption_y}, {200, 36}, "Free end", font_caption,
          TextAlign::Right)
        .widget->text_color = muted;
    // The three captions share one line: this one covers -200 to 200, and the outer two begin 100
    // further out.
    Object& where = label(s, page, "Text_diagrams_position", {0, caption_y}, {400, 36}, "-",
                          font_caption, TextAlign::Center);
    where.widget->bold = true;
    root.set_active(false);
}

} // namespace tv
