/*
 * Tests PrefStore, which keeps named ints in a text file: a header line, then one key=value line
 * for each key. A new store shows what the file holds, and set_int changes the value in memory,
 * writes the file and returns whether the change got there. The tests prepare a file, run a store
 * on it and check the outcome through the getters, a second store or the raw bytes. A damaged file
 * is replaced, while one that cannot be read or written stays as it was and the new value lives in
 * memory. The default path tests alter the process environment and restore it.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tv {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so each gets its own empty directory and can use
// the same file names as the others.
class PrefStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "trelvane-prefs-XXXXXX").string();
        // mkdtemp creates the directory and overwrites the six X's in place, so it needs a
        // writable buffer, and the real name can be copied to dir_ only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(dir_, ignored);
    }

    // Replaces the whole content. The stream is a temporary, so it is flushed and closed at the
    // end of the statement, and a store built on the next line sees the complete text.
    static void write_file(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // A file that cannot be opened gives an empty string, the same as an empty file.
    static std::string read_file(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Gives bare names from the top level only, in the unspecified order of directory_iterator.
    // Sort the result before comparing more than one name.
    std::vector<std::string> dir_entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename());
        return names;
    }

    fs::path dir_;
};

TEST_F(PrefStoreTest, ValuesSurviveARestart) {
    const fs::path file = dir_ / "preferences";
    {
        PrefStore store(file);
        EXPECT_TRUE(store.all().empty());
        EXPECT_TRUE(store.set_int("quality", 100));
        // The two ends of int check that writing and parsing lose nothing at the limits, the minus
        // sign of the lowest value included.
        EXPECT_TRUE(store.set_int("lowest", std::numeric_limits<int>::min()));
        EXPECT_TRUE(store.set_int("highest", std::numeric_limits<int>::max()));
        // A second set of the same key overwrites the first: five calls leave four keys, and 250
        // is what comes back.
        EXPECT_TRUE(store.set_int("quality", 250));
        // Spaces and a colon are allowed in a key, because only the equals sign and line breaks
        // have a meaning in the format.
        EXPECT_TRUE(store.set_int("key with spaces: ok", -1));
    }
    const PrefStore reloaded(file);
    EXPECT_EQ(reloaded.path(), file);
    EXPECT_EQ(reloaded.get_int("quality"), 250);
    EXPECT_EQ(reloaded.get_int("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(reloaded.get_int("highest"), std::numeric_limits<int>::max());
    EXPECT_EQ(reloaded.get_int("key with spaces: ok"), -1);
    EXPECT_EQ(reloaded.get_int("absent"), std::nullopt);
    EXPECT_EQ(reloaded.all().size(), 4u);
    // Keys are written in sorted order whatever the order of the calls, so the whole text can be
    // compared.
    EXPECT_EQ(read_file(file),
              "trelvane-preferences 1\nhighest=2147483647\nkey with spaces: ok=-1\n"
              "lowest=-2147483648\nquality=250\n");
    // The temporary sibling of each write is renamed away, never left behind.
    EXPECT_EQ(dir_entries(), std::vector<std::string>{"preferences"});
}

TEST_F(PrefStoreTest, ReadsAWellFormedFile) {
    const fs::path file = dir_ / "preferences";
    // The keys stand out of order here on purpose: reading must not depend on the order that
    // writing produces.
    write_file(file, "trelvane-preferences 1\nb=-7\na=0\n");
    const PrefStore store(file);
    EXPECT_EQ(store.all(), (std::map<std::string, int>{{"a", 0}, {"b", -7}}));
    write_file(file, "trelvane-preferences 1\n");
    EXPECT_TRUE(PrefStore(file).all().empty());
    // The last line may lack its newline, as after editing by hand.
    write_file(file, "trelvane-preferences 1\nlast=1");
    EXPECT_EQ(PrefStore(file).get_int("last"), 1);
}

// One bad line discards the whole file: most of these texts also hold a proper a=1, which must not
// show up. The value has to be a bare decimal int, so 1.5, +1, 0x10, a space on either side and
// 2147483648, one past the highest int, all fail. The header must match exactly, down to case,
// trailing space and carriage return. The last text passes its length, 23 + 4 + 3 = 30 bytes,
// because it holds a zero byte that would otherwise end it.
TEST_F(PrefStoreTest, CorruptFileReadsAsEmptyAndIsReplacedOnWrite) {
    const std::string corrupt[] = {
        "",
        "\n",
        "trelvane-preferences 2\na=1\n",
        "trelvane-preferences 1 \na=1\n",
        "Trelvane-preferences 1\na=1\n",
        "a=1\n",
        "trelvane-preferences 1\r\na=1\r\n",
        "trelvane-preferences 1\na=1\nno equals sign\n",
        "trelvane-preferences 1\na=1\n\nb=2\n",
        "trelvane-preferences 1\n=5\n",
        "trelvane-preferences 1\na=\n",
        "trelvane-preferences 1\na=1.5\n",
        "trelvane-preferences 1\nc=x=3\n",
        "trelvane-preferences 1\na=+1\n",
        "trelvane-preferences 1\na= 1\n",
        "trelvane-preferences 1\na=1 \n",
        "trelvane-preferences 1\na=0x10\n",
        "trelvane-preferences 1\na=2147483648\n",
        "trelvane-preferences 1\na=-99999999999999999999\n",
        std::string("trelvane-preferences 1\na=1\n\xff\x00\x01", 30),
    };
    const fs::path file = dir_ / "preferences";
    for (const std::string& text : corrupt) {
        write_file(file, text);
        PrefStore store(file);
        EXPECT_TRUE(store.all().empty()) << '"' << text << '"';
        EXPECT_TRUE(store.set_int("fresh", 3));
        // A second store reads the file back, which shows that the damaged text was replaced and
        // not appended to.
        EXPECT_EQ(PrefStore(file).all(), (std::map<std::string, int>{{"fresh", 3}}))
            << '"' << text << '"';
    }
}

TEST_F(PrefStoreTest, OversizedFileReadsAsEmpty) {
    const fs::path file = dir_ / "preferences";
    std::ostringstream text;
    text << "trelvane-preferences 1\n";
    // These lines are all well formed and come to about 1.48 million bytes, so only the size can
    // be the reason for an empty result.
    for (int i = 0; i < 100000; ++i) text << "key" << i << '=' << i << '\n';
    write_file(file, text.str());
    EXPECT_TRUE(PrefStore(file).all().empty());
}

TEST_F(PrefStoreTest, CreatesMissingDirectories) {
    // Neither of the two folders exists yet, so the write has to create both levels.
    const fs::path file = dir_ / "config" / "trelvane" / "preferences";
    PrefStore store(file);
    EXPECT_TRUE(store.set_int("n", 5));
    EXPECT_EQ(PrefStore(file).get_int("n"), 5);
}

TEST_F(PrefStoreTest, UnwritableLocationReturnsFalseAndKeepsTheValue) {
    // A regular file where a directory should be defeats even a root user.
    write_file(dir_ / "blocker", "not a directory");
    const fs::path behind_file = dir_ / "blocker" / "sub" / "preferences";
    // A directory standing where the file should be cannot be renamed over.
    fs::create_directories(dir_ / "occupied" / "inside");
    const fs::path onto_directory = dir_ / "occupied";
    for (const fs::path& file : {behind_file, onto_directory}) {
        // The optional lets the constructor run inside the assertion macro while the store stays
        // usable after it.
        std::optional<PrefStore> store;
        ASSERT_NO_THROW(store.emplace(file)) << file;
        EXPECT_TRUE(store->all().empty());
        // Starts as true so that a set_int that throws, and so never assigns, also fails the check
        // for false below.
        bool written = true;
        EXPECT_NO_THROW(written = store->set_int("n", 9)) << file;
        EXPECT_FALSE(written) << file;
        EXPECT_EQ(store->get_int("n"), 9) << file;
    }
    // A failed write cleans up its temporary sibling and leaves what stood there alone.
    std::vector<std::string> names = dir_entries();
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocker", "occupied"}));
    EXPECT_TRUE(fs::exists(dir_ / "occupied" / "inside"));
}

TEST_F(PrefStoreTest, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
    // Opening a FIFO for reading would wait for a writer for ever.
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& file : {fifo, fs::path("/dev/null")}) {
        // symlink_status looks at the entry itself, so a FIFO or device replaced by a regular file
        // would show as a changed type.
        const fs::file_type before = fs::symlink_status(file).type();
        // The callback holds a reference to log, so log is declared before the store and outlives
        // it.
        std::vector<std::string> log;
        PrefStore store(file, [&](const std::string& line) { log.push_back(line); });
        EXPECT_FALSE(store.set_int("n", 9)) << file;
        EXPECT_EQ(store.get_int("n"), 9) << file;
        EXPECT_EQ(fs::symlink_status(file).type(), before) << file;
        // Creating the store and setting one value together log exactly two lines, and the first
        // says what the path is and that settings will not last.
        ASSERT_EQ(log.size(), 2u) << file;
        EXPECT_EQ(log[0], "preferences: " + file.string() + " is a " +
                              (file == fifo ? "FIFO" : "device") +
                              ", not a regular file; settings are kept for this run only");
    }
    EXPECT_EQ(dir_entries(), std::vector<std::string>{"fifo"});
}

TEST_F(PrefStoreTest, ASymlinkedFileIsWrittenThroughTheLink) {
    fs::create_directories(dir_ / "dotfiles");
    write_file(dir_ / "dotfiles" / "preferences", "trelvane-preferences 1\nkept=4\n");
    const fs::path link = dir_ / "preferences";
    // The relative target is resolved from the link's own directory, not from the working
    // directory of the test.
    fs::create_symlink("dotfiles/preferences", link);
    PrefStore store(link);
    // Renaming a new file onto the link would turn the link into a regular file and leave the real
    // one stale, so the write has to go to the target. The old key kept=4 must survive there.
    EXPECT_TRUE(store.set_int("added", 1));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file(dir_ / "dotfiles" / "preferences"),
              "trelvane-preferences 1\nadded=1\nkept=4\n");
}

TEST_F(PrefStoreTest, AFileThatCannotBeReadIsNotOverwritten) {
    std::vector<fs::path> files;
    const fs::path oversized = dir_ / "oversized";
    // 2 << 20 is 2097152 bytes of filler. Unlike damaged text of ordinary size, which is replaced,
    // a file too large to be read must stay, since its content is unknown to the store.
    write_file(oversized, "trelvane-preferences 1\n" + std::string(2 << 20, '#'));
    files.push_back(oversized);
    // Permissions do not stop root, so this case shows only for other users.
    if (::geteuid() != 0) {
        const fs::path locked = dir_ / "locked";
        write_file(locked, "trelvane-preferences 1\nother=1\n");
        fs::permissions(locked, fs::perms::none);
        files.push_back(locked);
    }
    for (const fs::path& file : files) {
        // Asking for the size needs no read permission on the file itself, so this works for the
        // locked one too.
        const std::uintmax_t size = fs::file_size(file);
        std::vector<std::string> log;
        PrefStore store(file, [&](const std::string& line) { log.push_back(line); });
        EXPECT_FALSE(store.set_int("n", 2)) << file;
        EXPECT_EQ(store.get_int("n"), 2);
        EXPECT_EQ(fs::file_size(file), size) << file;
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log.back().find(file.string()), std::string::npos) << log.back();
        EXPECT_NE(log.back().find("kept for this run only"), std::string::npos) << log.back();
    }
}

// Another program (an editor, a second instance) changes the file while the app runs: its
// keys stand, and a write changes only the keys this run set.
TEST_F(PrefStoreTest, AWriteKeepsWhatOthersChangedMeanwhile) {
    const fs::path file = dir_ / "preferences";
    write_file(file, "trelvane-preferences 1\nmine=1\nremoved=2\ntheirs=3\n");
    PrefStore store(file);
    // From here on mine counts as set by this run, which matters at the next write.
    EXPECT_TRUE(store.set_int("mine", 10));
    write_file(file, "trelvane-preferences 1\nadded=4\nmine=11\ntheirs=30\n");
    EXPECT_TRUE(store.set_int("new", 5));
    // Setting only new also writes mine=10 over the other program's 11, because this run set mine
    // earlier. The other program's added=4 and theirs=30 are taken over, and removed stays gone.
    EXPECT_EQ(read_file(file), "trelvane-preferences 1\nadded=4\nmine=10\nnew=5\ntheirs=30\n");
    // The store takes on the merged values too, so its getters agree with the file after the
    // write.
    EXPECT_EQ(store.get_int("theirs"), 30);
    EXPECT_EQ(store.get_int("removed"), std::nullopt);
}

// A file the user may not write is left as it is, like one that cannot be read, whether it was
// read-only from the start or became so while the app ran; its values still count.
TEST_F(PrefStoreTest, AReadOnlyFileIsNotReplaced) {
    const std::string text = "trelvane-preferences 1\nother=1\n";
    for (const bool from_the_start : {true, false}) {
        const fs::path file = dir_ / (from_the_start ? "read-only" : "made-read-only");
        write_file(file, text);
        if (from_the_start) fs::permissions(file, fs::perms(0444));
        std::vector<std::string> log;
        PrefStore store(file, [&](const std::string& line) { log.push_back(line); });
        EXPECT_EQ(store.get_int("other"), 1) << file;
        // Renaming over a file needs write permission on its directory, not on the file, so
        // read-only mode alone would not stop a replacement. The store has to notice the mode at
        // the time of the write.
        if (!from_the_start) fs::permissions(file, fs::perms(0444));
        EXPECT_FALSE(store.set_int("n", 2)) << file;
        EXPECT_EQ(store.get_int("n"), 2) << file;
        EXPECT_EQ(read_file(file), text) << file;
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444)) << file;
        ASSERT_FALSE(log.empty()) << file;
        EXPECT_EQ(log.back(), "preferences: " + file.string() +
                                  " is read-only; the change is kept for this run only");
    }
}

// An equals sign or a line break in a key would make its line read back as something else, and an
// empty key would give a line that makes the file count as damaged.
TEST_F(PrefStoreTest, RefusesKeysTheFormatCannotHold) {
    const fs::path file = dir_ / "preferences";
    PrefStore store(file);
    for (const std::string key : {"", "a=b", "=", "two\nlines", "cr\r"}) {
        EXPECT_FALSE(store.set_int(key, 1)) << '"' << key << '"';
        // A refused key is not even kept in memory, unlike a valid key whose write fails.
        EXPECT_EQ(store.get_int(key), std::nullopt);
    }
    EXPECT_TRUE(store.all().empty());
    // No file appears, so merely creating a store does not write one either.
    EXPECT_FALSE(fs::exists(file));
}

// Environment variables belong to the whole process, so both are saved before each test and
// restored after it, or later tests would see the changed values.
class DefaultPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        save("XDG_CONFIG_HOME", xdg_);
        save("HOME", home_);
    }
    void TearDown() override {
        restore("XDG_CONFIG_HOME", xdg_);
        restore("HOME", home_);
    }
    // A null value removes the variable, which is a different case from setting it to an empty
    // string.
    static void set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

  private:
    // Copies the text, since the pointer from getenv may not stay valid once the variable is
    // changed. A slot left empty records that the variable was unset.
    static void save(const char* name, std::optional<std::string>& slot) {
        if (const char* value = std::getenv(name)) slot = value;
    }
    static void restore(const char* name, const std::optional<std::string>& slot) {
        set(name, slot ? slot->c_str() : nullptr);
    }
    std::optional<std::string> xdg_;
    std::optional<std::string> home_;
};

TEST_F(DefaultPathTest, FollowsTheConfigDirectoryConvention) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // XDG_CONFIG_HOME counts only when it is an absolute path; a relative or empty one falls back
    // to .config under HOME. With HOME empty or unset as well, the result is a hidden file
    // relative to the working directory.
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/trelvane/preferences"},
        {"/cfg", nullptr, "/cfg/trelvane/preferences"},
        {"relative/cfg", "/home/u", "/home/u/.config/trelvane/preferences"},
        {"", "/home/u", "/home/u/.config/trelvane/preferences"},
        {nullptr, "/home/u", "/home/u/.config/trelvane/preferences"},
        {nullptr, "", ".trelvane-preferences"},
        {nullptr, nullptr, ".trelvane-preferences"},
    };
    for (const Case& c : cases) {
        set("XDG_CONFIG_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(PrefStore::default_path(), fs::path(c.expected))
            << "XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

} // namespace
} // namespace tv
