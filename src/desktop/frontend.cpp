/*
 * Produces one frame of the app from device events and the scene. Events are translated as they
 * arrive, some into the scene's input queue; draw then renders the 3D view, lays the ImGui
 * controls over it and last hands the controls' events to the scene. create returns a frontend
 * only when its parts were made, so the other methods use them unchecked. ImGui's state lives in a
 * context of its own, made current for each drawn frame, and fonts and style follow the canvas
 * scale.
 */
#include "desktop/frontend.h"

#include "desktop/gl/gl_api.h"
#include "desktop/gl/gl_renderer.h"
#include "desktop/gl/gl_target.h"
#include "desktop/ui/ui_draw.h"
#include "desktop/ui/ui_fonts.h"
#include "desktop/ui/ui_layer.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "platform/scene.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace tv::desktop {

namespace {

// The letters are there for ImGui's editing shortcuts: select all, copy, paste, cut, redo and
// undo.
void map_keys(ImGuiIO& io) {
    // ImGui reads keys from io.KeysDown indexed by SDL scan codes (the translator's slots).
    const std::pair<int, int> keys[] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},
        {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
        {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
        {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
        {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},
        {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
        {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN},
        {ImGuiKey_Home, SDL_SCANCODE_HOME},
        {ImGuiKey_End, SDL_SCANCODE_END},
        {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
        {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
        {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Space, SDL_SCANCODE_SPACE},
        {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
        {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
        {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
        {ImGuiKey_A, SDL_SCANCODE_A},
        {ImGuiKey_C, SDL_SCANCODE_C},
        {ImGuiKey_V, SDL_SCANCODE_V},
        {ImGuiKey_X, SDL_SCANCODE_X},
        {ImGuiKey_Y, SDL_SCANCODE_Y},
        {ImGuiKey_Z, SDL_SCANCODE_Z},
    };
    for (auto [imgui_key, scancode] : keys) io.KeyMap[imgui_key] = scancode;
}

void set_style(float scale) {
    // Each call starts from a fresh style because ScaleAllSizes multiplies in place, and repeated
    // calls would compound. At scale 0.5 the factor is 1 and FrameRounding stays 8; at scale 1 it
    // becomes 16; below 0.25 the factor is held at 0.5.
    ImGuiStyle style;
    ImGui::StyleColorsLight(&style);
    style.WindowRounding = 0;
    style.FrameRounding = 8;
    style.PopupRounding = 12;
    style.ScrollbarSize = 8;
    style.ScrollbarRounding = 4;
    style.WindowBorderSize = 0;
    style.PopupBorderSize = 1;
    // The reference canvas is 1080 px wide; at half that ImGui's own sizes fit as they are.
    style.ScaleAllSizes(std::max(0.5f, scale * 2));
    style.Colors[ImGuiCol_Text] = ImVec4(0.13f, 0.15f, 0.19f, 1);
    style.Colors[ImGuiCol_TextSelectedBg] = ImVec4(0.13f, 0.46f, 0.70f, 0.30f);
    style.Colors[ImGuiCol_PopupBg] = ImVec4(1, 1, 1, 1);
    style.Colors[ImGuiCol_ScrollbarBg] = ImVec4(0, 0, 0, 0);
    ImGui::GetStyle() = style;
}

} // namespace

Frontend::Frontend() = default;

std::unique_ptr<Frontend> Frontend::create(std::string* error) {
    std::unique_ptr<Frontend> f(new Frontend());
    // Kept so that a failed backend start can put back the context that was current before.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    f->imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(f->imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "trelvane_desktop";
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    map_keys(io);
    io.ClipboardUserData = f.get();
    io.SetClipboardTextFn = [](void*, const char* text) { SDL_SetClipboardText(text); };
    // ImGui reads the returned pointer after this function ends, so the text is held in clipboard_
    // until the next call and SDL's copy is freed here. A null from SDL reads as empty text.
    io.GetClipboardTextFn = [](void* self) -> const char* {
        auto* me = static_cast<Frontend*>(self);
        char* text = SDL_GetClipboardText();
        me->clipboard_ = text ? text : "";
        SDL_free(text);
        return me->clipboard_.c_str();
    };
    set_style(0.5f);
    if (!ImGui_ImplOpenGL3_Init(imgui_glsl_version())) {
        if (error) *error = "the UI renderer cannot start on this GL context";
        ImGui::DestroyContext(f->imgui_);
        // Cleared so that the destructor does not shut down a backend that never started.
        f->imgui_ = nullptr;
        ImGui::SetCurrentContext(previous);
        return nullptr;
    }
    f->renderer_ = SceneRenderer::create(error);
    // From here on the destructor does the cleanup when f goes out of scope, including the backend
    // and the ImGui context.
    if (!f->renderer_) return nullptr;
    f->layer_ = UiLayer::create(error);
    if (!f->layer_) return nullptr;
    f->fonts_ = std::make_unique<UiFonts>();
    f->ui_ = std::make_unique<UiPass>();
    return f;
}

Frontend::~Frontend() {
    // The GL context must still be current here, because shutting down the backend deletes GL
    // objects. The ImGui context goes last, since the backend's shutdown works on the current one.
    renderer_.reset();
    layer_.reset();
    if (imgui_) {
        ImGui::SetCurrentContext(imgui_);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext(imgui_);
    }
}

void Frontend::feed(const DeviceEvent& event, Vec2 window, Scene& scene) {
    // Read before the event is translated, so the translator judges it by the state the user saw
    // when acting.
    const bool ui_open = ui_->editing_text() || ui_->list_open();
    InputEffect effect = input_.feed(event, window, scene.input_queue(), ui_open);
    if (effect == InputEffect::CloseInUi) ui_->close_top_most();
}

bool Frontend::editing_text() const { return ui_->editing_text(); }

Object* Frontend::editing_field() const { return ui_->editing_field(); }

std::vector<const Object*> Frontend::drawn_controls() const { return ui_->drawn_controls(); }

std::vector<const Object*> Frontend::crowded_texts() const { return ui_->crowded_texts(); }

void Frontend::replace_edit_text(std::string text) { ui_->replace_edit_text(std::move(text)); }

std::optional<std::array<float, 4>> Frontend::drawn_rect(const Object& object) const {
    return ui_->drawn_rect(object);
}

const std::vector<std::array<float, 4>>& Frontend::drawn_captions() const {
    return renderer_->caption_boxes();
}

std::size_t Frontend::last_draw_calls() const { return renderer_->stats().draw_calls; }

int Frontend::last_samples() const { return renderer_->stats().samples; }

void Frontend::prepare_fonts(const Scene& scene, Vec2 size) {
    float scale = canvas_scale(scene, size);
    float built = fonts_->scale();
    bool rebuild = built == 0;
    if (!rebuild && std::abs(scale - built) > built * 0.01f) {
        // While a window is being dragged bigger, wait until its size settles.
        if (std::abs(scale - wanted_scale_) <= wanted_scale_ * 0.001f)
            ++stable_frames_;
        else
            stable_frames_ = 0;
        wanted_scale_ = scale;
        rebuild = stable_frames_ >= 3 || scale > built * 2 || scale < built * 0.5f;
    }
    if (!rebuild) return;
    // On failure the style and the count stay as they were, so the next frame at this scale tries
    // again.
    if (!fonts_->prepare(*ImGui::GetIO().Fonts, scale)) return;
    set_style(scale);
    stable_frames_ = 0;
    // Before the first frame there is no font texture to replace: the backend's NewFrame makes it.
    // Later the old one must be swapped, or text would be drawn with stale glyph positions.
    if (backend_ready_) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
}

void Frontend::apply_ui_input(const UiInput& in, Vec2 size, float dt) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(size.x, size.y);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui needs a time step above zero, so zero, negative, NaN and infinite values all become
    // 0.0001 s.
    io.DeltaTime = std::isfinite(dt) && dt > 1e-4f ? dt : 1e-4f;
    io.MousePos = ImVec2(in.pointer.x, in.pointer.y);
    io.MouseDown[0] = in.pointer_down;
    io.MouseWheel = in.wheel;
    for (std::size_t k = 0; k < in.keys.size(); ++k) io.KeysDown[k] = in.keys[k];
    io.KeyCtrl = in.ctrl;
    io.KeyShift = in.shift;
    io.KeyAlt = in.alt;
    io.KeySuper = in.super;
    if (!in.text.empty()) io.AddInputCharactersUTF8(in.text.c_str());
}

void Frontend::draw(Scene& scene, Vec2 size, float dt, DrawQuality quality) {
    // A size below one pixel, as a minimised window may give, skips the whole frame, and the
    // pending UI input is not taken.
    if (size.x < 1 || size.y < 1) return;
    ImGui::SetCurrentContext(imgui_);
    // One placement serves both the hidden test and the controls built below, so the two agree
    // within a frame.
    const std::vector<ui::PlacedWidget> widgets = ui::place_widgets(scene);
    // A page that covers the whole screen hides the 3D view: no use drawing it underneath.
    if (ui::screen_hidden(widgets, size))
        renderer_->draw_hidden(size);
    else
        renderer_->draw(scene, size, quality);

    // Must come before NewFrame, since ImGui locks the font atlas from there until the frame is
    // rendered.
    prepare_fonts(scene, size);
    apply_ui_input(input_.begin_ui_frame(), size, dt);
    ImGui_ImplOpenGL3_NewFrame();
    backend_ready_ = true;
    ImGui::NewFrame();
    ui_->build(widgets, *fonts_, size);
    ImGui::Render();
    ImDrawData& ui = *ImGui::GetDrawData();
    // When the layer declines the frame, ImGui's own backend draws the same data straight to the
    // current target.
    if (!layer_->draw(ui, static_cast<int>(size.x), static_cast<int>(size.y)))
        ImGui_ImplOpenGL3_RenderDrawData(&ui);

    // The frame is drawn: only now may the controls' events change the scene.
    apply_ui_events(ui_->take_events());
}

} // namespace tv::desktop
