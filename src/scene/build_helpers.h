// Small builders the scene content is written with: UI widgets in reference pixels, 3D parts,
// render materials, markers, and the app's palette.
//
// Owns: making one object at a time with the defaults every page shares (fonts, colours,
// drawn-by-parent labels inside fields and drop-downs).
// Must not touch: which objects the app has or how they are laid out (the content files decide),
// and any behaviour logic.
#pragma once

#include "model/units.h"
#include "platform/components.h"
#include "platform/math.h"
#include "platform/widget.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tv {

class Object;
class Scene;

namespace build {

// [SECTION] Palette

inline constexpr Color accent{0.337f, 0.718f, 0.580f, 1}; ///< the app's green (86, 183, 148)
inline constexpr Color ink{0.13f, 0.15f, 0.19f, 1};       ///< body text
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color card{0.965f, 0.97f, 0.98f, 0.96f}; ///< panels over the 3D view
inline constexpr Color field_white{0.995f, 0.995f, 1, 1}; ///< field and drop-down backgrounds
inline constexpr Color secondary{0.86f, 0.90f, 0.93f, 1}; ///< buttons that are no main action
inline constexpr Color danger{0.86f, 0.33f, 0.31f, 1};    ///< remove controls
inline constexpr Color invisible{1, 1, 1, 0};
inline constexpr Color muted{0.40f, 0.44f, 0.50f, 1};       ///< secondary text, quiet icons
inline constexpr Color tint{0.905f, 0.925f, 0.945f, 1};     ///< backdrops of lists and grids
inline constexpr Color hairline{0.84f, 0.86f, 0.89f, 1};    ///< dividers
inline constexpr Color scrim{0.07f, 0.09f, 0.12f, 0.45f};   ///< dims what lies under a dialog
inline constexpr Color slate{0.17f, 0.20f, 0.25f, 0.94f};   ///< dark chips on the 3D view
inline constexpr Color accent_soft{0.86f, 0.95f, 0.91f, 1}; ///< pale accent for hints

/// Text sizes in reference pixels (1080 x 1920 canvas). On a 360 dp phone 3 reference pixels
/// make 1 sp: body text is at least 14 sp, small print and captions at least 12 sp.
inline constexpr float font_title = 56, font_header = 50, font_body = 42, font_small = 38,
                       font_caption = least_text_size;

/// Touch targets in reference pixels. The canvas is 1080 wide on phones from 360 dp, so 3
/// reference pixels make 1 dp there: 144 is the 48 dp a finger needs.
inline constexpr float touch_min = 144;
inline constexpr float main_button_h = touch_min, row_h = touch_min, icon_button_side = touch_min;
/// Rows of controls, one below the other: a touch target and a gap.
inline constexpr float row_pitch = row_h + 20;

// [SECTION] UI (positions are reference pixels relative to the parent's centre, y up)

/// A root canvas laid out in reference pixels; later roots draw on top. On a screen taller than
/// the reference it stands on the bottom edge (the app's pages, whose cards keep their place at
/// the bottom) or in the middle (pages that are whole on their own).
Object& canvas(Scene& scene, std::string name, bool stands_on_bottom = false);
/// A marker under `parent` that rises with the top edge of a tall screen: what hangs under it
/// keeps its distance to the top (the top bar, what waits above the screen).
Object& top_edge(Scene& scene, Object& parent, std::string name);
/// A marker that rises with the middle of the taller view, by half the extra height.
Object& view_middle(Scene& scene, Object& parent, std::string name);
/// A plain UI object that only marks a place (a slide's end point, a parking spot).
Object& marker(Scene& scene, Object& parent, std::string name, Vec2 position);
Object& widget(Scene& scene, Object& parent, std::string name, WidgetKind kind, Vec2 position,
               Vec2 size);
Object& panel(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
              Color color = card);
Object& label(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
              std::string text, float font_size = font_body, TextAlign align = TextAlign::Left);
Object& image(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size, Color color,
              ImageShape shape = ImageShape::Rounded);
/// A button that calls `operation` (no argument) when pressed.
Object& button(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
               std::string text, std::string operation, Color color = accent);
/// A numeric input field with its mirroring child label `label_name`; `operation` (may be
/// empty) receives the text when an edit ends.
Object& input_field(Scene& scene, Object& parent, std::string name, std::string label_name,
                    Vec2 position, Vec2 size, std::string placeholder, std::string operation);
/// A drop-down on option 0 with its caption child label `caption_name`; `operation` (may be
/// empty) receives the chosen index.
Object& dropdown(Scene& scene, Object& parent, std::string name, std::string caption_name,
                 Vec2 position, Vec2 size, std::vector<std::string> options, std::string operation);
/// A drop-down offering the units of `units`: it holds their captions and shows their symbols.
Object& unit_dropdown(Scene& scene, Object& parent, std::string name, std::string caption_name,
                      Vec2 position, Vec2 size, UnitList units, std::string operation);
Object& slider(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
               float value, std::string operation);
Object& toggle(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
               std::string text, bool on, std::string operation);
/// A white (or `color`) card with gently rounded corners (`radius` reference pixels): a square
/// body between two rounded strips, so that large cards keep a small radius. Opaque colours
/// only (the parts overlap).
Object& rounded_card(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
                     Color color = white, float radius = 32);
/// A clear button showing `icon` in `color` at about half its size; its hit area is `size`.
Object& icon_button(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
                    std::string icon, std::string operation, Color color = ink);
/// A round button filled with `fill` that shows `icon` in `icon_color` on top.
Object& round_icon_button(Scene& scene, Object& parent, std::string name, Vec2 position,
                          float diameter, std::string icon, std::string operation, Color fill,
                          Color icon_color);
/// The quiet "?" that opens a help text of the help panel.
Object& help_button(Scene& scene, Object& parent, std::string name, Vec2 position,
                    std::string help_operation);
/// An image that shows one of the desktop layer's icons in `color`.
Object& icon(Scene& scene, Object& parent, std::string name, Vec2 position, float side,
             std::string icon_name, Color color);
/// Adds one more operation to a control; `int_arg` fixes the argument it is called with.
void add_binding(Object& control, std::string operation, std::optional<int> int_arg = std::nullopt);

// [SECTION] 3D

std::shared_ptr<RenderMaterial> material(std::string name, Shading shading, Color color);
/// A renderable part under `parent` (nullptr: a root) at a local position and scale.
Object& part(Scene& scene, Object* parent, std::string name, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<RenderMaterial> mat, Vec3 position, Vec3 scale);
/// The rotation that turns an object's forward axis (local +z, the way cameras look) from
/// `from` towards `to`, keeping its local x level (no roll).
Quat look_rotation(Vec3 from, Vec3 to);

} // namespace build
} // namespace tv
