// The GL renderer of the 3D scene: meshes (instanced), sprites and captions under the active
// camera, drawn into an offscreen target and copied onto the bound framebuffer.
//
// Owns: GPU copies of meshes (re-uploaded when a mesh's version changes), the per-frame
// instance buffer, the programs, the caption atlas texture, the render targets and the last
// picture of the 3D scene with what it showed (so an unchanged scene is not drawn again).
// Must not touch: the scene (it only reads it) or the UI.
//
// Multisampling: 4x where the driver offers it. A software rasteriser pays several times the
// fill cost for it, so there, while the 3D picture changes from frame to frame (a camera
// glide), frames are drawn single-sampled, and the picture is drawn once more with 4x as soon
// as it holds still. Pictures asked for at best quality are always 4x.
//
// Needs a current GL 3.3 core context for its whole life.
#pragma once

#include "desktop/gl/caption_font.h"
#include "desktop/gl/draw_quality.h"
#include "desktop/gl/scene_view.h"

#include "desktop/gl/gl_api.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tv {
class Scene;
}

namespace tv::desktop {

struct RenderStats {
    bool redrawn = false; ///< false when the last picture was shown again
    int samples = 1;      ///< samples per pixel of the picture shown
    std::size_t draw_calls = 0;
    std::size_t instances = 0;
    std::size_t meshes_uploaded = 0; ///< this frame
};

class SceneRenderer {
  public:
    /// Builds the programs and static buffers; nullptr with a message on failure.
    static std::unique_ptr<SceneRenderer> create(std::string* error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Puts what the active camera sees, on the camera's background, into framebuffer 0 for a
    /// viewport of `viewport` pixels. Leaves depth test, culling and blending off and
    /// framebuffer 0 bound.
    void draw(const Scene& scene, Vec2 viewport, DrawQuality quality);
    /// A frame whose 3D view is hidden (a page covers the window): the window is only
    /// cleared; the last picture is kept for when the view shows again.
    void draw_hidden(Vec2 viewport);
    const RenderStats& stats() const { return stats_; }
    /// Where the captions of the last frame drawn stand: one box (x, y, width, height) in
    /// viewport pixels from the top left per caption, plate included.
    const std::vector<std::array<float, 4>>& caption_boxes() const { return caption_boxes_; }

  private:
    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        std::uint64_t version = 0;
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei index_count = 0;
        GLenum index_type = GL_UNSIGNED_INT;
        long last_used = 0;
    };
    struct MeshProgram {
        GLuint id = 0;
        bool failed = false;
        GLint view_projection = -1, light = -1, eye = -1, forward = -1, orthographic = -1;
    };
    struct FlatShape {
        GLuint vao = 0, vertices = 0;
        GLsizei count = 0;
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int samples = 0;
    };
    /// What a picture showed, to tell whether the next frame would look the same.
    struct Shown {
        std::vector<float> header, instances, sprites, captions;
        std::vector<std::uint64_t> keys;
        bool operator==(const Shown& o) const = default;
    };

    SceneRenderer() = default;
    bool init(std::string* error);
    GpuMesh* gpu_mesh(const std::shared_ptr<Mesh>& mesh);
    void upload(GpuMesh& gpu, const Mesh& mesh);
    void release(GpuMesh& gpu);
    void drop_unused_meshes();
    void describe(const FrameContents& frame, const CameraView& view, Vec2 viewport, float ui_scale,
                  Shown& out);
    void describe_caption(const CaptionItem& caption, const CameraView& view, Vec2 viewport,
                          float ui_scale, Shown& out);
    void merge_large_batches(FrameContents& frame);
    void upload_instances();
    void render(const FrameContents& frame, const CameraView& view, Vec2 viewport);
    void draw_batch(const MeshBatch& batch, std::size_t first_instance, const CameraView& view);
    void draw_sprite(const SpriteItem& sprite, const CameraView& view);
    void draw_captions(const CameraView& view);
    bool ensure_targets(int width, int height);
    void release_targets();
    /// The program of a look, built the first time it is needed; nullptr if it failed.
    const MeshProgram* mesh_program(int shading);
    void use_mesh_program(int shading, const CameraView& view);

    MeshProgram mesh_programs_[7];
    std::string program_error_;
    GLuint flat_program_ = 0, caption_program_ = 0;
    GLint flat_mvp_ = -1, flat_color_ = -1;
    GLint caption_vp_ = -1, caption_atlas_ = -1;
    int current_program_ = -1;
    GLuint instance_buffer_ = 0;
    std::size_t instance_capacity_ = 0;
    std::vector<std::size_t> opaque_offsets_, blended_offsets_;
    FlatShape shapes_[3];
    CaptionFont caption_font_;
    GLuint caption_texture_ = 0, caption_vao_ = 0, caption_buffer_ = 0;
    std::size_t caption_capacity_ = 0;
    std::vector<std::array<float, 4>> caption_boxes_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    /// A large opaque batch drawn as one mesh (software rasterisers), kept while its copies
    /// stay the same.
    struct Merged {
        const Mesh* source = nullptr;
        std::uint64_t version = 0;
        Shading shading = Shading::Lit;
        bool front_clockwise = true;
        std::vector<MeshInstance> instances;
        std::shared_ptr<Mesh> mesh;
        long last_used = 0;
    };
    std::vector<Merged> merged_;
    long frame_ = 0;
    RenderStats stats_;

    // Render targets: a multisampled one where the driver has it, and the plain picture that
    // keeps the last frame, so that a frame that would look the same only copies it.
    Target multisampled_, picture_;
    int target_width_ = 0, target_height_ = 0;
    int max_samples_ = 0;
    bool software_ = false;
    Shown shown_, next_;
    bool shown_valid_ = false;   ///< shown_ describes the last picture drawn
    bool picture_valid_ = false; ///< picture_ holds that picture
    int picture_samples_ = 0;    ///< and was drawn with this many samples
};

} // namespace tv::desktop
