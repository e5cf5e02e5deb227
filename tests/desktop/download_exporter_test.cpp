#include "desktop/files/download_exporter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// An export handed to the download path keeps its name and bytes; a name with a folder in it
// is refused with the reason.
TEST(DownloadExporter, HandsTheExportOverUnderItsName) {
    const fs::path dir =
        fs::temp_directory_path() / ("trelvane-downloads-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ::setenv("XDG_DOWNLOAD_DIR", dir.c_str(), 1);
    tv::desktop::DownloadExporter out;
    const tv::ExportOutcome saved = out.save("trelvane-2026-12-24_06-00-00", ".csv", "x_m\n0\n");
    ASSERT_TRUE(saved.ok) << saved.error;
    std::ifstream in(dir / "trelvane-2026-12-24_06-00-00.csv");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "x_m\n0\n");
    const tv::ExportOutcome refused = out.save("../elsewhere", ".csv", "x");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
    ::unsetenv("XDG_DOWNLOAD_DIR");
    fs::remove_all(dir);
}

} // namespace
