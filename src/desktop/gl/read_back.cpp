/*
 * Copies the current back buffer into memory and, for waiting requests, encodes it once and gives
 * them all the same result. It must run after drawing and before the swap.
 */
#include "desktop/gl/read_back.h"

#include "desktop/files/png.h"
#include "desktop/gl/gl_api.h"

namespace tv::desktop {

std::vector<unsigned char> read_back_buffer(Vec2 size, std::string* error) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                                      4);
    // The back buffer holds the frame until the swap.
    glReadBuffer(GL_BACK);
    // Rows follow each other without padding, as the buffer of w * h * 4 bytes expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        if (error)
            *error = "reading the picture back failed (GL error " + std::to_string(status) + ")";
        return {};
    }
    return pixels;
}

void hand_over_picture(Vec2 size, std::vector<Scene::PictureDone> waiting) {
    std::string error, png;
    std::vector<unsigned char> pixels = read_back_buffer(size, &error);
    const bool ok =
        !pixels.empty() && encode_png_bottom_up(static_cast<int>(size.x), static_cast<int>(size.y),
                                                std::move(pixels), &png, &error);
    // The flag tells a callback how to read the string: PNG bytes on success, the reason on
    // failure.
    for (Scene::PictureDone& done : waiting) done(ok, ok ? png : error);
}

} // namespace tv::desktop
