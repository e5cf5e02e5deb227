// GLSL programs of the 3D renderer and the helpers that build them.
//
// Owns: the shader sources (the common ground of GLSL 3.30 core and GLSL ES 3.00, without the
// #version line, which gl_target.h adds) and compiling and linking them.
// Must not touch: buffers, textures or the scene.
//
// Attribute locations are fixed by the sources (see `attribute` below) so that vertex array
// set-up never has to ask the program.
#pragma once

#include "desktop/gl/gl_api.h"

#include <string>

namespace tv::desktop {

namespace attribute {
inline constexpr GLuint position = 0;
inline constexpr GLuint normal = 1;
inline constexpr GLuint uv = 2;
inline constexpr GLuint color = 3;
inline constexpr GLuint instance_model = 4;  ///< four vec4 columns: 4..7
inline constexpr GLuint instance_normal = 8; ///< three vec3 columns: 8..10
inline constexpr GLuint instance_color = 11;
} // namespace attribute

/// Shading codes as the mesh fragment shader's SHADING knows them.
namespace shading_code {
inline constexpr int lit = 0, metal = 1, wood = 2, carbon = 3, plastic = 4, ghost = 5, unlit = 6;
} // namespace shading_code

/// Lit, instanced meshes with the material looks: one fragment program per look.
extern const char* const mesh_vertex_shader;
/// The fragment shader of the look with `shading_code` `shading`.
std::string mesh_fragment_shader(int shading);
/// Flat shapes (sprites) in one colour.
extern const char* const flat_vertex_shader;
extern const char* const flat_fragment_shader;
/// Caption text: world-space glyph quads sampling a one-channel atlas.
extern const char* const caption_vertex_shader;
extern const char* const caption_fragment_shader;

/// Compiles and links a program; 0 with the driver's log in `error` on failure.
GLuint build_program(const char* vertex_source, const char* fragment_source, std::string* error);

} // namespace tv::desktop
