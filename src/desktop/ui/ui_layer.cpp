/*
 * Paints ImGui's draw data into an offscreen texture and blends that texture over the default
 * framebuffer. Each frame is first flattened to bytes and compared with the bytes of the frame the
 * texture holds, so an unchanged interface costs one textured triangle instead of a full repaint.
 * The held bytes and the valid flag must change together with the texture; releasing the target
 * therefore clears the flag. A GL context has to be current from creation to destruction.
 */
#include "desktop/ui/ui_layer.h"

#include "desktop/gl/shaders.h"

#include <backends/imgui_impl_opengl3.h>

#include <cstring>

namespace tv::desktop {

namespace {

// One triangle over the whole viewport; the layer holds colours premultiplied by alpha (the
// ImGui backend blends alpha separately), so it goes over the picture with ONE, 1 - alpha.
const char* const layer_vertex_shader = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const layer_fragment_shader = R"(
in vec2 v_uv;
uniform sampler2D u_layer;
out vec4 o_color;
void main() { o_color = texture(u_layer, v_uv); }
)";

// Copies raw object bytes, so T must be trivially copyable and free of padding, whose stray values
// would make equal frames compare as different. Two 4-byte ints add 8 bytes.
template <class T> void append(std::vector<unsigned char>& out, const T* data, std::size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

/// Everything the backend would draw from `d`, as bytes.
void describe(const ImDrawData& d, int width, int height, std::vector<unsigned char>& out) {
    out.clear();
    const int size[2] = {width, height};
    append(out, size, 2);
    for (int l = 0; l < d.CmdListsCount; ++l) {
        const ImDrawList& list = *d.CmdLists[l];
        append(out, list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size));
        append(out, list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size));
        for (const ImDrawCmd& c : list.CmdBuffer) {
            const float clip[4] = {c.ClipRect.x, c.ClipRect.y, c.ClipRect.z, c.ClipRect.w};
            append(out, clip, 4);
            const ImTextureID texture = c.TextureId;
            append(out, &texture, 1);
            const unsigned int counts[3] = {c.VtxOffset, c.IdxOffset, c.ElemCount};
            append(out, counts, 3);
            // A user callback could draw anything: such a frame never counts as unchanged.
            if (c.UserCallback) out.push_back(static_cast<unsigned char>(out.size()));
        }
    }
}

} // namespace

std::unique_ptr<UiLayer> UiLayer::create(std::string* error) {
    std::unique_ptr<UiLayer> layer(new UiLayer());
    layer->program_ = build_program(layer_vertex_shader, layer_fragment_shader, error);
    if (!layer->program_) return nullptr;
    layer->layer_uniform_ = glGetUniformLocation(layer->program_, "u_layer");
    glGenVertexArrays(1, &layer->vao_);
    return layer;
}

UiLayer::~UiLayer() {
    release_target();
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void UiLayer::release_target() {
    // GL ignores the name 0 here, so releasing twice, or before a target exists, does no harm.
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    width_ = height_ = 0;
    valid_ = false;
}

bool UiLayer::ensure_target(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return true;
    release_target();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The layer has the viewport's size, so each texel lands on one pixel and needs no filtering.
    // The default minifying filter expects mipmaps, which this texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release_target();
        return false;
    }
    // The size is recorded only for a complete framebuffer; after a failure fbo_ is 0 and the next
    // call tries again.
    width_ = width;
    height_ = height;
    return true;
}

bool UiLayer::draw(ImDrawData& draw_data, int width, int height) {
    rerendered_ = false;
    if (!ensure_target(width, height)) return false;
    if (draw_data.TotalVtxCount == 0) {
        // Forces a repaint when widgets return, even if they match the frame last held.
        valid_ = false; // nothing to lay over the picture
        held_.clear();
        return true;
    }
    describe(draw_data, width, height, next_);
    if (!valid_ || next_ != held_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, width, height);
        // glClear obeys the scissor box, so a leftover one would keep old pixels outside it.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(&draw_data);
        // The swap keeps both buffers' storage for reuse; describe clears the older bytes next
        // time.
        held_.swap(next_);
        valid_ = true;
        rerendered_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Half-transparent white is stored as 0.5 in all four channels; over a picture value of 0.2 it
    // gives 0.5 + 0.2 * 0.5 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform1i(layer_uniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    // Vertex ids 0, 1 and 2 become the clip corners (-1, -1), (3, -1) and (-1, 3), which cover the
    // viewport without a vertex buffer.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Depth testing and face culling also stay off, so a later pass that needs them must enable
    // them itself.
    glDisable(GL_BLEND);
    return true;
}

} // namespace tv::desktop
