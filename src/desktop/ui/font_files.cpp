#include "desktop/ui/font_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tv::desktop {

namespace {

std::vector<std::filesystem::path> font_folders() {
    std::vector<std::filesystem::path> out;
    std::string data_dirs = "/usr/local/share:/usr/share";
    if (const char* env = std::getenv("XDG_DATA_DIRS"); env && *env)
        data_dirs = std::string(env) + ":" + data_dirs;
    std::stringstream in(data_dirs);
    std::string dir;
    while (std::getline(in, dir, ':'))
        if (!dir.empty()) {
            out.push_back(std::filesystem::path(dir) / "fonts/truetype/dejavu");
            out.push_back(std::filesystem::path(dir) / "fonts/dejavu");
            out.push_back(std::filesystem::path(dir) / "fonts/TTF");
        }
    return out;
}

} // namespace

std::vector<unsigned char> read_font_file(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const auto& folder : font_folders()) {
        std::ifstream in(folder / name, std::ios::binary);
        if (!in) continue;
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        if (!bytes.empty()) return bytes;
    }
    return {};
}

const unsigned short* font_glyph_ranges() {
    static constexpr unsigned short ranges[] = {
        0x0020, 0x00FF, // Basic Latin and Latin-1 (degree sign, superscripts, micro sign)
        0x0391, 0x03C9, // Greek (sigma, delta)
        0x2010, 0x2027, // dashes, quotes, bullet, ellipsis
        0x2070, 0x2079, // superscript digits
        0x2190, 0x2193, // arrows
        0x2206, 0x2206, // increment (delta)
        0x2212, 0x2212, // minus sign
        0x221A, 0x221A, // square root
        0x221E, 0x221E, // infinity
        0x2248, 0x2248, // almost equal
        0x2260, 0x2260, // not equal
        0x2264, 0x2265, // less-than or equal, greater-than or equal
        0,
    };
    return ranges;
}

} // namespace tv::desktop
