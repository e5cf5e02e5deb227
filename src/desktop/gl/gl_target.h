// What differs between the GL dialects of our targets: the context to ask SDL for, how to tell
// that the context we got will do, and the GLSL version line. One implementation per target
// (gl_target_native.cpp, gl_target_web.cpp), chosen by the build.
//
// Owns: the GL and GLSL versions.
// Must not touch: windows, drawing or the scene.
#pragma once

#include <string>
#include <string_view>

namespace tv::desktop {

/// Sets SDL's GL context attributes for the next context (version, profile); call before
/// SDL_GL_CreateContext.
void request_gl_context();
/// True when the current context offers what the renderer needs; false with the reason.
bool gl_context_usable(std::string* error);
/// The name of the GPU or rasteriser behind the current context (where the browser hides
/// it, what it tells when asked for the unmasked name), to tell software rasterisers.
std::string gl_renderer_name();
/// Whether a renderer of this name (gl_renderer_name) rasterises on the CPU, where every
/// sample of every pixel costs fill time.
inline bool is_software_rasteriser(std::string_view name) {
    for (std::string_view mark : {"llvmpipe", "softpipe", "Software", "SWR", "SwiftShader"})
        if (name.find(mark) != std::string_view::npos) return true;
    return false;
}
/// True where the 3D picture may be drawn into a target of its own and copied into the window
/// (glBlitFramebuffer); false where it is drawn straight into the window every frame.
bool pictures_copy_to_window();
/// The samples per pixel to ask of the window itself: where the picture is drawn straight
/// into the window, its edges are smoothed there, unless the rasteriser is software (it would
/// lose a fifth of the frame rate); 0 where the window gets a resolved copy.
int window_samples();
/// The first lines of every shader: the #version line and, for fragment shaders where the
/// dialect needs one, the default precision.
const char* glsl_header(bool fragment);
/// The #version line for Dear ImGui's OpenGL backend.
const char* imgui_glsl_version();

} // namespace tv::desktop
