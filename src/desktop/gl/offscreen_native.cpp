/*
 * Renders scenes without a visible window and turns them into PNGs, written to a path or returned
 * in a string. The surface is made first because the front end needs its current context, and they
 * are taken down in the reverse order. Both kinds of picture go through one draw, read and swap
 * sequence, then use the drawable's size to describe the pixels to the encoder.
 */
#include "desktop/desktop.h"
#include "desktop/files/png.h"
#include "desktop/gl/offscreen_parts.h"
#include "desktop/gl/read_back.h"

#include "desktop/gl/gl_api.h"

namespace tv::desktop {

namespace {

// Pictures show the state after a frame of the headless clock.
constexpr float picture_frame_seconds = 1.0f / 60.0f;

} // namespace

std::unique_ptr<FrontendParts> FrontendParts::offscreen(int width, int height, std::string* error) {
    auto parts = std::make_unique<FrontendParts>();
    SurfaceOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    parts->surface = GlSurface::create(options, error);
    if (!parts->surface) return nullptr;
    parts->frontend = Frontend::create(error);
    // Dropping `parts` here also runs its destructor, which closes the surface already made.
    if (!parts->frontend) return nullptr;
    return parts;
}

FrontendParts::~FrontendParts() {
    // Another surface's context may be current by now, and GL deletes objects in whichever context
    // is current. Parts that never got a surface skip this.
    if (surface) surface->make_current();
    frontend.reset();
    surface.reset();
}

std::vector<unsigned char> FrontendParts::draw_and_read(Scene& scene, float dt, std::string* error,
                                                        DrawQuality quality) {
    surface->make_current();
    Vec2 size = surface->drawable_size();
    frontend->draw(scene, size, dt, quality);
    // The read has to come before the swap, after which the back buffer's contents are undefined.
    std::vector<unsigned char> pixels = read_back_buffer(size, error);
    surface->swap();
    return pixels;
}

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<FrontendParts> parts)
    : parts_(std::move(parts)) {}

OffscreenRenderer::~OffscreenRenderer() = default;

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height,
                                                             std::string* error) {
    auto parts = FrontendParts::offscreen(width, height, error);
    if (!parts) return nullptr;
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(parts)));
}

bool OffscreenRenderer::screenshot(Scene& scene, const std::string& png_path, std::string* error) {
    std::vector<unsigned char> pixels = parts_->draw_and_read(scene, picture_frame_seconds, error);
    // An empty result is the failure signal, and the read has already put its reason in `error`.
    if (pixels.empty()) return false;
    Vec2 size = parts_->surface->drawable_size();
    return write_png_bottom_up(png_path, static_cast<int>(size.x), static_cast<int>(size.y),
                               std::move(pixels), error);
}

bool OffscreenRenderer::picture(Scene& scene, std::string* png, std::string* error) {
    std::vector<unsigned char> pixels = parts_->draw_and_read(scene, picture_frame_seconds, error);
    if (pixels.empty()) return false;
    Vec2 size = parts_->surface->drawable_size();
    return encode_png_bottom_up(static_cast<int>(size.x), static_cast<int>(size.y),
                                std::move(pixels), png, error);
}

} // namespace tv::desktop
