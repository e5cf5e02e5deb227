// PNG files: writing what the renderer read back, reading pictures back for checks.
//
// Owns: the row order (GL reads bottom-up, PNG is top-down) and the opaque alpha of pictures.
// Must not touch: GL or the scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv::desktop {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; ///< rows top to bottom, 4 bytes a pixel

    /// The pixel at (x, y), y counted from the top; {0, 0, 0, 0} outside.
    std::uint32_t at(int x, int y) const;
};

/// Writes `rgba` (`width` x `height`, rows bottom to top as GL reads them) as a PNG with
/// every alpha set to 255. False with a message on failure.
bool write_png_bottom_up(const std::string& path, int width, int height,
                         std::vector<std::uint8_t> rgba, std::string* error);

/// The same picture as the bytes of a PNG file, in `png`.
bool encode_png_bottom_up(int width, int height, std::vector<std::uint8_t> rgba, std::string* png,
                          std::string* error);

/// A picture of rows read bottom to top (as GL reads them), turned the right way up.
Picture picture_from_bottom_up(int width, int height, const std::vector<std::uint8_t>& rgba);

/// Reads a PNG (any channel count) as RGBA; an empty picture on failure.
Picture read_png(const std::string& path);

} // namespace tv::desktop
