/*
 * Checks which values link settings accept and which files they may be read from. The first test
 * calls the validators directly, with no file involved. The file tests write a links.conf into a
 * temporary directory of their own, load it into fresh settings, then compare both the values and
 * the exact list of problems. A refused line or file must leave a message and the built-in default
 * behind, so expectations are often stated against a default-constructed LinkSettings.
 */
#include "shell/link_settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tv {
namespace {

namespace fs = std::filesystem;

// Ends with a newline, so text appended to it starts a line of its own. It is 73 bytes long, which
// the size cases subtract from the cap.
const std::string good_lines = "# ours\n"
                               "feedback_address = mail@ours.example\n"
                               "store_package = org.ours.app\n";

// `bytes` bytes of short comment lines.
std::string comment_lines(std::size_t bytes) {
    // Position 63 of every 64 gets the newline, giving lines of 63 '#' characters. They stay far
    // below the 4096-byte line limit, so only the total size can be refused.
    std::string text;
    while (text.size() < bytes) text += text.size() % 64 == 63 ? '\n' : '#';
    return text;
}

// Starts from default settings and no problems on every read, so nothing carries over between
// cases.
struct Read {
    LinkSettings settings;
    std::vector<std::string> problems;
};

Read read(const fs::path& file) {
    Read r;
    read_link_settings(file, r.settings, r.problems);
    return r;
}

// Calls with the same directory overwrite the same links.conf, so read one case before putting the
// next.
fs::path put(const TempDir& dir, const std::string& text, fs::perms perms = fs::perms(0644)) {
    const fs::path file = dir / "links.conf";
    // Binary mode keeps the byte count exact for the size cases. The temporary stream closes at
    // the end of this statement, so the text is on disk before anyone reads it.
    std::ofstream(file, std::ios::binary) << text;
    // Set explicitly because creation is subject to the umask, and overwriting a file keeps the
    // mode the previous case gave it.
    fs::permissions(file, perms);
    return file;
}

// The address and the package go into URLs as they are, so anything that would change the
// URL's meaning (a query, a path, spaces, control bytes) must be refused.
TEST(LinkSettings, ValuesThatWouldChangeTheUrlAreRefused) {
    struct Case {
        bool (*valid)(const std::string&);
        std::string value;
        bool expected;
    };
    // The overlong values, 201 letters and 8 + 2000 = 2008 characters, hold plain letters, so it
    // is not a forbidden character that gets them refused.
    const Case cases[] = {
        {tv::valid_feedback_address, "feedback@example.org", true},
        {tv::valid_feedback_address, "first.last+app-1@mail.example.org", true},
        {tv::valid_feedback_address, "a@b?subject=x", false},
        {tv::valid_feedback_address, "a&b@example.org", false},
        {tv::valid_feedback_address, "a=b@example.org", false},
        {tv::valid_feedback_address, "a%40b@example.org", false},
        {tv::valid_feedback_address, "a b@example.org", false},
        {tv::valid_feedback_address, "a@@example.org", false},
        {tv::valid_feedback_address, "@example.org", false},
        {tv::valid_feedback_address, "a@", false},
        {tv::valid_store_package, "org.example.trelvane", true},
        {tv::valid_store_package, "org_example.app2", true},
        {tv::valid_store_package, "org/example", false},
        {tv::valid_store_package, "org.example?x=1", false},
        {tv::valid_store_package, "", false},
        {tv::valid_store_package, std::string(201, 'a'), false},
        {tv::valid_web_address, "https://example.org/trelvane/privacy", true},
        {tv::valid_web_address, "http://example.org/p?lang=en&x=1", true},
        {tv::valid_web_address, "https://example.org/a b", false},
        {tv::valid_web_address, "https://example.org/\x1b[2J", false},
        {tv::valid_web_address, "https://example.org/\n", false},
        {tv::valid_web_address, "https://example.org/\x7f", false},
        {tv::valid_web_address, "ftp://example.org/", false},
        {tv::valid_web_address, "javascript:alert(1)", false},
        {tv::valid_web_address, "https://" + std::string(2000, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.valid(c.value), c.expected) << c.value;
}

TEST(LinkSettingsFile, AGoodFileOverridesItsValues) {
    TempDir dir;
    const Read r = read(put(dir, good_lines));
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(r.settings.feedback_address, "mail@ours.example");
    EXPECT_EQ(r.settings.store_package, "org.ours.app");
    // A key the file does not mention keeps its default.
    EXPECT_EQ(r.settings.privacy_policy_url, LinkSettings().privacy_policy_url);
    // A missing file is normal and reports nothing.
    EXPECT_TRUE(read(dir / "absent.conf").problems.empty());
}

TEST(LinkSettingsFile, AFileThatIsTooBigOrOpenToOthersIsRefusedWhole) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string text;
        fs::perms perms;
        std::string problem;
    };
    const std::string file = (dir / "links.conf").string();
    const Case cases[] = {
        {"one endless line", good_lines + std::string(300 * 1024, 'x'), fs::perms(0644),
         file + " is larger than 65536 bytes; its settings are not used"},
        {"just over the cap", good_lines + comment_lines(65536 - good_lines.size() + 1),
         fs::perms(0644), file + " is larger than 65536 bytes; its settings are not used"},
        {"writable by the group", good_lines, fs::perms(0664),
         file + " is not used: it must belong to you or to root and be writable by no one else"},
        {"writable by anyone", good_lines, fs::perms(0646),
         file + " is not used: it must belong to you or to root and be writable by no one else"},
    };
    for (const Case& c : cases) {
        const Read r = read(put(dir, c.text, c.perms));
        // Comparing the whole list also shows that the endless line is reported once, for the
        // file's size, and not again for its length.
        EXPECT_EQ(r.problems, std::vector<std::string>{c.problem}) << c.what;
        EXPECT_EQ(r.settings.feedback_address, LinkSettings().feedback_address) << c.what;
    }
    // A file at the cap is still read.
    const Read at_cap = read(put(dir, good_lines + comment_lines(65536 - good_lines.size())));
    // 73 bytes of settings plus 65463 of comments make exactly 65536; one more byte is the "just
    // over the cap" case.
    EXPECT_TRUE(at_cap.problems.empty());
    EXPECT_EQ(at_cap.settings.store_package, "org.ours.app");
}

// The browser's files belong to everyone; the page's own file is read all the same, a file on
// disk of the same mode is not.
TEST(LinkSettingsFile, ThePagesOwnFileIsReadWhateverItsMode) {
    TempDir dir;
    const fs::path file =
        put(dir, good_lines + "store_page_url = https://store.example/ours\n", fs::perms(0666));
    Read page;
    read_link_settings(file, page.settings, page.problems, LinkFile::page_bundle);
    // The message is evaluated only on failure, when the list has a front element.
    EXPECT_TRUE(page.problems.empty()) << page.problems.front();
    EXPECT_EQ(page.settings.feedback_address, "mail@ours.example");
    EXPECT_EQ(page.settings.store_page_url, "https://store.example/ours");
    EXPECT_EQ(read(file).problems.size(), 1u) << "a file on disk that anyone may write is used";
}

TEST(LinkSettingsFile, TheStorePageIsAWebAddressAndNoneByDefault) {
    TempDir dir;
    EXPECT_EQ(LinkSettings().store_page_url, "");
    const Read r = read(put(dir, "store_page_url = market://details?id=org.ours\n"));
    // Messages carry the path, the line number counted from 1, and the key.
    EXPECT_EQ(r.problems, std::vector<std::string>{(dir / "links.conf").string() +
                                                   ":1: store_page_url is not valid"});
    EXPECT_EQ(r.settings.store_page_url, "");
}

TEST(LinkSettingsFile, WhatIsNotARegularFileIsNotRead) {
    TempDir dir;
    // A FIFO would block start-up for ever; /dev/zero never ends.
    const fs::path fifo = dir / "fifo";
    // Must stop the test on failure: an absent file reports no problem, so the loop would mislead.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& file : {fifo, fs::path("/dev/zero"), dir.path()}) {
        const Read r = read(file);
        // Guards the index into problems below.
        ASSERT_EQ(r.problems.size(), 1u) << file;
        EXPECT_NE(r.problems[0].find("not a regular file; its settings are not used"),
                  std::string::npos)
            << r.problems[0];
    }
}

TEST(LinkSettingsFile, ALineOverFourKilobytesIsRefusedAndTheRestRead) {
    TempDir dir;
    // 2 + 4094 = 4096 bytes, the longest line still accepted.
    const std::string at_limit = "# " + std::string(4094, 'c');
    const std::string text =
        "store_package = org." + std::string(5000, 'a') + "\n" + good_lines + at_limit + "\n";
    const Read r = read(put(dir, text));
    // One problem only: the 5020-byte first line is refused, the 4096-byte last line is not.
    EXPECT_EQ(r.problems, std::vector<std::string>{(dir / "links.conf").string() +
                                                   ":1: line longer than 4096 bytes"});
    // Comes from the file's fourth line, which shows that reading went on after the refused one.
    EXPECT_EQ(r.settings.store_package, "org.ours.app");
}

} // namespace
} // namespace tv
