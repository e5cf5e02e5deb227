// Keeping problems by name: a name is a file's name and never a path, the newest is listed
// first, and a problem of the same name is replaced only when asked.
#include "platform/problem_shelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace tv;
namespace fs = std::filesystem;

// Spaces, dots and non-ASCII letters inside a name are fine. A leading dot, a trailing space, a
// control character, a separator or a byte that is not valid UTF-8 is refused. The longest length
// is itself still allowed, and one more is not.
TEST(ProblemName, AFileNameIsTakenAndAPathNever) {
    const struct {
        std::string name;
        bool taken;
    } cases[] = {
        {"Oak beam", true},
        {"2026-12-24 05.41", true},
        {"Brücke für Anna (v2)", true},
        {"", false},
        {"   ", false},
        {"../Oak", false},
        {"a/b", false},
        {"a\\b", false},
        {".hidden", false},
        {"..", false},
        {"beam ", false},
        {"tab\there", false},
        {"what?", false},
        {"C:beam", false},
        {std::string("bad\xff", 4), false},
        {std::string(longest_problem_name, 'x'), true},
        {std::string(longest_problem_name + 1, 'x'), false},
    };
    // problem_name_fault returns nothing for a usable name and the message otherwise, hence the
    // negation.
    for (const auto& c : cases) EXPECT_EQ(!problem_name_fault(c.name), c.taken) << c.name;
    EXPECT_EQ(*problem_name_fault("a/b"),
              "A name cannot hold / or \\: it names a file, not a folder.");
}

TEST(ProblemName, OfferedNameAndDateFollowTheLocalTime) {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 24;
    t.tm_hour = 5;
    t.tm_min = 41;
    EXPECT_EQ(problem_stem(t), "2026-12-24 05.41");
    // The offered name must pass the name check itself, which is why the time has a dot: a colon
    // is refused, as in C:beam above.
    EXPECT_FALSE(problem_name_fault(problem_stem(t)));
    EXPECT_EQ(kept_date(t), "24 Dec 2026, 05:41");
}

class FolderShelfTest : public ::testing::Test {
  protected:
    // The process id keeps test programs running at the same time apart. Only the path is made
    // here; the directory appears when a test first keeps something.
    fs::path dir = fs::temp_directory_path() / ("trelvane-shelf-" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(FolderShelfTest, KeepsListsNewestFirstAndReplacesOnlyWhenAsked) {
    FolderShelf shelf((dir / "Trelvane").string());
    EXPECT_TRUE(shelf.list().empty()) << "no folder yet is no problem kept";
    // The first keep has to create the folder and its parent, since neither exists yet.
    ASSERT_TRUE(shelf.keep("Oak", "first", false).ok);
    ASSERT_TRUE(shelf.keep("Birch", "second", false).ok);
    // The same second on a coarse clock still lists the later one first.
    fs::last_write_time(dir / "Trelvane/Oak.trelvane.json",
                        fs::last_write_time(dir / "Trelvane/Birch.trelvane.json") -
                            std::chrono::milliseconds(5));
    { std::ofstream(dir / "Trelvane/notes.txt") << "not a problem"; }
    const auto kept = shelf.list();
    // Three files lie in the folder, but notes.txt lacks the .trelvane.json ending and is not
    // listed. The names come back without that ending.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name, "Birch");
    EXPECT_EQ(kept[1].name, "Oak");

    EXPECT_TRUE(shelf.has("Oak"));
    const ExportOutcome again = shelf.keep("Oak", "other", false);
    EXPECT_FALSE(again.ok);
    EXPECT_NE(again.error.find("already exists"), std::string::npos) << again.error;
    std::string error;
    // The refused keep must not have touched the content, so the first text is still there.
    EXPECT_EQ(shelf.read("Oak", &error), "first");
    ASSERT_TRUE(shelf.keep("Oak", "replaced", true).ok);
    EXPECT_EQ(shelf.read("Oak", &error), "replaced");
    // A missing problem gives an empty result, and the error names the file that was looked for.
    EXPECT_FALSE(shelf.read("Ash", &error));
    EXPECT_NE(error.find("Ash.trelvane.json"), std::string::npos) << error;
}

// The in-memory shelf follows the same rules without files: the latest kept comes first, and an
// existing name needs the replace flag. Replacing Oak counts as keeping it anew, so it moves ahead
// of Birch.
TEST(MemoryShelfTest, BehavesAsTheFolder) {
    MemoryShelf shelf;
    ASSERT_TRUE(shelf.keep("Oak", "first", false).ok);
    ASSERT_TRUE(shelf.keep("Birch", "second", false).ok);
    EXPECT_EQ(shelf.list().front().name, "Birch");
    EXPECT_FALSE(shelf.keep("Oak", "x", false).ok);
    EXPECT_TRUE(shelf.keep("Oak", "x", true).ok);
    EXPECT_EQ(shelf.list().front().name, "Oak");
}

} // namespace
