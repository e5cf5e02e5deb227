/*
 * Starts real child processes through SystemUrlOpener and checks what reaches them. The fixture
 * writes a small shell script that records its process id, argument count and first argument in a
 * file; a test passes the script's path to an opener, calls open and polls for that file. Failure
 * cases use a program that does not exist and read the lines collected in log_ instead. The
 * child's recorded id also lets the last process test follow it from exit to reaping.
 * RecordingUrlOpener is checked separately, without a process.
 */
#include "platform/url_opener.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace tv {
namespace {

namespace fs = std::filesystem;

// A temporary directory holding a stand-in opener that records its arguments.
class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the string must be writable and holds
        // the real directory name afterwards.
        std::string pattern = (fs::temp_directory_path() / "trelvane-url-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        script_ = dir_ / "record-args";
        output_ = dir_ / "args";
        // Written to a sibling and renamed, so a half-written file is never read.
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n%s\\n%s' \"$$\" \"$#\" \"$1\" > '"
                               << output_.string() << ".part' && mv '" << output_.string()
                               << ".part' '" << output_.string() << "'\n";
        // The temporary stream closed at the end of its statement, so the script is complete on
        // disk before it becomes executable.
        fs::permissions(script_, fs::perms::owner_all);
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of the tear-down.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    struct Run {
        // The script's own $$, which the reaping test uses as the id of the opener's child.
        pid_t pid = 0;
        std::string arguments; // "count\nfirst argument"
    };

    // What the script recorded, once it has run (up to about 2 s).
    std::optional<Run> wait_for_output() const {
        for (int i = 0; i < 200; ++i) {
            if (fs::exists(output_)) {
                std::ifstream in(output_, std::ios::binary);
                Run run;
                in >> run.pid;
                in.ignore(1);
                run.arguments.assign(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
                return run;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    fs::path dir_;
    fs::path script_;
    fs::path output_;
    std::vector<std::string> log_;
};

TEST_F(UrlOpenerTest, UrlReachesTheProgramAsOneUnchangedArgument) {
    // A shell would split this at the blanks, run the two substitutions and expand the star.
    // Recording it byte for byte, with a count of 1, shows that none of this happened.
    const std::string url =
        "https://example.org/a b;c&d=\"e\" 'f' $(touch pwned) `id` | * ~ \\ %20?x=1#frag";
    SystemUrlOpener opener([this](const std::string& line) { log_.push_back(line); },
                           script_.string());
    ASSERT_TRUE(opener.open(url));
    const std::optional<Run> run = wait_for_output();
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->arguments, "1\n" + url);
    EXPECT_TRUE(log_.empty());
    // A substitution that ran would create its file in the working directory of the process
    // running it, so both likely places are checked.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(UrlOpenerTest, MissingProgramReturnsFalseAndLogs) {
    // Two ways to name a program are covered: a full path here and a bare name further down. Both
    // must make open itself return false, not just fail later in the child.
    SystemUrlOpener opener([this](const std::string& line) { log_.push_back(line); },
                           (dir_ / "no-such-opener").string());
    EXPECT_FALSE(opener.open("https://example.org/"));
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("no-such-opener"), std::string::npos) << log_[0];

    SystemUrlOpener not_in_path([this](const std::string& line) { log_.push_back(line); },
                                "trelvane-opener-that-does-not-exist");
    EXPECT_FALSE(not_in_path.open("https://example.org/"));
    // Both openers append to the same log_, so the second failure brings the total to two.
    EXPECT_EQ(log_.size(), 2u);
}

TEST_F(UrlOpenerTest, RefusesUrlsThatCannotBeOneArgument) {
    // With a program that does not exist, any attempt to start it would log a start failure;
    // a refusal must come before that.
    SystemUrlOpener opener([this](const std::string& line) { log_.push_back(line); },
                           (dir_ / "no-such-opener").string());
    const std::string refused[] = {"", std::string("https://a\0b", 11), "https://a\nb",
                                   "https://a\rb"};
    for (const std::string& url : refused) EXPECT_FALSE(opener.open(url));
    // One line per refusal, so no URL is turned down silently or reported twice.
    ASSERT_EQ(log_.size(), std::size(refused));
    for (const std::string& line : log_) {
        EXPECT_EQ(line.find("no-such-opener"), std::string::npos) << line;
        // The log must not carry the line break it refused.
        EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos);
    }
}

TEST_F(UrlOpenerTest, NoLogCallbackIsFine) {
    // An empty callback must be tolerated on both failure routes: the program that cannot start
    // and the URL that is refused.
    SystemUrlOpener opener(nullptr, (dir_ / "no-such-opener").string());
    EXPECT_FALSE(opener.open("https://example.org/"));
    EXPECT_FALSE(opener.open(""));
}

TEST_F(UrlOpenerTest, FinishedChildrenAreReaped) {
    pid_t child = 0;
    {
        SystemUrlOpener opener(nullptr, script_.string());
        ASSERT_TRUE(opener.open("https://example.org/"));
        const std::optional<Run> run = wait_for_output();
        ASSERT_TRUE(run.has_value());
        child = run->pid;
        // Wait until the child has exited, peeking without reaping it ourselves.
        bool exited = false;
        for (int i = 0; i < 200 && !exited; ++i) {
            // With WNOHANG, waitid also returns 0 when the child is still running. The zeroed
            // si_pid then differs from the child's id, which tells that case from a real exit.
            // WNOWAIT leaves the zombie for the opener to collect.
            siginfo_t info{};
            exited = ::waitid(P_PID, static_cast<id_t>(child), &info,
                              WEXITED | WNOHANG | WNOWAIT) == 0 &&
                     info.si_pid == child;
            if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(exited);
    }
    // The opener's destructor took the zombie, so it is no longer ours to wait for.
    EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(RecordingUrlOpener, KeepsWhatItWasAskedToOpen) {
    RecordingUrlOpener opener;
    // The calls go through the base class, as a user of the interface would make them; the list is
    // then read from the concrete type, in call order.
    UrlOpener& any = opener;
    EXPECT_TRUE(any.open("https://example.org/one"));
    EXPECT_TRUE(any.open("https://example.org/two"));
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"https://example.org/one", "https://example.org/two"}));
}

} // namespace
} // namespace tv
