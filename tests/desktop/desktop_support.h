// Helpers of the desktop tests: an offscreen GL front end (or a skip when the machine has
// none), small scene builders and colour checks on pictures.
#pragma once

#include "desktop/desktop.h"
#include "desktop/files/png.h"
#include "desktop/gl/offscreen_parts.h"
#include "desktop/input/sdl_events.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

namespace tv::desktop::testing {

inline constexpr float frame_dt = 1.0f / 60.0f;
inline constexpr int screen_w = 540;
inline constexpr int screen_h = 960;

/// An offscreen front end of the test screen size; empty (with the reason) when this machine
/// cannot make a GL context, so the caller can skip with GTEST_SKIP().
inline std::unique_ptr<FrontendParts> offscreen(std::string* why) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    return FrontendParts::offscreen(screen_w, screen_h, why);
}

/// A test that draws offscreen: `gl` is a front end (FrontendParts) or a renderer
/// (OffscreenRenderer) of the test screen size, made anew for each test, which is skipped where
/// this machine cannot make a GL context.
template <class Front> class Offscreen : public ::testing::Test {
  protected:
    void SetUp() override {
        if constexpr (std::is_same_v<Front, OffscreenRenderer>) {
            setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
            gl = OffscreenRenderer::create(screen_w, screen_h, &why);
        } else {
            gl = offscreen(&why);
        }
        if (!gl) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
    }
    std::unique_ptr<Front> gl;
    std::string why;
};

/// One frame as the window loop runs it: pending SDL events in, scene frame, drawing.
inline void run_frame(FrontendParts& gl, Scene& scene) {
    Vec2 size = gl.surface->drawable_size();
    poll_sdl_events([&](const DeviceEvent& e) { gl.frontend->feed(e, size, scene); });
    scene.frame(frame_dt);
    gl.surface->make_current();
    gl.frontend->draw(scene, size, frame_dt);
    gl.surface->swap();
}

inline void run_frames(FrontendParts& gl, Scene& scene, int n) {
    for (int i = 0; i < n; ++i) run_frame(gl, scene);
}

inline Object& add_box(Scene& scene, const char* name, Vec3 position, Vec3 scale, Shading shading,
                       Color color, Object* parent = nullptr) {
    Object& o = scene.create(name, parent);
    auto material = std::make_shared<RenderMaterial>();
    material->shading = shading;
    material->color = color;
    o.renderer = Renderer{builtin_cube(), material, std::nullopt};
    o.local_position = position;
    o.local_scale = scale;
    return o;
}

inline Object& add_camera(Scene& scene, const char* name, Vec3 position, bool orthographic,
                          int depth) {
    Object& o = scene.create(name);
    o.camera = Camera{};
    o.camera->orthographic = orthographic;
    o.camera->depth = depth;
    o.local_position = position;
    return o;
}

inline Object& add_canvas(Scene& scene) {
    Object& c = scene.create("Canvas");
    c.canvas = Canvas{};
    return c;
}

/// A widget at a canvas position and size in reference pixels (1080 x 1920, y up).
inline Object& add_widget(Scene& scene, Object& parent, const char* name, WidgetKind kind,
                          Vec2 centre, Vec2 size) {
    Object& o = scene.create(name, &parent);
    o.widget = Widget{};
    o.widget->kind = kind;
    o.widget->size = size;
    o.local_position = {centre.x, centre.y, 0};
    return o;
}

/// Window pixels (from the top left) of a canvas reference position on the test screen.
inline Vec2 window_point(Vec2 reference) {
    float s = std::min(screen_w / 1080.0f, screen_h / 1920.0f);
    return {reference.x * s, screen_h - reference.y * s};
}

struct Rgb {
    int r, g, b, a;
};

inline Rgb rgb(const Picture& p, int x, int y) {
    std::uint32_t v = p.at(x, y);
    return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 255),
            static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

inline int distance(Rgb a, Color c) {
    auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::abs(a.r - ch(c.r)) + std::abs(a.g - ch(c.g)) + std::abs(a.b - ch(c.b));
}

inline std::string temp_png(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("trelvane_desktop_" + name + ".png"))
        .string();
}

} // namespace tv::desktop::testing
