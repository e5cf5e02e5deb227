// The real program's handling of the files it is given: every failure to read or write one
// ends with a non-zero exit and a message naming the path, and a run leaves nothing behind.
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tv {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the pipe cannot be made, and is also -1 when a signal ended the program, so a
    // crash cannot pass for an expected exit code.
    int exit_code = -1;
    std::string errors; ///< what the program wrote to stderr
};

/// Runs the program with `args` in `dir`, its temporary folder being `dir/tmp`, with `env`
/// ("NAME=value", or "NAME" to unset it) changed in its environment.
Outcome run_program(const TempDir& dir, const std::vector<std::string>& args,
                    const std::vector<std::string>& env = {}) {
    fs::create_directories(dir / "tmp");
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return {};
    const std::string tmp = (dir / "tmp").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fds[1], 2);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        for (const std::string& e : env) {
            const std::size_t is = e.find('=');
            if (is == std::string::npos)
                ::unsetenv(e.c_str());
            else
                ::setenv(e.substr(0, is).c_str(), e.substr(is + 1).c_str(), 1);
        }
        std::vector<const char*> argv{TRELVANE_BINARY};
        for (const std::string& a : args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        ::execv(TRELVANE_BINARY, const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    Outcome out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        out.errors.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// A file that cannot be opened reads as an empty string, so callers must check the content as well
// as compare it.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProgramFiles, AFileThatCannotBeReadOrWrittenEndsTheRunWithItsPathAndReason) {
    TempDir dir;
    // The folder `missing` is not created, so opening a file in it fails for reading and for
    // writing.
    const std::string missing = (dir / "missing" / "out").string();
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        std::string message;
    };
    // The exit codes differ by cause: a folder given as the script ends with 2, while the other
    // failures end with 1. The screenshot rows are built only with the desktop part.
    const Case cases[] = {
        {{"--exercise", "20", "--exercise-log", missing},
         1,
         "trelvane: cannot write " + missing + ": No such file or directory"},
        {{"--exercise", "20", "--exercise-log", "/dev/full"},
         1,
         "trelvane: /dev/full is a device, not a regular file; not written"},
        {{"--headless", "--dump", "/dev/full"},
         1,
         "trelvane: /dev/full is a device, not a regular file; not written"},
        {{"--headless", "--dump", missing},
         1,
         "trelvane: cannot write " + missing + ": No such file or directory"},
        {{"--headless", "--script", dir.path().string()},
         2,
         "trelvane: " + dir.path().string() +
             " is a folder, not a regular file; --script takes a script file"},
        {{"--headless", "--script", missing},
         1,
         "trelvane: cannot read the script " + missing + ": no such file"},
#ifdef TRELVANE_HAVE_DESKTOP
        {{"--headless", "--screenshot", "/dev/full"},
         1,
         "trelvane: /dev/full is a device, not a regular file; not written"},
        {{"--headless", "--screenshot", missing},
         1,
         "trelvane: cannot write " + missing + ": No such file or directory"},
#endif
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--quiet");
        const Outcome out = run_program(dir, args);
        EXPECT_EQ(out.exit_code, c.exit_code) << c.args.back() << '\n' << out.errors;
        // Searches for the message instead of comparing the whole text, so other output on stderr
        // does not fail the row.
        EXPECT_NE(out.errors.find(c.message), std::string::npos) << out.errors;
    }
    // The device must still be a device: writing a new file and renaming it over the path would
    // have replaced it.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(ProgramFiles, ControlBytesFromAScriptReachTheTerminalEscaped) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(dir / "bad.script") << "click \"\x1b]0;owned\x07\x1b[2J\"\n";
    const Outcome out = run_program(dir, {"--headless", "--quiet", "--script", "bad.script"});
    EXPECT_EQ(out.exit_code, 2);
    // The doubled backslashes stand for the visible characters \x1b and \x07; the two checks below
    // make sure that the raw bytes are not there as well.
    EXPECT_NE(out.errors.find("\\x1b]0;owned\\x07\\x1b[2J"), std::string::npos) << out.errors;
    EXPECT_EQ(out.errors.find('\x1b'), std::string::npos);
    EXPECT_EQ(out.errors.find('\x07'), std::string::npos);
}

TEST(ProgramFiles, TheExerciserRepeatsASeedAndLeavesNothingInTheTemporaryFolder) {
    TempDir dir;
    for (const char* log : {"first.log", "second.log"}) {
        const Outcome out = run_program(
            dir, {"--exercise", "400", "--seed", "77", "--quiet", "--exercise-log", log});
        EXPECT_EQ(out.exit_code, 0) << out.errors;
        EXPECT_TRUE(fs::is_empty(dir / "tmp")) << log;
    }
    const std::string first = read(dir / "first.log");
    // One line more than the 400 events. The count also rules out two empty logs, which would
    // compare equal below.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 401);
    EXPECT_EQ(read(dir / "second.log"), first);
}

// A replay (the exerciser's log says it is one in its first line) presses the links and the
// export as the run did, but opens nothing and writes nothing of the user's: no preferences,
// no documents, and its private folder is gone when it ends. The same script without the mark
// is a user's script and does all three, which shows the test would see them.
TEST(ProgramFiles, AReplayOpensNoLinkAndWritesNothingOfTheUsers) {
    TempDir dir;
    ASSERT_EQ(
        run_program(dir, {"--exercise", "1", "--quiet", "--exercise-log", "ex.log"}).exit_code, 0);
    const std::string log = read(dir / "ex.log");
    const std::string exerciser_mark = log.substr(0, log.find('\n') + 1);
    fs::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "xdg-open")
        << "#!/bin/sh\necho \"$1\" >> \"" + (dir / "opened").string() + "\"\n";
    fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    const std::string body = "wait 3.6\nclick Button_disclaimer_confirm\nclick Button_menu\n"
                             "wait 0.6\nclick Button_feedback\nwait 0.6\n"
                             "swipe left\nwait 0.6\nswipe left\nwait 0.6\nswipe left\nwait 0.6\n"
                             "swipe left\nwait 0.6\nswipe left\nwait 0.6\n"
                             "click Button_add_force\nclick Button_force_end\n"
                             "type \"Sub-menu-force-end-of-beam(Clone)/InputField_endforce\" 250\n"
                             "wait 0.5\nswipe left\nwait 1.5\nclick Button_export\nwait 0.3\n";
    const struct {
        std::string first_line;
        bool replay;
    } cases[] = {
        {exerciser_mark, true},
        {"# replay of a bug report\n", true},
        {"# exerciser events, seed 7\n", true}, // a log from before the mark
        {"# the same presses, typed by a person\n", false},
    };
    const std::vector<std::string> env = {"HOME=" + (dir / "home").string(), "XDG_CONFIG_HOME",
                                          "XDG_DOCUMENTS_DIR",
                                          "PATH=" + (dir / "bin").string() + ":/usr/bin:/bin"};
    for (const auto& c : cases) {
        fs::remove_all(dir / "home");
        fs::remove(dir / "opened");
        fs::create_directories(dir / "home");
        std::ofstream(dir / "run.script") << c.first_line << body;
        const Outcome out =
            run_program(dir, {"--headless", "--quiet", "--script", "run.script"}, env);
        EXPECT_EQ(out.exit_code, 0) << c.first_line << out.errors;
        // The private folder is gone (the GL surface keeps its runtime folder, as any run does).
        for (const auto& left : fs::directory_iterator(dir / "tmp"))
            EXPECT_EQ(left.path().filename().string().rfind("trelvane-exercise", 0),
                      std::string::npos)
                << left.path();
        EXPECT_EQ(fs::is_empty(dir / "home"), c.replay) << c.first_line;
        // The opener is started, not waited for: give a user's script's link time to arrive.
        for (int i = 0; i < 100 && !c.replay && !fs::exists(dir / "opened"); ++i) ::usleep(50'000);
        EXPECT_EQ(fs::exists(dir / "opened"), !c.replay) << c.first_line;
    }
}

} // namespace
} // namespace tv
