// Index
// [SECTION] Look: palette, sizes, colour helpers
// [SECTION] Shapes and text
// [SECTION] Placing widgets
// [SECTION] The pass
// [SECTION] Controls
// [SECTION] Drop-down list
// [SECTION] Events
#include "desktop/ui/ui_draw.h"

#include "desktop/ui/icons.h"
#include "desktop/ui/one_line.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace tv::desktop {

namespace {

// [SECTION] Look: palette, sizes, colour helpers

// A calm palette: one blue accent, cool greys, soft shadows.
constexpr Color accent{0.13f, 0.46f, 0.70f, 1};
constexpr Color track_grey{0.80f, 0.83f, 0.87f, 1};
constexpr Color border_grey{0.76f, 0.79f, 0.84f, 1};
constexpr Color placeholder_grey{0.56f, 0.59f, 0.64f, 1};
// A placeholder is a hint, not a value: it may be paler than text, but no paler than 3 : 1 on
// its field, with a margin that the screen's 8-bit colours cannot round away.
constexpr float least_placeholder_contrast = 3.1f;
constexpr Color shadow{0, 0, 0, 0.10f};
constexpr Color white{1, 1, 1, 1};
using ui::touch_target;
// Disabled controls are drawn at this share of their alpha.
constexpr float dimmed = 0.45f;

ImU32 rgba(Color c, float alpha = 1) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(c.r, c.g, c.b, c.a * std::clamp(alpha, 0.0f, 1.0f)));
}

Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

bool is_plain_white(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

ImVec2 operator+(ImVec2 a, ImVec2 b) { return {a.x + b.x, a.y + b.y}; }
ImVec2 operator*(ImVec2 a, float s) { return {a.x * s, a.y * s}; }
float length(ImVec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

} // namespace

struct UiPass::Placed {
    Object* object = nullptr;
    const Widget* widget = nullptr;
    ImVec2 center, ax, ay; ///< ax, ay: half extents along the widget's x and +y (up), ImGui pixels
    ImVec2 min, max;       ///< bounding box
    bool aligned = true;   ///< not turned (mirroring is fine)
    float text_scale = 1;  ///< screen pixels per reference pixel of the widget's own text
    float canvas_scale = 1;
    Object* control = nullptr; ///< the control it belongs to: itself, an ancestor, or none
    float alpha = 1;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    ui::PlacedWidget at; ///< the placement it was made from (screen pixels, y up)
    /// The rect the pointer hits (ui::PlacedWidget::hit_rect, in ImGui pixels).
    std::pair<ImVec2, ImVec2> hit_rect() const {
        auto [lo, hi] = at.hit_rect();
        float screen_h = center.y + at.center.y;
        return {ImVec2{lo.x, screen_h - hi.y}, ImVec2{hi.x, screen_h - lo.y}};
    }
};

namespace {

using Placed = UiPass::Placed;

// [SECTION] Shapes and text

float corner_radius(const Placed& p) {
    float shortest = std::min(p.width(), p.height());
    return std::min(shortest * 0.5f, std::max(4.0f * p.canvas_scale, shortest * 0.18f));
}

IconFrame icon_frame(const Placed& p) {
    // Icons keep their proportions: a square that fits the rect.
    float lx = length(p.ax), ly = length(p.ay), k = std::min(lx, ly);
    ImVec2 right = lx > 0 ? p.ax * (k / lx) : ImVec2{k, 0};
    ImVec2 up = ly > 0 ? p.ay * (k / ly) : ImVec2{0, -k};
    return {p.center, right, up};
}

/// Points around a shape, through the widget's own axes (for turned widgets).
std::vector<ImVec2> outline(const Placed& p, ImageShape shape) {
    std::vector<ImVec2> pts;
    auto at = [&](float x, float y) { return p.center + p.ax * x + p.ay * y; };
    if (shape == ImageShape::Circle || shape == ImageShape::Ring) {
        for (int i = 0; i < 48; ++i) {
            float a = static_cast<float>(i) / 48.0f * 6.2831853f;
            pts.push_back(at(std::cos(a), std::sin(a)));
        }
    } else {
        pts = {at(-1, 1), at(1, 1), at(1, -1), at(-1, -1)};
    }
    return pts;
}

void add_convex(ImDrawList& dl, std::vector<ImVec2> pts, ImU32 col) {
    float area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const ImVec2 &a = pts[i], &b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(pts.begin(), pts.end());
    dl.AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), col);
}

/// A pie from twelve o'clock, clockwise, covering `fill` of the turn.
void add_pie(ImDrawList& dl, ImVec2 c, float r, float fill, ImU32 col) {
    const float start = -1.5707963f, turn = 6.2831853f * std::clamp(fill, 0.0f, 1.0f);
    // Slices of at most a quarter turn stay convex. They are filled without edge smoothing,
    // which would show as seams between them; a thin stroke smooths the outline instead.
    int slices = std::max(1, static_cast<int>(std::ceil(turn / 1.5707963f)));
    const ImDrawListFlags flags = dl.Flags;
    dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int s = 0; s < slices; ++s) {
        float a0 = start + turn * static_cast<float>(s) / static_cast<float>(slices);
        float a1 = start + turn * static_cast<float>(s + 1) / static_cast<float>(slices);
        dl.PathLineTo(c);
        dl.PathArcTo(c, r, a0, a1, 16);
        dl.PathFillConvex(col);
    }
    dl.Flags = flags;
    dl.PathArcTo(c, r - 0.5f, start, start + turn, 64);
    dl.PathStroke(col, 0, 1.0f);
    if (fill < 1) {
        dl.AddLine(c, {c.x + r * std::cos(start), c.y + r * std::sin(start)}, col, 1.0f);
        dl.AddLine(c, {c.x + r * std::cos(start + turn), c.y + r * std::sin(start + turn)}, col,
                   1.0f);
    }
}

/// Fills a panel, image or button background in its shape, honouring fill_amount.
void fill_shape(ImDrawList& dl, const Placed& p, ImageShape shape, Color color, float alpha,
                float fill_amount = 1, bool radial = false) {
    if (color.a * alpha <= 0.002f || fill_amount <= 0) return;
    const ImU32 col = rgba(color, alpha);
    const ImVec2 c = p.center;
    const float rx = p.width() * 0.5f, ry = p.height() * 0.5f, r = std::min(rx, ry);
    if (shape == ImageShape::Ring) {
        float thickness = std::max(1.5f, r * 0.24f);
        if (radial && fill_amount < 1) {
            const float start = -1.5707963f;
            dl.PathArcTo(c, r - thickness * 0.5f, start, start + 6.2831853f * fill_amount, 64);
            dl.PathStroke(col, 0, thickness);
        } else {
            dl.AddCircle(c, r - thickness * 0.5f, col, 64, thickness);
        }
        return;
    }
    if (radial && fill_amount < 1) {
        add_pie(dl, c, shape == ImageShape::Circle ? r : std::sqrt(rx * rx + ry * ry), fill_amount,
                col);
        return;
    }
    bool clipped = fill_amount < 1;
    if (clipped) dl.PushClipRect(p.min, {p.min.x + p.width() * fill_amount, p.max.y}, true);
    if (!p.aligned || (shape == ImageShape::Circle && std::abs(rx - ry) >= 0.5f))
        add_convex(dl, outline(p, shape), col);
    else if (shape == ImageShape::Circle)
        dl.AddCircleFilled(c, r, col, 64);
    else
        dl.AddRectFilled(p.min, p.max, col, shape == ImageShape::Rounded ? corner_radius(p) : 0);
    if (clipped) dl.PopClipRect();
}

/// A soft shadow under raised things (buttons), offset a little down.
void drop_shadow(ImDrawList& dl, const Placed& p, ImageShape shape, float alpha) {
    if (!p.aligned || shape == ImageShape::Icon || alpha <= 0.05f) return;
    ImVec2 off{0, 3.0f * p.canvas_scale};
    if (shape == ImageShape::Circle || shape == ImageShape::Ring) {
        dl.AddCircleFilled(p.center + off, std::min(p.width(), p.height()) * 0.5f,
                           rgba(shadow, alpha), 48);
        return;
    }
    float r = shape == ImageShape::Rounded ? corner_radius(p) : 0;
    dl.AddRectFilled(p.min + off, p.max + off, rgba(shadow, alpha), r);
}

struct TextStyle {
    float pixels = 22;
    Color color;
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

TextStyle own_text_style(const Placed& p) {
    const Widget& w = *p.widget;
    return {w.font_size * p.text_scale, w.text_color, w.align, w.bold};
}

/// The style of a child label that mirrors a field or a drop-down, when that control draws
/// it; otherwise the control's own text style.
TextStyle mirrored_style(const Placed& p, const Handle& label, bool* label_draws_itself) {
    *label_draws_itself = false;
    const Object* l = label.get();
    if (!l || !l->widget) return own_text_style(p);
    if (!l->widget->drawn_by_parent) {
        *label_draws_itself = true;
        return own_text_style(p);
    }
    // The label normally is a direct child: its own scale multiplies the control's.
    float scale = p.text_scale * std::abs(l->local_scale.y);
    return {l->widget->font_size * scale, l->widget->text_color, l->widget->align, l->widget->bold};
}

/// Wraps `text` into lines no wider than `width` (explicit line breaks kept).
std::vector<std::pair<const char*, const char*>> wrap_lines(const ImFont& font, float pixels,
                                                            const std::string& text, float width) {
    std::vector<std::pair<const char*, const char*>> lines;
    const float scale = pixels / font.FontSize;
    const char* s = text.c_str();
    const char* end = s + text.size();
    while (s <= end) {
        const char* line_end =
            static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(end - s)));
        if (!line_end) line_end = end;
        const char* p = s;
        do {
            const char* brk =
                width > 0 ? font.CalcWordWrapPositionA(scale, p, line_end, width) : line_end;
            if (brk <= p) {
                unsigned int c = 0;
                brk = p + std::max(1, ImTextCharFromUtf8(&c, p, line_end));
            }
            if (brk > line_end) brk = line_end;
            const char* trimmed = brk;
            while (trimmed > p && trimmed[-1] == ' ') --trimmed;
            lines.emplace_back(p, trimmed);
            p = brk;
            while (p < line_end && *p == ' ') ++p;
        } while (p < line_end);
        s = line_end + 1;
    }
    return lines;
}

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

/// Whether wrapped `lines` of `pixels` tall text fit a rect `height` tall without a word
/// broken across two lines.
bool lines_fit(const std::vector<std::pair<const char*, const char*>>& lines, float pixels,
               float height, const char* text_end) {
    if (static_cast<float>(lines.size()) * pixels > height + 1) return false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const char* e = lines[i].second;
        if (e > lines[i].first && e < text_end && e == lines[i + 1].first && word_char(e[-1]) &&
            word_char(*e))
            return false;
    }
    return true;
}

/// Text in a rect: wrapped to its width, aligned left, centre or right, centred vertically.
/// False when it does not fit the rect (too many lines, or a word broken).
bool draw_text(ImDrawList& dl, ImFont* font, const TextStyle& style, float alpha,
               const std::string& text, ImVec2 min, ImVec2 max) {
    if (!font || text.empty() || style.pixels < 1 || style.color.a * alpha <= 0.002f) return true;
    const ImU32 col = rgba(style.color, alpha);
    const float width = max.x - min.x;
    auto lines = wrap_lines(*font, style.pixels, text, width);
    const float line_height = style.pixels;
    float y =
        std::round((min.y + max.y) * 0.5f - line_height * static_cast<float>(lines.size()) * 0.5f);
    for (auto [b, e] : lines) {
        float w = font->CalcTextSizeA(style.pixels, FLT_MAX, 0, b, e).x;
        float x = style.align == TextAlign::Left    ? min.x
                  : style.align == TextAlign::Right ? max.x - w
                                                    : (min.x + max.x - w) * 0.5f;
        dl.AddText(font, style.pixels, {std::round(x), y}, col, b, e);
        y += line_height;
    }
    return lines_fit(lines, style.pixels, max.y - min.y, text.c_str() + text.size());
}

/// A panel's strokes, mapped from its unit box onto the rect it covers on screen.
void draw_strokes(ImDrawList& dl, const Placed& p, const std::vector<Stroke>& strokes) {
    if (strokes.empty()) return;
    const float line_scale = p.text_scale;
    // A line along the panel's edge (a zero curve, the slider's line at either end) shows at
    // its full width: the clip reaches half the widest stroke beyond the panel.
    float half = 0;
    for (const Stroke& s : strokes)
        half = std::max(half, std::max(1.0f, s.width * line_scale) * 0.5f);
    dl.PushClipRect({p.min.x - half, p.min.y - half}, {p.max.x + half, p.max.y + half}, true);
    std::vector<ImVec2> pts;
    for (const Stroke& s : strokes) {
        if (s.points.size() < 2) continue;
        pts.clear();
        for (Vec2 q : s.points)
            pts.push_back({p.min.x + q.x * p.width(), p.max.y - q.y * p.height()});
        dl.AddPolyline(pts.data(), static_cast<int>(pts.size()), rgba(s.color, p.alpha),
                       ImDrawFlags_None, std::max(1.0f, s.width * line_scale));
    }
    dl.PopClipRect();
}

/// What a number is written with, and a field's own extra characters (the widget's
/// `also_accepts`).
bool numeric_char(unsigned c, const std::string& also_accepts) {
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+' || c == 'e' ||
              c == 'E';
    if (!ok && c < 128) ok = also_accepts.find(static_cast<char>(c)) != std::string::npos;
    return ok;
}

// What a field's InputText callback needs: whether it is numeric (and what else it accepts),
// and a text to put in place of all it holds.
struct FieldCallback {
    bool numeric = false;
    const std::string* also_accepts = nullptr;
    const std::string* replacement = nullptr;
};

int field_callback(ImGuiInputTextCallbackData* data) {
    const auto& f = *static_cast<const FieldCallback*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter)
        return f.numeric && !numeric_char(data->EventChar, *f.also_accepts) ? 1 : 0;
    if (data->EventFlag == ImGuiInputTextFlags_CallbackAlways && f.replacement) {
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, f.replacement->c_str());
        data->SelectionStart = data->SelectionEnd = data->CursorPos = data->BufTextLen;
    }
    return 0;
}

/// An invisible ImGui item over a rect; true when it was clicked.
bool item(const char* id, ImVec2 min, ImVec2 max) {
    ImGui::SetCursorScreenPos(min);
    ImVec2 size{std::max(1.0f, max.x - min.x), std::max(1.0f, max.y - min.y)};
    return ImGui::InvisibleButton(id, size);
}

/// A press that travelled farther than the tap slop was a drag (a swipe, a scroll), not a tap.
bool stayed_a_tap(const Placed& p) {
    const float slop = ui::tap_slop * p.canvas_scale;
    return ImGui::GetIO().MouseDragMaxDistanceSqr[0] <= slop * slop;
}

/// Whether the primary button went down inside min...max.
bool pressed_inside(ImVec2 min, ImVec2 max) {
    const ImVec2 at = ImGui::GetIO().MouseClickedPos[0];
    return at.x >= min.x && at.x <= max.x && at.y >= min.y && at.y <= max.y;
}

bool held_over(ImVec2 min, ImVec2 max) {
    return ImGui::IsItemActive() && ImGui::IsMouseHoveringRect(min, max, false);
}

} // namespace

// [SECTION] Placing widgets

UiPass::Placed UiPass::to_imgui(const ui::PlacedWidget& w, Vec2 screen) {
    Placed p;
    p.at = w;
    p.object = w.object;
    p.widget = w.widget;
    p.center = {w.center.x, screen.y - w.center.y};
    p.ax = {w.ax.x, -w.ax.y};
    p.ay = {w.ay.x, -w.ay.y};
    p.min = {w.min.x, screen.y - w.max.y};
    p.max = {w.max.x, screen.y - w.min.y};
    p.aligned =
        std::abs(p.ax.y) <= 0.01f * length(p.ax) && std::abs(p.ay.x) <= 0.01f * length(p.ay);
    p.text_scale = w.text_scale;
    p.canvas_scale = w.canvas_scale;
    p.control = w.control;
    p.alpha = w.alpha;
    return p;
}

// [SECTION] The pass

void UiPass::build(const std::vector<ui::PlacedWidget>& widgets, const UiFonts& fonts,
                   Vec2 screen) {
    if (cancel_requested_ && editing_) ImGui::ClearActiveID();
    editing_seen_ = false;
    list_request_ = {};

    // The same placement and hit rules as every other finger (scripts, tests) uses.
    std::vector<Placed> placed;
    for (const ui::PlacedWidget& w : widgets) placed.push_back(to_imgui(w, screen));

    drawn_.clear();
    crowded_.clear();
    for (const Placed& p : placed) {
        const bool usable = p.control == p.object && p.widget->interactable && p.alpha > 0.05f;
        drawn_.push_back({p.object, {p.min.x, p.min.y, p.width(), p.height()}, usable});
    }

    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({screen.x, screen.y});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                                   ImGuiWindowFlags_NoScrollWithMouse |
                                   ImGuiWindowFlags_NoFocusOnAppearing;
    ImGui::Begin("##trelvane_widgets", nullptr, flags);
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    // Widgets draw in hierarchy order (later ones on top) but take the pointer topmost first,
    // as ImGui gives it to the first item that claims it: run them last to first, each
    // drawing into its own channel, and merge the channels in hierarchy order.
    const int n = static_cast<int>(placed.size());
    if (n > 1) dl.ChannelsSplit(n);
    for (int i = n - 1; i >= 0; --i) {
        if (n > 1) dl.ChannelsSetCurrent(i);
        const Placed& p = placed[static_cast<std::size_t>(i)];
        // A widget shows only inside its canvas and the scroll areas that hold it (its hit
        // rect is clipped the same way).
        ImGui::PushClipRect({p.at.clip_min.x, screen.y - p.at.clip_max.y},
                            {p.at.clip_max.x, screen.y - p.at.clip_min.y}, true);
        ImGui::PushID(p.object);
        run(p, fonts);
        ImGui::PopID();
        ImGui::PopClipRect();
    }
    if (n > 1) dl.ChannelsMerge();
    // A field that vanished while being edited (its page was hidden) loses the focus.
    if (editing_ && !editing_seen_) end_edit(editing_.get(), false);
    dropdown_list(fonts, screen);
    ImGui::End();
    ImGui::PopStyleVar(4);
    cancel_requested_ = false;
}

std::vector<UiEvent> UiPass::take_events() {
    std::vector<UiEvent> out;
    out.swap(events_);
    return out;
}

void UiPass::close_top_most() {
    if (list_open())
        list_close_requested_ = true;
    else
        cancel_edit();
}

void UiPass::replace_edit_text(std::string text) {
    Object* field = editing_.get();
    if (!field || !field->widget) return;
    const Widget& w = *field->widget;
    if (w.numeric)
        std::erase_if(text, [&](char c) {
            return !numeric_char(static_cast<unsigned char>(c), w.also_accepts);
        });
    replacement_ = std::move(text);
}

std::optional<std::array<float, 4>> UiPass::drawn_rect(const Object& object) const {
    for (const Drawn& d : drawn_)
        if (d.object == &object) return d.rect;
    return std::nullopt;
}

void UiPass::note_fit(const Placed& p, bool fits) {
    if (!fits) crowded_.push_back(p.object);
}

std::vector<const Object*> UiPass::drawn_controls() const {
    std::vector<const Object*> out;
    for (const Drawn& d : drawn_)
        if (d.usable_control) out.push_back(d.object);
    return out;
}

void UiPass::end_edit(Object* field, bool submit) {
    UiEvent e;
    e.kind = submit ? UiEvent::Kind::Submit : UiEvent::Kind::Unfocus;
    e.target = field;
    if (submit) e.text = edit_buffer_;
    events_.push_back(std::move(e));
    editing_ = {};
    edit_buffer_.clear();
    replacement_.reset();
}

void UiPass::run(const Placed& p, const UiFonts& fonts) {
    const Widget& w = *p.widget;
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    switch (w.kind) {
    case WidgetKind::Label:
        note_fit(p, draw_text(dl, fonts.pick(w.font_size * p.text_scale, w.bold), own_text_style(p),
                              p.alpha, w.shown(), p.min, p.max));
        return;
    case WidgetKind::Panel:
    case WidgetKind::Image:
        if (w.shape == ImageShape::Icon)
            draw_icon(dl, w.icon, icon_frame(p), rgba(w.color, p.alpha));
        else
            fill_shape(dl, p, w.shape, w.color, p.alpha, w.fill_amount, w.radial_fill);
        draw_strokes(dl, p, w.strokes);
        // Visible panels outside any control catch the pointer, so nothing under them reacts.
        if (p.at.takes_pointer()) run_blocker(p);
        return;
    case WidgetKind::Button:
        run_button(p, fonts);
        return;
    case WidgetKind::InputField:
        run_field(p, fonts);
        return;
    case WidgetKind::Dropdown:
        run_dropdown(p, fonts);
        return;
    case WidgetKind::Slider:
        run_slider(p);
        return;
    case WidgetKind::Toggle:
        run_toggle(p, fonts);
        return;
    }
}

void UiPass::run_blocker(const Placed& p) { item("##blocker", p.min, p.max); }

// [SECTION] Controls

void UiPass::run_button(const Placed& p, const UiFonts& fonts) {
    const Widget& w = *p.widget;
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    bool pressed = false;
    if (w.interactable) {
        auto [a, b] = p.hit_rect();
        if (item("##button", a, b) && stayed_a_tap(p))
            events_.push_back({UiEvent::Kind::Click, p.object, {}, 0, 0, false});
        pressed = held_over(a, b);
    } else {
        run_blocker(p);
    }
    float alpha = p.alpha * (w.interactable ? 1 : dimmed);
    Color fill = pressed ? darker(w.color, 0.86f) : w.color;
    if (w.shape == ImageShape::Icon) {
        draw_icon(dl, w.icon, icon_frame(p), rgba(fill, alpha));
    } else {
        if (w.color.a > 0.5f) drop_shadow(dl, p, w.shape, alpha);
        fill_shape(dl, p, w.shape, fill, alpha);
    }
    if (!w.text.empty())
        note_fit(p, draw_text(dl, fonts.pick(w.font_size * p.text_scale, w.bold), own_text_style(p),
                              alpha, w.text, p.min, p.max));
}

void UiPass::run_field(const Placed& p, const UiFonts& fonts) {
    const Widget& w = *p.widget;
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    bool editing = editing_.get() == p.object;
    bool label_draws_itself = false;
    TextStyle style = mirrored_style(p, w.text_label, &label_draws_itself);
    if (style.align == TextAlign::Center && w.align != TextAlign::Center) style.align = w.align;
    ImFont* font = fonts.pick(style.pixels, style.bold);
    const float pad = std::max(4.0f, 0.35f * style.pixels);
    float alpha = p.alpha * (w.interactable ? 1 : dimmed);

    fill_shape(dl, p, w.shape == ImageShape::Icon ? ImageShape::Rounded : w.shape, w.color, alpha);
    if (p.aligned) {
        float r = w.shape == ImageShape::Rounded ? corner_radius(p) : 0;
        Color edge = editing ? accent : border_grey;
        dl.AddRect(p.min, p.max, rgba(edge, alpha), r, 0,
                   (editing ? 2.0f : 1.2f) * std::max(1.0f, p.canvas_scale * 2));
    }

    if (w.interactable && font) {
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            {pad, std::max(0.0f, (p.height() - style.pixels) * 0.5f)});
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0);
        const ImU32 none = IM_COL32(0, 0, 0, 0);
        ImGui::PushStyleColor(ImGuiCol_FrameBg, none);
        ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, none);
        ImGui::PushStyleColor(ImGuiCol_FrameBgActive, none);
        // Until ImGui edits the field, its text is ours to draw (with the label's alignment).
        ImGui::PushStyleColor(ImGuiCol_Text, editing ? rgba(style.color, alpha) : none);
        ImGui::PushStyleColor(ImGuiCol_TextSelectedBg, rgba(accent, 0.30f));
        ImGui::PushFont(font);
        ImGui::SetWindowFontScale(style.pixels / font->FontSize);
        ImGui::SetCursorScreenPos(p.min);
        ImGui::SetNextItemWidth(std::max(1.0f, p.width()));
        std::string scratch;
        std::string& text = editing ? edit_buffer_ : (scratch = w.text);
        ImGuiInputTextFlags flags =
            ImGuiInputTextFlags_AutoSelectAll | ImGuiInputTextFlags_CallbackCharFilter;
        FieldCallback callback{w.numeric, &w.also_accepts, nullptr};
        if (editing && replacement_) {
            callback.replacement = &*replacement_;
            flags |= ImGuiInputTextFlags_CallbackAlways;
        }
        ImGui::InputText("##field", &text, flags, field_callback, &callback);
        if (callback.replacement) replacement_.reset();
        bool active = ImGui::IsItemActive();
        // ImGui edits a field from the press on; a press that travels on from it is a swipe
        // (which pages the wizard), so the edit it began is let go unchanged.
        bool swiped = false;
        if (active && ImGui::IsMouseDown(0) && !stayed_a_tap(p) && pressed_inside(p.min, p.max)) {
            ImGui::ClearActiveID();
            active = false;
            swiped = true;
        }
        ImGui::SetWindowFontScale(1);
        ImGui::PopFont();
        ImGui::PopStyleColor(5);
        ImGui::PopStyleVar(3);
        if (active && !editing) {
            if (editing_) end_edit(editing_.get(), true);
            editing_ = p.object;
            edit_buffer_ = text;
            events_.push_back({UiEvent::Kind::Focus, p.object, {}, 0, 0, false});
            editing = true;
        } else if (!active && editing) {
            end_edit(p.object, !cancel_requested_ && !swiped);
            editing = false;
        }
        if (editing) editing_seen_ = true;
    } else {
        run_blocker(p);
    }

    if (editing || label_draws_itself) return;
    ImVec2 min{p.min.x + pad, p.min.y}, max{p.max.x - pad, p.max.y};
    if (!w.text.empty()) {
        // A value reads on one line: one that would wrap at the field's size takes the
        // captions' size where that is enough.
        TextStyle shown = style;
        ImFont* shown_font = font;
        const float room = max.x - min.x, least = least_text_size * p.text_scale;
        auto fits = [&](ImFont* f, float pixels) {
            return f && f->CalcTextSizeA(pixels, FLT_MAX, 0, w.text.c_str()).x <= room;
        };
        bool whole = fits(font, style.pixels);
        std::string text = w.text;
        if (font && !whole) {
            // Too long even at the captions' size: the value is kept whole, but shown on one
            // line at that size cut short at its end, so that it never runs over what lies
            // under its box. It still counts as a text that does not fit.
            if (least < style.pixels) {
                shown.pixels = least;
                shown_font = fonts.pick(least, style.bold);
            }
            whole = fits(shown_font, shown.pixels);
            if (!whole && shown_font)
                text = one_line(w.text, room, [&](std::string_view t) {
                    return shown_font
                        ->CalcTextSizeA(shown.pixels, FLT_MAX, 0, t.data(), t.data() + t.size())
                        .x;
                });
        }
        note_fit(p, draw_text(dl, shown_font, shown, alpha, text, min, max) && whole);
    } else if (!w.placeholder.empty()) {
        TextStyle ph = style;
        ph.color = placeholder_colour(w.color);
        ph.bold = false;
        note_fit(p,
                 draw_text(dl, fonts.pick(ph.pixels, false), ph, alpha, w.placeholder, min, max));
    }
}

void UiPass::run_dropdown(const Placed& p, const UiFonts& fonts) {
    const Widget& w = *p.widget;
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    bool pressed = false;
    if (w.interactable) {
        auto [a, b] = p.hit_rect();
        if (item("##dropdown", a, b) && stayed_a_tap(p)) {
            list_request_ = p.object;
            list_rect_[0] = p.min.x;
            list_rect_[1] = p.min.y;
            list_rect_[2] = p.max.x;
            list_rect_[3] = p.max.y;
            list_scale_ = p.canvas_scale;
        }
        pressed = held_over(a, b);
    } else {
        run_blocker(p);
    }
    float alpha = p.alpha * (w.interactable ? 1 : dimmed);
    ImageShape shape = w.shape == ImageShape::Icon ? ImageShape::Rounded : w.shape;
    fill_shape(dl, p, shape, pressed ? darker(w.color, 0.93f) : w.color, alpha);
    if (p.aligned)
        dl.AddRect(p.min, p.max, rgba(border_grey, alpha),
                   shape == ImageShape::Rounded ? corner_radius(p) : 0, 0,
                   1.2f * std::max(1.0f, p.canvas_scale * 2));

    bool label_draws_itself = false;
    TextStyle style = mirrored_style(p, w.caption_label, &label_draws_itself);
    if (style.align == TextAlign::Center) style.align = TextAlign::Left;
    const float chevron = std::min(p.height() * 0.22f, 26.0f * p.canvas_scale);
    const float pad = std::max(4.0f, 0.35f * style.pixels);
    if (!label_draws_itself && w.index >= 0 && w.index < static_cast<int>(w.options.size()))
        note_fit(p,
                 draw_text(dl, fonts.pick(style.pixels, style.bold), style, alpha,
                           w.shown_option(static_cast<std::size_t>(w.index)),
                           {p.min.x + pad, p.min.y}, {p.max.x - pad * 2 - chevron * 2, p.max.y}));
    IconFrame f{{p.max.x - pad - chevron, p.center.y}, {chevron, 0}, {0, -chevron}};
    ImU32 col = rgba(style.color, alpha * 0.8f);
    dl.AddPolyline(std::vector<ImVec2>{f.at(-0.9f, 0.4f), f.at(0, -0.45f), f.at(0.9f, 0.4f)}.data(),
                   3, col, 0, std::max(1.5f, chevron * 0.28f));
}

void UiPass::run_slider(const Placed& p) {
    const Widget& w = *p.widget;
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    const float h = p.height(), s = p.canvas_scale;
    const auto [knob, x0, x1] = ui::slider_track(p.at);
    const float track = std::max(2.0f, std::min(0.28f * h, 12.0f * s));
    const float range = w.max_value - w.min_value;
    float t = range != 0 ? std::clamp((w.value - w.min_value) / range, 0.0f, 1.0f) : 0;
    bool dragging = false;
    if (w.interactable) {
        auto [a, b] = p.hit_rect();
        item("##slider", a, b);
        if (ImGui::IsItemActive()) {
            dragging = true;
            float v = ui::slider_value_at(p.at, ImGui::GetIO().MousePos.x);
            t = range != 0 ? (v - w.min_value) / range : 0;
            if (v != w.value) {
                UiEvent e{UiEvent::Kind::Slide, p.object, {}, 0, v, false};
                events_.push_back(std::move(e));
            }
        }
    } else {
        run_blocker(p);
    }
    float alpha = p.alpha * (w.interactable ? 1 : dimmed);
    Color fill_color = is_plain_white(w.color) ? accent : w.color;
    const float cy = p.center.y, kx = x0 + (x1 - x0) * t;
    dl.AddRectFilled({x0 - track * 0.5f, cy - track * 0.5f}, {x1 + track * 0.5f, cy + track * 0.5f},
                     rgba(track_grey, alpha), track * 0.5f);
    dl.AddRectFilled({x0 - track * 0.5f, cy - track * 0.5f}, {kx, cy + track * 0.5f},
                     rgba(fill_color, alpha), track * 0.5f);
    dl.AddCircleFilled({kx, cy + 2 * s}, knob, rgba(shadow, alpha * 1.3f), 40);
    dl.AddCircleFilled({kx, cy}, knob, rgba(white, alpha), 40);
    dl.AddCircle({kx, cy}, knob, rgba(dragging ? fill_color : border_grey, alpha), 40,
                 std::max(1.0f, 2 * s));
}

void UiPass::run_toggle(const Placed& p, const UiFonts& fonts) {
    const Widget& w = *p.widget;
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    if (w.interactable) {
        auto [a, b] = p.hit_rect();
        if (item("##toggle", a, b) && stayed_a_tap(p)) {
            UiEvent e{UiEvent::Kind::Toggle, p.object, {}, 0, 0, !w.on};
            events_.push_back(std::move(e));
        }
    } else {
        run_blocker(p);
    }
    float alpha = p.alpha * (w.interactable ? 1 : dimmed);
    const float s = p.canvas_scale;
    const float th = std::min(p.height() * 0.62f, 64.0f * s), tw = th * 1.75f;
    const float pad = 12.0f * s;
    float tx1 = w.text.empty() ? p.center.x + tw * 0.5f : p.max.x - pad;
    float tx0 = tx1 - tw, cy = p.center.y;
    Color on_color = is_plain_white(w.color) ? accent : w.color;
    dl.AddRectFilled({tx0, cy - th * 0.5f}, {tx1, cy + th * 0.5f},
                     rgba(w.on ? on_color : track_grey, alpha), th * 0.5f);
    float knob = th * 0.5f - std::max(2.0f, 3.0f * s);
    float kx = w.on ? tx1 - th * 0.5f : tx0 + th * 0.5f;
    dl.AddCircleFilled({kx, cy + 1.5f * s}, knob, rgba(shadow, alpha), 32);
    dl.AddCircleFilled({kx, cy}, knob, rgba(white, alpha), 32);
    if (!w.text.empty()) {
        TextStyle style = own_text_style(p);
        if (style.align == TextAlign::Center) style.align = TextAlign::Left;
        note_fit(p, draw_text(dl, fonts.pick(style.pixels, style.bold), style, alpha, w.text, p.min,
                              {tx0 - pad, p.max.y}));
    }
}

// [SECTION] Drop-down list

Color placeholder_colour(Color field_fill) {
    return readable_on(placeholder_grey, field_fill, least_placeholder_contrast);
}

float list_row_height(float scale, float text_pixels) {
    return std::max(touch_target * scale, text_pixels * 2.1f);
}

void UiPass::dropdown_list(const UiFonts& fonts, Vec2 screen) {
    static constexpr const char* popup = "##dropdown_list";
    if (std::exchange(list_close_requested_, false) && list_owner_) {
        // Escape: the list goes as a tap beside it would take it, with nothing picked.
        ImGui::ClosePopupToLevel(0, true);
        list_owner_ = {};
    }
    if (list_request_) {
        list_owner_ = list_request_;
        ImGui::OpenPopup(popup);
    }
    Object* owner = list_owner_.get();
    if (!owner || !owner->widget || owner->widget->options.empty()) {
        list_owner_ = {};
        return;
    }
    const Widget& w = *owner->widget;
    const float s = list_scale_;
    const float text_px = w.font_size * s;
    const float row = list_row_height(s, text_px);
    const float pad = 10.0f * s;
    const float width = std::max(list_rect_[2] - list_rect_[0], 200.0f * s);
    const float rows_height = row * static_cast<float>(w.options.size()) + 2 * pad;
    const float height = std::min(rows_height, screen.y * 0.6f);
    float y = list_rect_[3] + 6.0f * s;
    if (y + height > screen.y && list_rect_[1] - height - 6.0f * s >= 0)
        y = list_rect_[1] - height - 6.0f * s;
    y = std::clamp(y, 0.0f, std::max(0.0f, screen.y - height));
    float x = std::clamp(list_rect_[0], 0.0f, std::max(0.0f, screen.x - width));

    ImGui::SetNextWindowPos({x, y});
    ImGui::SetNextWindowSize({width, height});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, pad});
    ImGui::PushStyleVar(ImGuiStyleVar_PopupRounding, 14.0f * s);
    ImGui::PushStyleVar(ImGuiStyleVar_PopupBorderSize, 1.0f);
    ImGui::PushStyleColor(ImGuiCol_PopupBg, rgba(white));
    ImGui::PushStyleColor(ImGuiCol_Border, rgba(border_grey));
    if (ImGui::BeginPopup(popup, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings)) {
        ImDrawList& dl = *ImGui::GetWindowDrawList();
        ImFont* font = fonts.pick(text_px, false);
        TextStyle style{text_px, w.text_color, TextAlign::Left, false};
        ImVec2 origin = ImGui::GetCursorScreenPos();
        for (std::size_t i = 0; i < w.options.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            ImVec2 a{origin.x, origin.y + row * static_cast<float>(i)}, b{a.x + width, a.y + row};
            bool picked = item("##row", a, b);
            bool chosen = static_cast<int>(i) == w.index;
            if (held_over(a, b))
                dl.AddRectFilled(a, b, rgba(track_grey, 0.6f));
            else if (chosen)
                dl.AddRectFilled(a, b, rgba(accent, 0.12f));
            TextStyle st = style;
            if (chosen) st.color = accent;
            draw_text(dl, font, st, 1, w.shown_option(i), {a.x + 2 * pad, a.y},
                      {b.x - 2 * pad, b.y});
            if (picked) {
                UiEvent e{UiEvent::Kind::Select, owner, {}, static_cast<int>(i), 0, false};
                events_.push_back(std::move(e));
                ImGui::CloseCurrentPopup();
                list_owner_ = {};
            }
            ImGui::PopID();
        }
        ImGui::EndPopup();
    } else {
        list_owner_ = {};
    }
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(3);
}

// [SECTION] Events

void apply_ui_events(const std::vector<UiEvent>& events) {
    for (const UiEvent& e : events) {
        Object* o = e.target.get();
        if (!o) continue;
        switch (e.kind) {
        case UiEvent::Kind::Click:
            ui::click(*o);
            break;
        case UiEvent::Kind::Focus:
            ui::set_focus(*o, true);
            break;
        case UiEvent::Kind::Unfocus:
            ui::set_focus(*o, false);
            break;
        case UiEvent::Kind::Submit:
            ui::submit_text(*o, e.text);
            break;
        case UiEvent::Kind::Select:
            ui::select(*o, e.index);
            break;
        case UiEvent::Kind::Slide:
            ui::slide(*o, e.value);
            break;
        case UiEvent::Kind::Toggle:
            ui::toggle(*o, e.on);
            break;
        }
    }
}

} // namespace tv::desktop
