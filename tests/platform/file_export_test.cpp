/*
 * Checks where exports go, what they are called and how they are written. The folder lookup and
 * the name stem are tested as plain functions with their inputs passed in, so they need neither
 * the real environment nor the clock. The writing tests use a real temporary folder that the
 * fixture removes after each test. They check the bytes on disk as well as the reported outcome,
 * since an existing file has to survive an export.
 */
#include "platform/file_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

using namespace tv;
namespace fs = std::filesystem;

TEST(FileExport, DocumentsFolderFollowsTheXdgUserDirectories) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        const char* user_dirs;
        std::optional<std::string> expected;
    };
    // The order of preference is the variable, then the entry in the user directories text, then
    // Documents under HOME. A relative path at either of the first two steps is skipped, and
    // without HOME or another source there is no folder.
    const Case cases[] = {
        {"variable wins",
         {{"XDG_DOCUMENTS_DIR", "/data/docs"}, {"HOME", "/home/a"}},
         "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"",
         "/data/docs"},
        {"file under home",
         {{"HOME", "/home/a"}},
         "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n",
         "/home/a/Papers"},
        {"absolute in file", {{"HOME", "/home/a"}}, "XDG_DOCUMENTS_DIR=\"/srv/d\"", "/srv/d"},
        {"relative in file is ignored",
         {{"HOME", "/home/a"}},
         "XDG_DOCUMENTS_DIR=\"docs\"",
         "/home/a/Documents"},
        {"nothing set", {{"HOME", "/home/a"}}, "", "/home/a/Documents"},
        {"relative variable is ignored",
         {{"XDG_DOCUMENTS_DIR", "x"}, {"HOME", "/home/a"}},
         "",
         "/home/a/Documents"},
        {"no home", {}, "", std::nullopt},
    };
    for (const Case& c : cases) {
        // Looks names up in the case's own map, so the variables of the machine running the test
        // have no influence.
        auto env = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(documents_folder(env, c.user_dirs), c.expected) << c.name;
    }
}

TEST(FileExport, NamesCarryTheDateAndTime) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026. The
    // one-digit fields check the zero padding.
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 4;
    t.tm_hour = 7;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(export_stem(t), "trelvane-2026-12-04_07-05-09");
}

class FolderExport : public ::testing::Test {
  protected:
    // The process id keeps test runs at the same time apart. Tests within one process share this
    // path, so each must leave it empty for the next.
    fs::path dir = fs::temp_directory_path() / ("trelvane-export-" + std::to_string(::getpid()));
    // Removing a folder that was never made is not an error.
    void TearDown() override { fs::remove_all(dir); }
    // Reads in binary mode so that line ends aren't translated before the comparison.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// A taken name is never overwritten: the next export gets a numbered name, and the folder is
// made on the way.
TEST_F(FolderExport, NeverReplacesAFileAndMakesTheFolder) {
    // Neither level exists yet, so the first save has to create both.
    FolderExporter out((dir / "Docs" / "Trelvane").string());
    const ExportOutcome first = out.save("t", ".csv", "one");
    ASSERT_TRUE(first.ok) << first.error;
    const ExportOutcome second = out.save("t", ".csv", "two");
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(fs::path(first.where).filename(), "t.csv");
    // Numbering starts at 2, as the plain name counts as the first.
    EXPECT_EQ(fs::path(second.where).filename(), "t-2.csv");
    EXPECT_EQ(read(first.where), "one");
    EXPECT_EQ(read(second.where), "two");
}

TEST_F(FolderExport, ALinkInTheWayIsNotFollowedAndFailuresSaySo) {
    fs::create_directories(dir);
    const fs::path target = dir / "elsewhere.txt";
    { std::ofstream(target) << "keep"; }
    fs::create_symlink(target, dir / "t.csv");
    std::string error;
    // The link's own name counts as taken, even though the link points elsewhere.
    EXPECT_FALSE(write_new_file((dir / "t.csv").string(), "new", &error));
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    EXPECT_EQ(read(target), "keep");

    // A file where the folder should be: the export fails with the reason.
    { std::ofstream(dir / "blocked") << "x"; }
    // A folder can't be created below a regular file, so the save fails before it can write.
    const ExportOutcome r =
        FolderExporter((dir / "blocked" / "Trelvane").string()).save("t", ".csv", "d");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("blocked"), std::string::npos) << r.error;
    EXPECT_FALSE(FolderExporter("").save("t", ".csv", "d").ok);
}

} // namespace
