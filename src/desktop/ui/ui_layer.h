// The UI's own layer: Dear ImGui's frame rendered into a transparent texture that is kept
// while the UI does not change, and blended over the 3D picture every frame.
//
// Owns: the layer's render target, telling whether a frame's UI geometry is the one the layer
// already holds, and the blend onto framebuffer 0.
// Must not touch: the widgets or the scene (it only sees ImGui's draw data).
//
// A phone-like UI stacks several full-screen panels; a software rasteriser pays for each of
// them in every frame. A camera glide changes only the 3D picture, so the layer is blended
// over it in one pass instead.
#pragma once

#include "desktop/gl/gl_api.h"

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace tv::desktop {

class UiLayer {
  public:
    /// Builds the blend program; nullptr with a message on failure.
    static std::unique_ptr<UiLayer> create(std::string* error);
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    /// Brings the layer up to date with this frame's draw data for `width` x `height` pixels
    /// (renders it through the ImGui GL backend only when the geometry changed), then blends
    /// it over framebuffer 0. False when the layer cannot be made (draw the UI directly then).
    bool draw(ImDrawData& draw_data, int width, int height);
    /// Whether the last draw rendered the UI anew.
    bool rerendered() const { return rerendered_; }

  private:
    UiLayer() = default;
    bool ensure_target(int width, int height);
    void release_target();

    GLuint program_ = 0, vao_ = 0;
    GLint layer_uniform_ = -1;
    GLuint fbo_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
    bool rerendered_ = false;
    std::vector<unsigned char> held_, next_; ///< the geometry the layer holds, and this frame's
};

} // namespace tv::desktop
