// What an offscreen renderer holds: a hidden GL surface and a front end drawing into it.
//
// Owns: the order in which the two are made and torn down (the front end's GL objects go
// while their context is still current).
// Must not touch: the scene.
#pragma once

#include "desktop/frontend.h"
#include "desktop/gl/gl_surface.h"

#include <memory>
#include <string>
#include <vector>

namespace tv::desktop {

struct FrontendParts {
    std::unique_ptr<GlSurface> surface;
    std::unique_ptr<Frontend> frontend;

    /// A hidden surface of `width` x `height` pixels on the offscreen driver with a front end
    /// in it; nullptr with the reason in `error` when no GL context can be made.
    static std::unique_ptr<FrontendParts> offscreen(int width, int height, std::string* error);
    FrontendParts() = default;
    FrontendParts(const FrontendParts&) = delete;
    FrontendParts& operator=(const FrontendParts&) = delete;
    ~FrontendParts();

    /// Draws the scene into the back buffer and reads it (rows bottom to top, RGBA).
    std::vector<unsigned char> draw_and_read(Scene& scene, float dt, std::string* error,
                                             DrawQuality quality = DrawQuality::Best);
};

} // namespace tv::desktop
