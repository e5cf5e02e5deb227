#include "desktop/gl/gl_target.h"

#include "desktop/gl/gl_api.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

namespace tv::desktop {

// A WebGL2 context is OpenGL ES 3.0.
void request_gl_context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

bool gl_context_usable(std::string* error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // WebGL 2 reports "OpenGL ES 3.0 (WebGL 2.0 ...)".
    if (version && std::string(version).rfind("OpenGL ES 3", 0) == 0) return true;
    if (error)
        *error =
            std::string("WebGL 2 is needed, the browser offers ") + (version ? version : "none");
    return false;
}

namespace {

// WebGL reports "WebKit WebGL" as its renderer; the debug extension tells the real one. With
// `throwaway`, it is asked of a context made for the question (before the page's own exists:
// a context's antialiasing is fixed when it is made), otherwise of the page's context.
// clang-format off
EM_JS(char*, unmasked_renderer, (int throwaway), {
    var name = "";
    try {
        var gl = throwaway ? document.createElement("canvas").getContext("webgl2") : GLctx;
        if (gl) {
            var ext = gl.getExtension("WEBGL_debug_renderer_info");
            if (ext) name = String(gl.getParameter(ext.UNMASKED_RENDERER_WEBGL));
            var lose = throwaway ? gl.getExtension("WEBGL_lose_context") : null;
            if (lose) lose.loseContext();
        }
    } catch (e) {
    }
    var size = lengthBytesUTF8(name) + 1;
    var out = _malloc(size);
    stringToUTF8(name, out, size);
    return out;
});
// clang-format on

std::string renderer_name(bool throwaway) {
    char* name = unmasked_renderer(throwaway ? 1 : 0);
    std::string out = name ? name : "";
    std::free(name);
    return out;
}

} // namespace

std::string gl_renderer_name() { return renderer_name(false); }

// In Chromium (WebGL 2 on SwiftShader) a picture copied into the canvas with glBlitFramebuffer
// was lost as soon as anything else was drawn over it in the same frame: the widgets then
// stood on black. Drawn straight into the canvas, the picture shows.
bool pictures_copy_to_window() { return false; }

// The canvas's own antialiasing (WebGL's `antialias`) smooths the beam's edges on a GPU.
int window_samples() { return is_software_rasteriser(renderer_name(true)) ? 0 : 4; }

const char* glsl_header(bool fragment) {
    return fragment ? "#version 300 es\nprecision highp float;\n" : "#version 300 es\n";
}

const char* imgui_glsl_version() { return "#version 300 es"; }

} // namespace tv::desktop
