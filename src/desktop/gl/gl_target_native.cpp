/*
 * Supplies the desktop GL dialect: a 3.3 core context is requested, checked once it is current,
 * and matched by the version lines handed to shaders.
 */
#include "desktop/gl/gl_target.h"

#include "desktop/gl/gl_api.h"

#include <SDL.h>

namespace tv::desktop {

void request_gl_context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
}

bool gl_context_usable(std::string* error) {
    // Encoded as major times ten plus minor: 3.3 gives 33 and 4.6 gives 46, while a driver at 2.1
    // gives 21 and is refused.
    const int version = epoxy_gl_version();
    if (version >= 33) return true;
    if (error)
        *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(version / 10) + "." +
                 std::to_string(version % 10);
    return false;
}

std::string gl_renderer_name() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

bool pictures_copy_to_window() { return true; }

int window_samples() { return 0; }

const char* glsl_header(bool) { return "#version 330 core\n"; }

const char* imgui_glsl_version() { return "#version 330 core"; }

} // namespace tv::desktop
