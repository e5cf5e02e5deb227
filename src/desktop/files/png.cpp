/*
 * Converts between the bottom-up rows of a GL read and the top-down rows of a Picture or a PNG,
 * with stb handling the format. Writing encodes to memory first and then makes one atomic file
 * write, so a picture that cannot be encoded leaves the file at that path untouched. Buffer sizes
 * are checked before rows are copied.
 */
#include "desktop/files/png.h"

#include "platform/safe_file.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace tv::desktop {

// Packs red in the top byte and alpha in the lowest, so opaque red gives 0xFF0000FF.
std::uint32_t Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)) *
                                  4];
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

Picture picture_from_bottom_up(int width, int height, const std::vector<std::uint8_t>& rgba) {
    Picture p;
    const std::size_t row = static_cast<std::size_t>(width > 0 ? width : 0) * 4;
    // The buffer must hold exactly width * height * 4 bytes, since the row copies below rely on
    // it; otherwise the result stays empty at 0 x 0.
    if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<std::size_t>(height))
        return p;
    p.width = width;
    p.height = height;
    p.rgba.resize(rgba.size());
    // With height 3, output row 0 comes from input row 2, and output row 2 from input row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&p.rgba[static_cast<std::size_t>(y) * row],
                    &rgba[static_cast<std::size_t>(height - 1 - y) * row], row);
    return p;
}

bool encode_png_bottom_up(int width, int height, std::vector<std::uint8_t> rgba, std::string* png,
                          std::string* error) {
    const std::size_t row = static_cast<std::size_t>(width > 0 ? width : 0) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<std::size_t>(height)) {
        if (error) *error = "no picture to write";
        return false;
    }
    // Pictures are opaque whatever the framebuffer's alpha held.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    std::vector<std::uint8_t> flipped(rgba.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                    &rgba[static_cast<std::size_t>(height - 1 - y) * row], row);
    // The callback appends, so old bytes must go first; the size check above returns before this
    // and leaves them in place.
    png->clear();
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, png, width, height, 4, flipped.data(),
                                static_cast<int>(row))) {
        if (error) *error = "cannot encode the picture";
        return false;
    }
    return true;
}

bool write_png_bottom_up(const std::string& path, int width, int height,
                         std::vector<std::uint8_t> rgba, std::string* error) {
    // Encoded in memory, then written by the one writer that checks every write, the flush
    // and the close (the library's own file output does not).
    std::string png;
    if (!encode_png_bottom_up(width, height, std::move(rgba), &png, error)) {
        if (error) *error += " for " + path;
        return false;
    }
    return write_file_atomically(path, png, error);
}

Picture read_png(const std::string& path) {
    Picture p;
    int channels = 0;
    // The final 4 makes stb expand the pixels to RGBA; channels receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return {};
    // The pixels are copied because stb's buffer is freed next.
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) *
                                   static_cast<std::size_t>(p.height) * 4);
    stbi_image_free(data);
    return p;
}

} // namespace tv::desktop
