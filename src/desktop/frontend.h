// One drawing front end in a GL context: the 3D renderer, Dear ImGui with the widget pass,
// and the input translator, put together the same way for the window and for offscreen
// pictures.
//
// Owns: the ImGui context (fonts, style, the platform side of ImGui's input), the order of a
// drawn frame, and handing the frame's widget events to the scene.
// Must not touch: the scene, except through its input queue and the ui:: events (after the
// frame is drawn).
#pragma once

#include "desktop/gl/draw_quality.h"
#include "desktop/input/input_translate.h"
#include "platform/math.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ImGuiContext;

namespace tv {
class Object;
class Scene;
} // namespace tv

namespace tv::desktop {

/// A frame longer than this (a stall, a debugger, a tab in the background) counts as this long.
inline constexpr double longest_frame_seconds = 0.25;

class SceneRenderer;
class UiFonts;
class UiLayer;
class UiPass;

class Frontend {
  public:
    /// Builds everything in the current GL context; nullptr with a message on failure.
    static std::unique_ptr<Frontend> create(std::string* error);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    /// Feeds one device event for a window of `window` pixels into the scene's input queue
    /// and the UI (escape while a drop-down's list is open only closes the list, and while a
    /// field is being edited only drops the edit).
    void feed(const DeviceEvent& event, Vec2 window, Scene& scene);
    /// Draws the scene's current state (3D, then widgets) into framebuffer 0 of `size`
    /// pixels, `dt` seconds after the last frame, then hands this frame's widget events
    /// (clicks, edits, picks) to the scene through ui.h.
    void draw(Scene& scene, Vec2 size, float dt, DrawQuality quality = DrawQuality::Adaptive);
    /// True while a text field is being edited (the system's text input should be on).
    bool editing_text() const;
    /// The field being edited, or nullptr.
    Object* editing_field() const;
    /// Puts `text` in place of all the edited field holds, in the next frame (see UiPass).
    void replace_edit_text(std::string text);
    /// Where `object` was drawn in the last frame: {x, y, width, height} in framebuffer pixels
    /// from the top left, or nullopt when it was not drawn.
    std::optional<std::array<float, 4>> drawn_rect(const Object& object) const;
    /// Where the 3D view's captions were drawn in the last frame, plates included: one
    /// {x, y, width, height} in framebuffer pixels from the top left per caption.
    const std::vector<std::array<float, 4>>& drawn_captions() const;
    /// The controls drawn in the last frame that a person can use now, in hierarchy order.
    std::vector<const Object*> drawn_controls() const;
    /// The widgets whose text did not fit them in the last frame (see UiPass::crowded_texts).
    std::vector<const Object*> crowded_texts() const;
    /// Draw calls of the last 3D frame (0 when the last picture was shown again).
    std::size_t last_draw_calls() const;
    /// Samples per pixel of the 3D picture last shown.
    int last_samples() const;

  private:
    Frontend();
    void apply_ui_input(const UiInput& in, Vec2 size, float dt);
    void prepare_fonts(const Scene& scene, Vec2 size);

    ImGuiContext* imgui_ = nullptr;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<UiLayer> layer_;
    std::unique_ptr<UiFonts> fonts_;
    std::unique_ptr<UiPass> ui_;
    InputTranslator input_;
    bool backend_ready_ = false;
    float wanted_scale_ = 0;
    int stable_frames_ = 0;
    std::string clipboard_;
};

} // namespace tv::desktop
