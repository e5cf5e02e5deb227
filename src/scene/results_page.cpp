#include "scene/results_page.h"

#include "model/main_script.h"
#include "model/slice_colour.h"
#include "platform/scene.h"
#include "scene/build_helpers.h"
#include "scene/diagrams_page.h"
#include "scene/layout.h"
#include "scene/page_parts.h"

#include <string>

namespace tv {

namespace {

using namespace build;

// Two columns of readout cards across the screen.
constexpr float col_w = 485, left_x = -247.5f, right_x = 247.5f, cell_h = 96;

} // namespace

void build_results_screen(Scene& s, Object& card, MainScript& ms) {
    const float below = screen_header(
        s, card, "Results", "Drag the slider to read any slice of the beam.", "resultshelp");

    // The display modes: each one recalculates.
    float y = below + 10 - row_h * 0.5f;
    // Three modes and the help button across the page, each a full touch target.
    const float right = layout::content_w * 0.5f, gap = 10;
    const float mode_w = (layout::content_w - icon_button_side - 2 * gap - 16) / 3;
    const Vec2 mode{mode_w, row_h};
    const auto mode_x = [&](int i) {
        return -right + mode_w * 0.5f + static_cast<float>(i) * (mode_w + gap);
    };
    ms.realistic_button = &button(s, card, "Button_realistic", {mode_x(0), y}, mode, "Realistic",
                                  "dsrelativetodisplacement", secondary);
    ms.exaggerated_button = &button(s, card, "Button_exaggerated", {mode_x(1), y}, mode,
                                    "Exaggerated", "dsexaggerated", secondary);
    ms.yield_button =
        &button(s, card, "Button_yield", {mode_x(2), y}, mode, "Yield", "dsyield", secondary);
    // The mode in force is the dark segment of the three.
    ms.mode_in_force_look = {slate, white};
    ms.mode_idle_look = {secondary, ink};
    help_button(s, card, "Button_help_simulations", {right - icon_button_side * 0.5f, y},
                "differentsimulationshelp");

    // The slider picks a slice from the clamp (0) to the free end (1); a run ends on 1.
    y -= row_pitch;
    ms.resultsslider =
        &slider(s, card, "Slider_results", {0, y}, {layout::content_w, row_h}, 1, "sliderresults");
    // The ends' names under the track, within the slider's touch area.
    y -= row_h * 0.5f - 22;
    label(s, card, "Caption_slider_clamp", {-400, y}, {200, 36}, "Clamp", font_caption)
        .widget->text_color = muted;
    label(s, card, "Caption_slider_end", {400, y}, {200, 36}, "Free end", font_caption,
          TextAlign::Right)
        .widget->text_color = muted;

    y -= 30 + cell_h * 0.5f;
    ms.locationtext = &readout(s, card, "Location", "Position along the beam", "Text_location",
                               {left_x, y}, {col_w, cell_h});
    ms.sigmayield = &readout(s, card, "Sigma_yield", "Yield stress", "Text_sigma_yield",
                             {right_x, y}, {col_w, cell_h});
    y -= cell_h + 4;
    ms.deflectionytext = &readout(s, card, "Deflection_y", "Deflection y (vertical)",
                                  "Text_deflection_y", {left_x, y}, {col_w, cell_h});
    ms.rotationytext = &readout(s, card, "Rotation_y", "Rotation y", "Text_rotation_y",
                                {right_x, y}, {col_w, cell_h});
    y -= cell_h + 4;
    ms.deflectionztext = &readout(s, card, "Deflection_z", "Deflection z (sideways)",
                                  "Text_deflection_z", {left_x, y}, {col_w, cell_h});
    ms.rotationztext = &readout(s, card, "Rotation_z", "Rotation z", "Text_rotation_z",
                                {right_x, y}, {col_w, cell_h});

    y -= cell_h * 0.5f + 10 + row_h * 0.5f;
    Object& exaggerated = toggle(s, card, "Toggle_exaggerated", {left_x, y}, {col_w, row_h},
                                 "Exaggerated view", false, "toggleexagerratedview");
    ms.exaggeratedtoggle = &exaggerated;
    ms.exa_toggle = &exaggerated;
    ms.ownweighttoggles.push_back(&toggle(s, card, "Toggle_own_weight", {right_x, y},
                                          {col_w, row_h}, "Own weight", true,
                                          "toggleloadduetoownweight"));

    y -= row_h * 0.5f + 10 + cell_h * 0.5f;
    ms.volumetext = &readout(s, card, "Volume", "Volume", "Text_volume", {-150, y}, {680, cell_h});
    ms.masstext = &readout(s, card, "Mass", "Mass", "Text_mass", {355, y}, {290, cell_h});

    // The summary stands over the lower edge of the 3D view, on the screen indicator.
    build_results_summary(s, card, ms, {0, layout::summary_bottom - layout::screen_place.y}, "");
}

void build_result_overlays(Scene& s, Object& overlay, MainScript& ms) {
    const Vec2 centre{540, layout::view_centre_y};
    // The loading circle: a grey ring with a green ring filling round it, in the middle of the
    // view however tall.
    Object& middle = view_middle(s, overlay, "View_middle");
    Object& circle = image(s, middle, "Image_loading_circle", centre, {170, 170},
                           {0.80f, 0.82f, 0.85f, 1}, ImageShape::Ring);
    Object& fill = image(s, circle, "Image_loading_fill", {}, {170, 170}, accent, ImageShape::Ring);
    fill.widget->radial_fill = true;
    fill.widget->set_fill_amount(0);
    circle.set_active(false);
    ms.imageloadingcircle = &circle;
    ms.fillloadingcircle = &fill;

    // Legend of the yield view along the right edge: the slice colours from unstressed (0) at
    // the bottom to yielding at the top, standing on the results summary's bar and clear of the
    // free camera's hint above it.
    constexpr float strip_h = 180, legend_h = strip_h + 120;
    const float legend_y = layout::summary_bottom + summary_bar_size.y + 10 + legend_h * 0.5f;
    Object& legend =
        panel(s, overlay, "Image_gradient", {980, legend_y}, {180, legend_h}, {1, 1, 1, 0.92f});
    constexpr int steps = 10;
    constexpr float step_h = strip_h / steps;
    for (int i = 0; i < steps; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / steps;
        image(s, legend, "Gradient_step_" + std::to_string(i),
              {0, -strip_h * 0.5f + step_h * (static_cast<float>(i) + 0.5f)}, {36, step_h},
              yield_colour(u), ImageShape::Rect);
    }
    // The scale in stress: 0 at the bottom, the yield stress (written by the app) at the top.
    label(s, legend, "Caption_gradient_top", {0, strip_h * 0.5f + 30}, {170, 40}, "yield",
          font_caption, TextAlign::Center);
    label(s, legend, "Caption_gradient_bottom", {0, -strip_h * 0.5f - 30}, {170, 40}, "0 MPa",
          font_caption, TextAlign::Center);
    legend.set_active(false);
    ms.gradientimage = &legend;
}

} // namespace tv
