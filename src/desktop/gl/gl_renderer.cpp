/*
 * Draws the 3D scene with OpenGL and, where the driver allows offscreen pictures, copies the last
 * picture again while nothing has changed. draw() collects the frame, merges large batches on a
 * software rasteriser, and has describe() flatten the result into next_, which is compared with
 * shown_. render() then depends on what describe() left behind: the instance and caption floats
 * and the offsets of the batches. Mesh buffers and shader programs are kept between frames, and a
 * frame counter tells when a buffer has gone unused too long. A current GL context is needed
 * throughout, destruction included.
 */
#include "desktop/gl/gl_renderer.h"

#include "desktop/gl/gl_target.h"

#include "desktop/gl/shaders.h"
#include "platform/scene.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <iterator>

namespace tv::desktop {

namespace {

// [SECTION] Layouts

constexpr int vertex_floats = 12;   // position 3, normal 3, uv 2, colour 4
// One copy is 29 floats, or 116 bytes: the model matrix from float 0, the normal matrix from 16
// and the colour from 25. describe() writes this order and draw_batch() points the attributes at
// it, so the two must change together.
constexpr int instance_floats = 29; // model 16, normal matrix 9, colour 4
constexpr GLsizei vertex_stride = vertex_floats * sizeof(float);
constexpr GLsizei instance_stride = instance_floats * sizeof(float);
constexpr int caption_floats = 9; // position 3, uv 2, colour 4
// GPU copies of meshes nobody drew for this many frames are freed.
constexpr long unused_frames_before_release = 300;
/// Opaque batches of this many copies or more are drawn as one mesh on a software rasteriser.
constexpr std::size_t merge_from_instances = 64;

const void* byte_offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

int shading_code_of(Shading s) {
    switch (s) {
    case Shading::Lit:
        return shading_code::lit;
    case Shading::Metal:
        return shading_code::metal;
    case Shading::Wood:
        return shading_code::wood;
    case Shading::Carbon:
        return shading_code::carbon;
    case Shading::Plastic:
        return shading_code::plastic;
    case Shading::Ghost:
        return shading_code::ghost;
    case Shading::Unlit:
        return shading_code::unlit;
    }
    return shading_code::lit;
}

/// Smooth normals for meshes that came without any.
std::vector<Vec3> computed_normals(const Mesh& mesh) {
    // The cross product is left unnormalised: its length is twice the triangle's area, so large
    // triangles weigh more in the sum at a shared vertex. Triangles with an index past the
    // positions are skipped, as upload() skips them.
    std::vector<Vec3> n(mesh.positions.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
        Vec3 face =
            cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vec3& v : n) v = normalized(v);
    return n;
}

// Unit shapes in the local xy plane, in the order of SpriteShape; the triangle and the
// arrowhead (a notched triangle) point along local +y.
constexpr float quad_shape[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f,  0.5f, 0,
                                -0.5f, -0.5f, 0, 0.5f, 0.5f,  0, -0.5f, 0.5f, 0};
constexpr float triangle_shape[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0, 0.5f, 0};
constexpr float arrowhead_shape[] = {0, 0.5f, 0, 0.5f, -0.5f, 0, 0,     -0.2f, 0,
                                     0, 0.5f, 0, 0,    -0.2f, 0, -0.5f, -0.5f, 0};

} // namespace

// [SECTION] Set-up

std::unique_ptr<SceneRenderer> SceneRenderer::create(std::string* error) {
    // When init() fails the unique_ptr destroys the half-built renderer, so the destructor has to
    // cope with objects that were not generated; GL ignores the deletion of name 0.
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    if (!r->init(error)) return nullptr;
    return r;
}

bool SceneRenderer::init(std::string* error) {
    // The plain look is built now so that a driver that cannot run our shaders fails early;
    // the others are built when first drawn.
    flat_program_ = build_program(flat_vertex_shader, flat_fragment_shader, error);
    caption_program_ = build_program(caption_vertex_shader, caption_fragment_shader, error);
    if (!flat_program_ || !caption_program_) return false;
    // mesh_program() leaves its message in program_error_, since it also runs in the middle of a
    // frame, where no caller waits for one; here the text is handed on if the caller gave a place
    // for it.
    if (!mesh_program(shading_code::lit)) {
        if (error) *error = program_error_;
        return false;
    }
    flat_mvp_ = glGetUniformLocation(flat_program_, "u_mvp");
    flat_color_ = glGetUniformLocation(flat_program_, "u_color");
    caption_vp_ = glGetUniformLocation(caption_program_, "u_view_projection");
    caption_atlas_ = glGetUniformLocation(caption_program_, "u_atlas");

    glGenBuffers(1, &instance_buffer_);
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples_);
    software_ = is_software_rasteriser(gl_renderer_name());

    const struct {
        const float* data;
        std::size_t floats;
    } shapes[3] = {{quad_shape, std::size(quad_shape)},
                   {triangle_shape, std::size(triangle_shape)},
                   {arrowhead_shape, std::size(arrowhead_shape)}};
    // The place in this table is the shape number that draw_sprite() looks up, so a new shape
    // needs its entry here and a larger count in both places. The sizes are in floats: the quad's
    // 18 make 6 vertices.
    for (int i = 0; i < 3; ++i) {
        FlatShape& s = shapes_[i];
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vertices);
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shapes[i].floats * sizeof(float)),
                     shapes[i].data, GL_STATIC_DRAW);
        glEnableVertexAttribArray(attribute::position);
        glVertexAttribPointer(attribute::position, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float),
                              nullptr);
        s.count = static_cast<GLsizei>(shapes[i].floats / 3);
    }

    glGenVertexArrays(1, &caption_vao_);
    glGenBuffers(1, &caption_buffer_);
    // The vertex array remembers caption_buffer_ as the source of its attributes, so
    // draw_captions() can replace the buffer's contents without describing the layout again.
    glBindVertexArray(caption_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, caption_buffer_);
    const GLsizei cs = caption_floats * sizeof(float);
    glEnableVertexAttribArray(attribute::position);
    glVertexAttribPointer(attribute::position, 3, GL_FLOAT, GL_FALSE, cs, nullptr);
    glEnableVertexAttribArray(attribute::uv);
    glVertexAttribPointer(attribute::uv, 2, GL_FLOAT, GL_FALSE, cs, byte_offset(3 * sizeof(float)));
    glEnableVertexAttribArray(attribute::color);
    glVertexAttribPointer(attribute::color, 4, GL_FLOAT, GL_FALSE, cs,
                          byte_offset(5 * sizeof(float)));
    glBindVertexArray(0);

    if (caption_font_.valid()) {
        glGenTextures(1, &caption_texture_);
        glBindTexture(GL_TEXTURE_2D, caption_texture_);
        // The atlas has one byte per pixel and no row padding; the default alignment of 4 would
        // misread rows whose width is not a multiple of four. The default is restored after the
        // upload for other texture code.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, caption_font_.atlas_width(),
                     caption_font_.atlas_height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     caption_font_.atlas().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    return true;
}

SceneRenderer::~SceneRenderer() {
    release_targets();
    for (auto& [mesh, gpu] : meshes_) release(gpu);
    for (FlatShape& s : shapes_) {
        glDeleteVertexArrays(1, &s.vao);
        glDeleteBuffers(1, &s.vertices);
    }
    glDeleteVertexArrays(1, &caption_vao_);
    glDeleteBuffers(1, &caption_buffer_);
    glDeleteTextures(1, &caption_texture_);
    glDeleteBuffers(1, &instance_buffer_);
    for (MeshProgram& p : mesh_programs_) glDeleteProgram(p.id);
    glDeleteProgram(flat_program_);
    glDeleteProgram(caption_program_);
}

// [SECTION] Meshes

void SceneRenderer::release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    gpu.vao = gpu.vertices = gpu.indices = 0;
}

// Fills the buffers of a new entry or refills those of a changed one: names and attribute layout
// are made once, the data each time. Afterwards the entry carries the mesh's version, which
// gpu_mesh() compares to decide whether to come back here.
void SceneRenderer::upload(GpuMesh& gpu, const Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    std::vector<Vec3> made_normals;
    const std::vector<Vec3>* normals = &mesh.normals;
    if (mesh.normals.size() != n) {
        made_normals = computed_normals(mesh);
        normals = &made_normals;
    }
    std::vector<float> v(n * vertex_floats);
    for (std::size_t i = 0; i < n; ++i) {
        float* p = &v[i * vertex_floats];
        Vec3 pos = mesh.positions[i], nor = (*normals)[i];
        Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        // Vertex colours count only when there is one per vertex; otherwise the mesh is white.
        // Texture coordinates are treated more leniently: vertices beyond the end of their list
        // get a default one.
        Color c = mesh.colors.size() == n ? mesh.colors[i] : Color{1, 1, 1, 1};
        const float values[vertex_floats] = {pos.x, pos.y, pos.z, nor.x, nor.y, nor.z,
                                             uv.x,  uv.y,  c.r,   c.g,   c.b,   c.a};
        std::copy(values, values + vertex_floats, p);
    }
    // Triangles pointing past the vertex arrays would make the GPU read out of bounds.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= n || b >= n || c >= n) continue;
        indices.insert(indices.end(), {a, b, c});
    }

    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        const struct {
            GLuint location;
            GLint size;
            std::size_t offset;
        } attributes[] = {{attribute::position, 3, 0},
                          {attribute::normal, 3, 3},
                          {attribute::uv, 2, 6},
                          {attribute::color, 4, 8}};
        for (auto& a : attributes) {
            glEnableVertexAttribArray(a.location);
            glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, vertex_stride,
                                  byte_offset(a.offset * sizeof(float)));
        }
        // Eight attributes advance once per copy: four model columns, three normal-matrix columns
        // and the colour. They must occupy eight consecutive locations from instance_model. Their
        // pointers are left to draw_batch(), since they depend on where a batch starts in the
        // instance buffer.
        for (GLuint i = 0; i < 8; ++i) {
            glEnableVertexAttribArray(attribute::instance_model + i);
            glVertexAttribDivisor(attribute::instance_model + i, 1);
        }
    } else {
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so the
        // vertex buffer is bound by hand while the index buffer comes back with the array.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    // Small meshes (every box and slice piece) take 16-bit indices: less to fetch per copy.
    gpu.index_type = n <= 65536 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // With 65536 vertices the largest index is 65535, the last one 16 bits can hold, so nothing is
    // lost in the narrowing.
    if (gpu.index_type == GL_UNSIGNED_SHORT) {
        std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)), narrow.data(),
                     GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    gpu.index_count = static_cast<GLsizei>(indices.size());
    gpu.version = mesh.version;
    ++stats_.meshes_uploaded;
}

// Finds or makes the GPU copy of a mesh and stamps it as used in this frame. A copy is uploaded
// again when the entry is fresh, belongs to an earlier mesh at the same address, or has another
// version, so code that edits a mesh must change its version for the edit to show. Returns nullptr
// when no valid triangle is left to draw.
SceneRenderer::GpuMesh* SceneRenderer::gpu_mesh(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& gpu = meshes_[mesh.get()];
    // A new mesh may live where a freed one did: the weak reference tells them apart.
    bool same_mesh = gpu.source.lock() == mesh;
    if (!same_mesh || gpu.version != mesh->version || !gpu.vao) {
        gpu.source = mesh;
        upload(gpu, *mesh);
    }
    gpu.last_used = frame_;
    return gpu.index_count > 0 ? &gpu : nullptr;
}

// Has to run after render(), which stamps the meshes it draws. After 400 still frames without a
// redraw, the first new picture stamps what it shows with the current frame, so those copies
// survive and the ones that went unused are freed.
void SceneRenderer::drop_unused_meshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired() ||
            frame_ - it->second.last_used > unused_frames_before_release) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// [SECTION] What a frame shows

void SceneRenderer::describe(const FrameContents& frame, const CameraView& view, Vec2 viewport,
                             float ui_scale, Shown& out) {
    // The header holds 12 view values and then the 16 of the matrix. Whatever can change the
    // picture has to end up in `out`, because draw() takes equal descriptions as a reason not to
    // redraw; ui_scale is covered through the caption vertices it affects.
    out.header.assign({viewport.x, viewport.y, view.eye.x, view.eye.y, view.eye.z, view.forward.x,
                       view.forward.y, view.forward.z, view.orthographic ? 1.0f : 0.0f,
                       view.background.r, view.background.g, view.background.b});
    out.header.insert(out.header.end(), view.view_projection.m, view.view_projection.m + 16);

    out.keys.clear();
    out.instances.clear();
    opaque_offsets_.clear();
    blended_offsets_.clear();
    // Offsets count copies, not bytes: batches of 3, 70 and 1 copies start at 0, 3 and 73, and
    // draw_batch() turns 73 into byte 73 * 116 = 8468.
    std::size_t total = 0;
    auto add = [&](const MeshBatch& b, std::vector<std::size_t>& offsets) {
        offsets.push_back(total);
        total += b.instances.size();
        // The mesh's address alone would miss an edit in place, so its version goes into the key
        // as well. The count of copies marks where one batch's floats end and the next one's
        // begin.
        out.keys.insert(out.keys.end(), {reinterpret_cast<std::uintptr_t>(b.mesh.get()),
                                         b.mesh->version, static_cast<std::uint64_t>(b.shading),
                                         b.front_clockwise ? 1u : 0u, b.instances.size()});
        for (const MeshInstance& i : b.instances) {
            out.instances.insert(out.instances.end(), i.model.m, i.model.m + 16);
            out.instances.insert(out.instances.end(), i.normal_matrix, i.normal_matrix + 9);
            out.instances.insert(out.instances.end(), {i.color.r, i.color.g, i.color.b, i.color.a});
        }
    };
    // Opaque and blended batches share one instance buffer, numbered in this order. The offsets
    // are matched to the batches by index, so the frame's lists must not be reordered after this.
    for (const MeshBatch& b : frame.opaque) add(b, opaque_offsets_);
    for (const MeshBatch& b : frame.blended_meshes) add(b, blended_offsets_);
    for (const BlendStep& step : frame.blended)
        out.keys.insert(out.keys.end(), {static_cast<std::uint64_t>(step.kind), step.index});
    for (std::size_t i : frame.opaque_sprites) out.keys.push_back(i);
    stats_.instances = total;

    out.sprites.clear();
    for (const SpriteItem& sp : frame.sprites) {
        out.sprites.push_back(static_cast<float>(sp.shape));
        out.sprites.insert(out.sprites.end(), sp.model.m, sp.model.m + 16);
        out.sprites.insert(out.sprites.end(), {sp.color.r, sp.color.g, sp.color.b, sp.color.a});
    }

    // Captions go to the GPU as world-space quads, each a plate and its glyphs on it; they are
    // laid out here.
    out.captions.clear();
    caption_boxes_.clear();
    for (const CaptionItem& c : frame.captions) describe_caption(c, view, viewport, ui_scale, out);
}

void SceneRenderer::describe_caption(const CaptionItem& c, const CameraView& view, Vec2 viewport,
                                     float ui_scale, Shown& out) {
    const TextMesh& t = *c.text;
    const Vec2 block = caption_font_.block_size(t.text, t.character_size);
    if (block.x <= 0 || block.y <= 0) return;
    // A caption the camera shows small grows about its origin until its digits read as a
    // small text does.
    const Vec3 origin = c.model.transform_point({0, 0, 0});
    const float line_world = length(c.model.transform_point({0, t.character_size, 0}) - origin);
    const float grow = caption_growth(line_world * pixels_per_unit(view, origin, viewport),
                                      caption_font_.digit_share(), least_caption_digits * ui_scale);
    const Color plate = caption_plate(t.color);
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                    Color colour) {
        // Two triangles make a quad, six corners of nine floats. Growth is applied before the
        // model matrix, so a caption swells about its own origin, and the world-space corners let
        // captions of different objects go out in one draw.
        const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                     {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
        for (auto& k : corners) {
            Vec3 w = c.model.transform_point({k[0] * grow, k[1] * grow, 0});
            out.captions.insert(out.captions.end(), {w.x, w.y, w.z, k[2], k[3], colour.r, colour.g,
                                                     colour.b, colour.a});
        }
    };
    // The plate (a negative texture coordinate stands for full coverage) reaches a little past
    // the letters, so that no edge of a glyph touches the symbol's colour.
    const float pad_x = t.character_size * 0.3f, pad_y = t.character_size * 0.08f;
    const float px = block.x * 0.5f + pad_x, py = block.y * 0.5f + pad_y;
    // The plate goes in before its letters, because draw_captions() runs without a depth test and
    // later triangles cover earlier ones. It takes the ink's alpha, so both fade together. A 2 by
    // 1 block at character size 1 gets a plate reaching 1.3 sideways and 0.58 up and down from the
    // origin.
    quad(-px, -py, px, py, -1, -1, -1, -1, {plate.r, plate.g, plate.b, t.color.a});
    for (const GlyphQuad& q : caption_font_.layout(t.text, t.character_size))
        quad(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, t.color);

    float lo_x = viewport.x, lo_y = viewport.y, hi_x = 0, hi_y = 0;
    for (Vec2 k : {Vec2{-px, -py}, Vec2{px, -py}, Vec2{px, py}, Vec2{-px, py}}) {
        const Vec3 at = project_to_viewport(
            view, c.model.transform_point({k.x * grow, k.y * grow, 0}), viewport);
        lo_x = std::min(lo_x, at.x);
        hi_x = std::max(hi_x, at.x);
        lo_y = std::min(lo_y, at.y);
        hi_y = std::max(hi_y, at.y);
    }
    // Projected y runs upwards while the box counts from the top: in a viewport 1000 high, corners
    // from 200 to 300 give a top of 700 and a height of 100.
    if (hi_x > lo_x && hi_y > lo_y)
        caption_boxes_.push_back({lo_x, viewport.y - hi_y, hi_x - lo_x, hi_y - lo_y});
}

void SceneRenderer::upload_instances() {
    const std::vector<float>& data = next_.instances;
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    std::size_t bytes = data.size() * sizeof(float);
    // Doubling keeps a slowly growing scene from enlarging the storage in frame after frame: 11
    // copies (1276 bytes) after 10 (1160) reserve 2320 bytes.
    if (bytes > instance_capacity_) instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
    // Orphaning the old storage keeps the driver from waiting for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr,
                 GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

// [SECTION] Drawing

void SceneRenderer::draw_batch(const MeshBatch& batch, std::size_t first_instance,
                               const CameraView& view) {
    // Comes before the vertex array is bound, since an upload inside leaves none bound.
    GpuMesh* gpu = gpu_mesh(batch.mesh);
    if (!gpu || batch.instances.empty()) return;
    int shading = shading_code_of(batch.shading);
    // use_mesh_program() reads the table entry without checking it, so the program must be built
    // here first; a look that failed to build leaves its batches out of the picture.
    if (!mesh_program(shading)) return;
    use_mesh_program(shading, view);
    glBindVertexArray(gpu->vao);
    // The attribute pointers take whichever array buffer is bound at the time, and an upload
    // leaves the mesh's own vertex buffer there. OpenGL 3.3 and ES 3.0 offer no first-instance
    // argument, so the batch's start is put into the pointers instead.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    const std::size_t base = first_instance * instance_stride;
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(attribute::instance_model + c, 4, GL_FLOAT, GL_FALSE, instance_stride,
                              byte_offset(base + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(attribute::instance_normal + c, 3, GL_FLOAT, GL_FALSE,
                              instance_stride, byte_offset(base + (16 + c * 3) * sizeof(float)));
    glVertexAttribPointer(attribute::instance_color, 4, GL_FLOAT, GL_FALSE, instance_stride,
                          byte_offset(base + 25 * sizeof(float)));
    // Culling goes by winding, so a batch marked clockwise drawn with the usual setting would show
    // its inner faces. The setting stays until the next batch, and render() puts GL_CCW back at
    // the end.
    glFrontFace(batch.front_clockwise ? GL_CW : GL_CCW);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->index_count, gpu->index_type, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    ++stats_.draw_calls;
}

// Builds the program of one look on first use and keeps it. A failure is remembered, so that a bad
// shader is compiled and reported once and not in each frame.
const SceneRenderer::MeshProgram* SceneRenderer::mesh_program(int shading) {
    MeshProgram& p = mesh_programs_[shading];
    if (p.id) return &p;
    if (p.failed) return nullptr;
    std::string fragment = mesh_fragment_shader(shading);
    p.id = build_program(mesh_vertex_shader, fragment.c_str(), &program_error_);
    if (!p.id) {
        p.failed = true;
        std::cerr << "trelvane: a material look cannot be drawn: " << program_error_ << '\n';
        return nullptr;
    }
    p.view_projection = glGetUniformLocation(p.id, "u_view_projection");
    p.light = glGetUniformLocation(p.id, "u_light");
    p.eye = glGetUniformLocation(p.id, "u_eye");
    p.forward = glGetUniformLocation(p.id, "u_forward");
    p.orthographic = glGetUniformLocation(p.id, "u_orthographic");
    return &p;
}

void SceneRenderer::use_mesh_program(int shading, const CameraView& view) {
    // Uniforms are set when the program changes, so a run of batches with one look pays once. They
    // hold the view, which is why render() resets current_program_ to -1: a number left from the
    // last frame would keep the old camera.
    if (current_program_ == shading) return;
    current_program_ = shading;
    const MeshProgram& p = mesh_programs_[shading];
    glUseProgram(p.id);
    glUniformMatrix4fv(p.view_projection, 1, GL_FALSE, view.view_projection.m);
    // One light from above, in front of the clamp's side of the beam and a little to the
    // right: top, end and front faces of a box all get a different brightness.
    Vec3 light = normalized(Vec3{0.45f, 0.80f, -0.40f});
    glUniform3f(p.light, light.x, light.y, light.z);
    glUniform3f(p.eye, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(p.forward, view.forward.x, view.forward.y, view.forward.z);
    glUniform1i(p.orthographic, view.orthographic ? 1 : 0);
}

// [SECTION] Sprites and captions

void SceneRenderer::draw_sprite(const SpriteItem& sprite, const CameraView& view) {
    const FlatShape& shape = shapes_[static_cast<int>(sprite.shape) % 3];
    Mat4 mvp = view.view_projection * sprite.model;
    // The flat program replaces the mesh program, so the next mesh batch must bind its own again.
    current_program_ = -1;
    glUseProgram(flat_program_);
    glUniformMatrix4fv(flat_mvp_, 1, GL_FALSE, mvp.m);
    glUniform4f(flat_color_, sprite.color.r, sprite.color.g, sprite.color.b, sprite.color.a);
    glBindVertexArray(shape.vao);
    glDrawArrays(GL_TRIANGLES, 0, shape.count);
    ++stats_.draw_calls;
}

void SceneRenderer::draw_captions(const CameraView& view) {
    const std::vector<float>& vertices = next_.captions;
    if (!caption_texture_ || vertices.empty()) return;
    current_program_ = -1;
    glUseProgram(caption_program_);
    glUniformMatrix4fv(caption_vp_, 1, GL_FALSE, view.view_projection.m);
    glUniform1i(caption_atlas_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, caption_texture_);
    glBindVertexArray(caption_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, caption_buffer_);
    std::size_t bytes = vertices.size() * sizeof(float);
    if (bytes > caption_capacity_) caption_capacity_ = std::max(bytes, caption_capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(caption_capacity_), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / caption_floats));
    glBindTexture(GL_TEXTURE_2D, 0);
    ++stats_.draw_calls;
}

// [SECTION] Merged batches

namespace {

// Bytes are compared for the matrices, so 0.0 and -0.0 count as different; that costs at most a
// needless merge, whereas a missed change would show stale geometry.
bool same_instances(const std::vector<MeshInstance>& a, const std::vector<MeshInstance>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const MeshInstance &x = a[i], &y = b[i];
        if (std::memcmp(x.model.m, y.model.m, sizeof x.model.m) != 0 ||
            std::memcmp(x.normal_matrix, y.normal_matrix, sizeof x.normal_matrix) != 0 ||
            !(x.color == y.color))
            return false;
    }
    return true;
}

} // namespace

// A software rasteriser pays for every copy of an instanced draw as for a draw of its own:
// 1,500 slice pieces drawn as copies halve the frame rate. Drawn as one mesh in world space,
// built again only when the copies change (not when the camera moves), they cost one draw.
void SceneRenderer::merge_large_batches(FrameContents& frame) {
    for (MeshBatch& b : frame.opaque) {
        const Mesh& source = *b.mesh;
        if (b.instances.size() < merge_from_instances ||
            source.normals.size() != source.positions.size())
            continue;
        // The search matches source, look and winding and skips entries already taken in this
        // frame, so two batches alike in all three get an entry each instead of overwriting one
        // another.
        Merged* m = nullptr;
        for (Merged& k : merged_)
            if (k.source == &source && k.shading == b.shading &&
                k.front_clockwise == b.front_clockwise && k.last_used != frame_)
                m = &k;
        if (!m) m = &merged_.emplace_back();
        if (m->source != &source || m->version != source.version ||
            !same_instances(m->instances, b.instances)) {
            // Versions unique among merged meshes, so a new one never passes for an old one.
            static std::uint64_t merges = 0;
            m->mesh = std::make_shared<Mesh>(merged_mesh(b));
            m->mesh->version = ++merges;
            m->source = &source;
            m->version = source.version;
            m->shading = b.shading;
            m->front_clockwise = b.front_clockwise;
            m->instances = b.instances;
        }
        m->last_used = frame_;
        // After this the batch no longer holds the source mesh, so `source` must not be read
        // below.
        b.mesh = m->mesh;
        b.instances.assign(1, MeshInstance{Mat4{}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 1, 1, 1}});
    }
    // Merges not used in this frame go at once, which relies on draw() having advanced frame_
    // before.
    std::erase_if(merged_, [&](const Merged& k) { return k.last_used != frame_; });
}

// [SECTION] Render targets

void SceneRenderer::release_targets() {
    for (Target* t : {&multisampled_, &picture_}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteRenderbuffers(1, &t->color);
        glDeleteRenderbuffers(1, &t->depth);
        *t = {};
    }
    target_width_ = target_height_ = 0;
    picture_valid_ = shown_valid_ = false;
    picture_samples_ = 0;
}

bool SceneRenderer::ensure_targets(int width, int height) {
    // While the size holds the targets are kept. A failed attempt leaves picture_.fbo at 0, so the
    // next frame tries again.
    if (picture_.fbo && width == target_width_ && height == target_height_) return true;
    release_targets();
    auto make = [&](Target& t, int samples) {
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glGenRenderbuffers(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
        const std::pair<GLuint, GLenum> buffers[] = {{t.color, GL_RGBA8},
                                                     {t.depth, GL_DEPTH_COMPONENT24}};
        for (auto [rb, format] : buffers) {
            glBindRenderbuffer(GL_RENDERBUFFER, rb);
            if (samples > 1)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        t.samples = samples;
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    bool ok = make(picture_, 1);
    // Multisampling is optional: when its target cannot be made, it is removed again, and
    // multisampled_.fbo at 0 tells draw() to work with the plain picture. The plain one is
    // required, and without it the function fails.
    if (ok && max_samples_ >= 4 && !make(multisampled_, 4)) {
        for (GLuint* rb : {&multisampled_.color, &multisampled_.depth})
            glDeleteRenderbuffers(1, rb);
        glDeleteFramebuffers(1, &multisampled_.fbo);
        multisampled_ = {};
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release_targets();
        return false;
    }
    target_width_ = width;
    target_height_ = height;
    return true;
}

// [SECTION] Frame

void SceneRenderer::render(const FrameContents& frame, const CameraView& view, Vec2 viewport) {
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    // glClear obeys the scissor test, the colour mask and the depth mask, so these are opened
    // first, whatever state earlier drawing left. The target is the framebuffer the caller has
    // bound.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(view.background.r, view.background.g, view.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    upload_instances();

    // Opaque solids: back faces culled, depth written.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    current_program_ = -1;
    for (std::size_t i = 0; i < frame.opaque.size(); ++i)
        draw_batch(frame.opaque[i], opaque_offsets_[i], view);

    // Sprites are flat, so both sides show.
    glDisable(GL_CULL_FACE);
    for (std::size_t i : frame.opaque_sprites) draw_sprite(frame.sprites[i], view);

    // See-through things far to near, blended over what is behind, not hiding each other.
    // They sit a hair behind solids in the same place (the see-through undeformed beam where
    // a slice has not moved), so such a solid wins everywhere instead of pixel by pixel.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: alpha 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, while the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 4.0f);
    for (const BlendStep& step : frame.blended) {
        if (step.kind == BlendStep::Kind::Sprite) {
            glDisable(GL_CULL_FACE);
            draw_sprite(frame.sprites[step.index], view);
            continue;
        }
        glEnable(GL_CULL_FACE);
        draw_batch(frame.blended_meshes[step.index], blended_offsets_[step.index], view);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    // A caption is read, not seen in depth: grown to a readable size it would otherwise cut
    // into the beam or its symbol.
    glDisable(GL_DEPTH_TEST);
    // Blending is still on here, which the soft edges of the glyphs need.
    draw_captions(view);

    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::draw(const Scene& scene, Vec2 viewport, DrawQuality quality) {
    // Advanced first, because merging and the mesh cache stamp their entries with this number.
    ++frame_;
    stats_ = {};
    const Object* camera = scene.active_camera();
    const CameraView view = camera ? camera_view(*camera, viewport) : default_view(viewport);
    FrameContents frame = collect_frame(scene, view, software_ ? merge_from_instances : 0);
    if (software_) merge_large_batches(frame);
    // Must follow the merge, since keys and offsets have to describe the batches that are really
    // drawn.
    describe(frame, view, viewport, canvas_scale(scene, viewport), next_);
    const int w = static_cast<int>(viewport.x), h = static_cast<int>(viewport.y);

    if (!pictures_copy_to_window() || !ensure_targets(w, h)) {
        // No offscreen target on this driver, or no copying from one into the window: draw
        // straight into the window, every frame.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        render(frame, view, viewport);
        stats_.redrawn = true;
        drop_unused_meshes();
        return;
    }
    const bool same = shown_valid_ && next_ == shown_;
    auto redraw_into = [&](GLuint fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        render(frame, view, viewport);
        // Swapped after render(), which still reads next_. The old description's storage is then
        // filled again by the next describe().
        std::swap(shown_, next_);
        shown_valid_ = true;
        stats_.redrawn = true;
        drop_unused_meshes();
    };
    auto copy_to_window = [&](GLuint fbo) {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    // On a software rasteriser with Adaptive, a moving frame goes to the second branch and leaves
    // picture_valid_ false. The first unchanged frame then arrives here with `same` true, is drawn
    // again with 4 samples and resolved; the next unchanged one is just copied.
    if (multisampled_.fbo && (quality == DrawQuality::Best || !software_ || same)) {
        // Drawn multisampled, resolved once into the picture; still frames copy the picture.
        if (!same || !picture_valid_ || picture_samples_ < multisampled_.samples) {
            redraw_into(multisampled_.fbo);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture_.fbo);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            picture_valid_ = true;
            picture_samples_ = multisampled_.samples;
        }
        copy_to_window(picture_.fbo);
    } else if (multisampled_.fbo) {
        // A software rasteriser while the picture moves: single-sampled, straight into the
        // window; the first still frame brings the multisampled picture.
        redraw_into(0);
        // The window has moved on while picture_ still holds an older frame, so it must not be
        // copied until it is drawn anew.
        picture_valid_ = false;
        picture_samples_ = 1;
    } else {
        if (!same || !picture_valid_) redraw_into(picture_.fbo);
        picture_valid_ = true;
        picture_samples_ = 1;
        copy_to_window(picture_.fbo);
    }
    stats_.samples = picture_samples_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // Lets a threaded rasteriser start on the picture while the UI is being built.
    glFlush();
}

// Shows a black window in place of the 3D view. shown_ and the offscreen picture are left alone,
// so a later draw() of an unchanged scene can copy a picture that is still valid.
void SceneRenderer::draw_hidden(Vec2 viewport) {
    stats_ = {};
    caption_boxes_.clear();
    stats_.samples = picture_samples_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<int>(viewport.x), static_cast<int>(viewport.y));
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace tv::desktop
