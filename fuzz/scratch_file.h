// One file in a private temporary folder, rewritten with each input, for the fuzz targets that
// read files through their public entry points. libFuzzer ends without running exit handlers,
// so the folder is made under $TMPDIR, which the fuzz script points at a folder it removes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trelvane-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

/// `name` in the scratch folder, holding exactly `data`.
inline std::filesystem::path scratch_file(const char* name, const std::uint8_t* data,
                                          std::size_t size) {
    const std::filesystem::path file = scratch_folder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) std::abort();
    return file;
}

} // namespace fuzz
