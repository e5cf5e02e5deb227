#include "scene/results_page.h"

#include "model/main_script.h"
#include "model/slice_colour.h"
#include "platform/scene.h"
#include "scene/build_helpers.h"

#include <string>

namespace tv {

namespace {

using namespace build;

// Rows of caption and value, the caption on the left of the column.
constexpr float caption_x = -155, caption_w = 200, value_x = 105, value_w = 300, row_h = 56;

Object& value_row(Scene& s, Object& page, const char* caption_name, const char* caption,
                  const char* value_name, float y) {
    label(s, page, caption_name, {caption_x, y}, {caption_w, row_h}, caption, font_small);
    return label(s, page, value_name, {value_x, y}, {value_w, row_h}, "-", font_small);
}

Object& field_row(Scene& s, Object& page, const char* caption_name, const char* caption,
                  const char* field_name, const char* label_name, const char* placeholder,
                  const char* operation, float y) {
    label(s, page, caption_name, {caption_x, y}, {caption_w, row_h}, caption, font_small);
    return input_field(s, page, field_name, label_name, {value_x, y}, {value_w, 64}, placeholder,
                       operation);
}

} // namespace

void build_display_mode_bar(Scene& s, Object& canvas, Vec2 position) {
    Object& bar = panel(s, canvas, "Bar_display_modes", position, {1080, 140}, card);
    const Vec2 size{245, 100};
    button(s, bar, "Button_calculate", {-405, 0}, size, "Calculate", "start_calculation");
    button(s, bar, "Button_realistic", {-135, 0}, size, "Realistic", "dsrelativetodisplacement",
           secondary);
    button(s, bar, "Button_exaggerated", {135, 0}, size, "Exaggerated", "dsexaggerated", secondary);
    button(s, bar, "Button_yield", {405, 0}, size, "Yield", "dsyield", secondary);
}

void build_results_page(Scene& s, Object& canvas, Vec2 position, Vec2 size, MainScript& ms) {
    Object& page = panel(s, canvas, "Page_results", position, size, card);
    const float top = size.y * 0.5f;
    label(s, page, "Header_results", {0, top - 35}, {size.x - 30, 60}, "Results", font_header,
          TextAlign::Center)
        .widget->bold = true;

    // The slider picks a slice from the clamp (0) to the free end (1); a run ends on 1.
    ms.resultsslider =
        &slider(s, page, "Slider_results", {0, top - 100}, {470, 56}, 1, "sliderresults");

    float y = top - 170;
    auto row = [&](const char* caption_name, const char* caption, const char* value_name) {
        Object& v = value_row(s, page, caption_name, caption, value_name, y);
        y -= 60;
        return &v;
    };
    ms.locationtext = row("Caption_location", "Location", "Text_location");
    ms.deflectionytext = row("Caption_deflection_y", "Deflection y", "Text_deflection_y");
    ms.rotationytext = row("Caption_rotation_y", "Rotation y", "Text_rotation_y");
    ms.deflectionztext = row("Caption_deflection_z", "Deflection z", "Text_deflection_z");
    ms.rotationztext = row("Caption_rotation_z", "Rotation z", "Text_rotation_z");

    y -= 15;
    Object& exaggerated = toggle(s, page, "Toggle_exaggerated", {0, y}, {490, 64},
                                 "Exaggerated view", false, "toggleexagerratedview");
    ms.exaggeratedtoggle = &exaggerated;
    ms.exa_toggle = &exaggerated;
    y -= 70;
    toggle(s, page, "Toggle_own_weight", {0, y}, {490, 64}, "Own weight", true,
           "toggleloadduetoownweight");

    y -= 75;
    ms.sigmayield = row("Caption_sigma_yield", "Yield stress", "Text_sigma_yield");
    y -= 15;
    ms.emodfield = &field_row(s, page, "Caption_emod", "E-modulus", "InputField_emod", "Text_emod",
                              "E (Pa)", "inputemod", y);
    y -= 75;
    ms.inertiafield = &field_row(s, page, "Caption_inertia", "I (m^4)", "InputField_inertia",
                                 "Text_inertia", "I (m^4)", "inputinertia", y);
    y -= 75;
    ms.volumetext = row("Caption_volume", "Volume", "Text_volume");
    ms.masstext = row("Caption_mass", "Mass", "Text_mass");
    ms.antwoordenddeflection =
        row("Caption_end_deflection", "End deflection", "Text_end_deflection");
    ms.antwoordendrotation = row("Caption_end_rotation", "End rotation", "Text_end_rotation");
}

void build_result_overlays(Scene& s, Object& canvas, Vec2 view_centre, MainScript& ms) {
    // The loading circle: a grey ring with a green ring filling round it.
    Object& circle = image(s, canvas, "Image_loading_circle", view_centre, {180, 180},
                           {0.80f, 0.82f, 0.85f, 1}, ImageShape::Ring);
    Object& fill = image(s, circle, "Image_loading_fill", {}, {180, 180}, accent, ImageShape::Ring);
    fill.widget->radial_fill = true;
    fill.widget->set_fill_amount(0);
    circle.set_active(false);
    ms.imageloadingcircle = &circle;
    ms.fillloadingcircle = &fill;

    // Legend of the yield view along the right edge: the slice colours from unstressed (0) at
    // the bottom to yielding (1) at the top.
    Object& legend = panel(s, canvas, "Image_gradient", {1020, view_centre.y}, {70, 520}, card);
    constexpr int steps = 8;
    constexpr float strip_h = 440.0f / steps;
    for (int i = 0; i < steps; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / steps;
        image(s, legend, "Gradient_step_" + std::to_string(i),
              {0, -220 + strip_h * (static_cast<float>(i) + 0.5f)}, {40, strip_h}, yield_colour(u),
              ImageShape::Rect);
    }
    label(s, legend, "Caption_gradient_top", {-90, 220}, {110, 44}, "Yield", font_small,
          TextAlign::Right);
    label(s, legend, "Caption_gradient_bottom", {-90, -220}, {110, 44}, "0", font_small,
          TextAlign::Right);
    legend.set_active(false);
    ms.gradientimage = &legend;
}

} // namespace tv
