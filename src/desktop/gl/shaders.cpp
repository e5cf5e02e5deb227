/*
 * Holds the GLSL text of the mesh, flat and caption programs and turns a vertex and a fragment
 * source into a linked GL program. The mesh fragment text is one shared body whose look is settled
 * by the preprocessor, so each look has to be built as a program of its own. build_program sends
 * both sources through compile, which puts the target's header in front of them, then links; when
 * a step fails, info_log fetches the driver's text before the failed object is deleted. Building
 * needs a current GL context on the calling thread, while mesh_fragment_shader only joins strings.
 */
#include "desktop/gl/shaders.h"

#include "desktop/gl/gl_target.h"

#include <vector>

namespace tv::desktop {

// [SECTION] Mesh program

const char* const mesh_vertex_shader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
layout(location = 11) in vec4 i_color;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
    v_color = a_color * i_color;
    gl_Position = u_view_projection * world;
}
)";

// The looks are procedural so that no image files ship with the app. Patterns are laid out in
// world metres (a beam's slices then share one continuous grain) and fade to their average
// where a pixel covers more than a period, so distant beams do not shimmer. Each look is its
// own program (SHADING is defined in front of this text): a software rasteriser runs every
// branch of a shader that chooses at run time, and that doubles its fill cost.
const char* const mesh_fragment_body = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
uniform vec3 u_light;
uniform vec3 u_eye;
uniform vec3 u_forward;
uniform int u_orthographic;
out vec4 o_color;

#define LIT 0
#define METAL 1
#define WOOD 2
#define CARBON 3
#define PLASTIC 4
#define GHOST 5
#define UNLIT 6

#if SHADING == WOOD
float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float value_noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i + vec3(0, 0, 0)), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

// Growth rings around an axis along x (the beam's length), wobbling, with fine streaks.
float wood_shade(vec3 p) {
    float wobble = value_noise(p * vec3(6.0, 35.0, 35.0)) * 1.6;
    float r = length(p.yz + vec2(0.131, 0.067)) * 150.0 + wobble;
    float ring = fract(r);
    float band = smoothstep(0.0, 0.2, ring) * (1.0 - smoothstep(0.5, 1.0, ring));
    float streak = value_noise(vec3(p.x * 25.0, p.y * 700.0, p.z * 700.0));
    float detail = clamp(1.5 - fwidth(r) * 2.0, 0.0, 1.0);
    float shade = 0.80 + 0.16 * band * detail + 0.10 * (streak - 0.5) * detail;
    return mix(0.88, shade, detail);
}
#endif

#if SHADING == CARBON
// A plain weave of flat tows, laid on the plane the surface faces most.
float carbon_shade(vec3 p, vec3 n) {
    vec3 a = abs(n);
    vec2 q = a.x > a.y && a.x > a.z ? p.yz : (a.y > a.z ? p.xz : p.xy);
    vec2 c = q * 220.0;
    vec2 cell = floor(c);
    vec2 f = fract(c);
    bool warp = mod(cell.x + cell.y, 2.0) < 1.0;
    float across = warp ? f.y : f.x;
    float along = warp ? f.x : f.y;
    float tow = sin(across * 3.14159265);
    float shade = (0.45 + 0.55 * tow) * (0.85 + 0.15 * sin(along * 3.14159265));
    shade *= warp ? 1.0 : 0.82;
    float detail = clamp(1.2 - max(fwidth(c.x), fwidth(c.y)), 0.0, 1.0);
    return mix(0.62, shade, detail);
}
#endif

void main() {
    vec3 base = v_color.rgb;
    float alpha = v_color.a;
#if SHADING == UNLIT
    o_color = vec4(base, alpha);
#else
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 to_eye = u_orthographic == 1 ? -u_forward : normalize(u_eye - v_world);
    float ndl = max(dot(n, u_light), 0.0);
    float hemi = 0.5 + 0.5 * n.y;
    vec3 ambient = mix(vec3(0.30, 0.31, 0.33), vec3(0.42, 0.43, 0.45), hemi);
    vec3 light = ambient + vec3(0.62) * ndl;
    vec3 h = normalize(u_light + to_eye);
    float nh = max(dot(n, h), 0.0);
    float fresnel = pow(1.0 - clamp(dot(n, to_eye), 0.0, 1.0), 3.0);
#if SHADING == METAL
    vec3 color = base * light + mix(base, vec3(1.0), 0.5) * (0.38 * pow(nh, 40.0) * step(0.0, ndl))
                 + vec3(0.06) * fresnel;
#elif SHADING == WOOD
    vec3 color = base * wood_shade(v_world) * light + vec3(0.05) * pow(nh, 20.0);
#elif SHADING == CARBON
    vec3 color = base * carbon_shade(v_world, n) * light + vec3(0.30) * pow(nh, 70.0) + vec3(0.05) * fresnel;
#elif SHADING == PLASTIC
    vec3 color = base * light + vec3(0.45) * pow(nh, 64.0);
    // An opaque colour reads as clear plastic. (Interpolation leaves 1.0 a hair below 1, so
    // the test keeps a margin.)
    alpha = alpha < 0.995 ? alpha : 0.55;
    alpha = min(1.0, alpha + 0.25 * fresnel);
#elif SHADING == GHOST
    vec3 pale = mix(base, vec3(0.90, 0.94, 1.0), 0.6);
    vec3 color = pale * (0.78 + 0.22 * ndl) + vec3(0.18) * fresnel;
    alpha = min(alpha, 0.22 + 0.40 * fresnel);
#else
    vec3 color = base * light;
#endif
    o_color = vec4(color, alpha);
#endif
}
)";

// Sets SHADING for the #if chains of the body. Code 2 gives "#define SHADING 2", so the noise
// functions and wood_shade stay in and carbon_shade drops out before the GLSL compiler proper sees
// it. Code 0 and any number outside 0..6 match no named branch of the colour chain and end in its
// plain lit #else. The numbers stand both in the body's defines and in shading_code, so the two
// must change together.
std::string mesh_fragment_shader(int shading) {
    // The define may come first here because compile still puts the header with its #version line
    // ahead of it. The result is a new string: keep it alive while its characters are in use by
    // build_program.
    return "#define SHADING " + std::to_string(shading) + "\n" + mesh_fragment_body;
}

// [SECTION] Flat program

const char* const flat_vertex_shader = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_mvp;
void main() { gl_Position = u_mvp * vec4(a_position, 1.0); }
)";

// The colour is the same for the whole draw and its alpha is written unchanged, so transparency
// depends on the blend state the caller has set.
const char* const flat_fragment_shader = R"(
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

// [SECTION] Caption program

const char* const caption_vertex_shader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// Coverage scales alpha alone and leaves the colour as it is, so the output is straight, not
// premultiplied, alpha: coverage 0.5 with a vertex alpha of 0.8 gives 0.4. Pixels under 0.01 are
// discarded rather than blended, so the empty part of a glyph's quad writes no depth either.
const char* const caption_fragment_shader = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    // A caption's plate has no glyph: its negative coordinates stand for full coverage.
    float coverage = v_uv.x < 0.0 ? 1.0 : texture(u_atlas, v_uv).r;
    if (coverage < 0.01) discard;
    o_color = vec4(v_color.rgb, v_color.a * coverage);
}
)";

// [SECTION] Building

namespace {

// Reads the log in two steps, first its length and then its text. GL has separate calls for
// programs and shaders, and the flag must match the kind of object passed.
std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the terminating null and is 0 when there is no log. The buffer
    // therefore has at least one zeroed byte, and an object without a log yields an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // Converting from a char pointer stops at the first null, so the counted terminator does not
    // end up in the string.
    return text.data();
}

// Returns a shader object that the caller must delete, or 0 after deleting it here. The error text
// is written only on failure, and a null pointer means the caller does not want it.
GLuint compile(GLenum stage, const char* source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    // The sources carry no #version line: the target's GLSL dialect comes first.
    const char* parts[] = {glsl_header(stage == GL_FRAGMENT_SHADER), source};
    // GL joins the two strings in array order. The null length array tells it that both are
    // null-terminated, and the count must match the size of parts.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // The log belongs to the shader object, so it has to be read before the delete below.
    if (error)
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader does not compile: " + info_log(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace

// The vertex stage is compiled first, so when both stages are broken the error names just the
// vertex shader. On success the error string is left as it was, which means the return value, not
// the text, tells whether the build worked. The caller owns the returned program.
GLuint build_program(const char* vertex_source, const char* fragment_source, std::string* error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, error);
    // The vertex shader is already compiled at this point and nothing else refers to it, so it is
    // released here.
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program that holds it is
    // gone. Doing this right after the link covers both the success and the failure path below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    // As with the shaders, the log has to be fetched while the program still exists.
    if (error) *error = "shader program does not link: " + info_log(program, true);
    glDeleteProgram(program);
    return 0;
}

} // namespace tv::desktop
