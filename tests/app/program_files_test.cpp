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

/// Runs the program with `args` in `dir`, its temporary folder being `dir/tmp`.
Outcome run_program(const TempDir& dir, const std::vector<std::string>& args) {
    // Does nothing when the folder is already there, so several runs can share one `dir`.
    fs::create_directories(dir / "tmp");
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return {};
    const std::string tmp = (dir / "tmp").string();
    const pid_t pid = ::fork();
    // The child sends its stderr into the pipe and leaves through _exit if anything fails, so the
    // test program's own exit handlers and buffered output do not run a second time.
    if (pid == 0) {
        ::dup2(pipe_fds[1], 2);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        // Relative paths in `args` are resolved from `dir`. The codes 126 here and 127 for a
        // failed exec differ from the 0, 1 and 2 that the tests expect of the program.
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        // These pointers borrow from `args`, which outlives the exec.
        std::vector<const char*> argv{TRELVANE_BINARY};
        for (const std::string& a : args) argv.push_back(a.c_str());
        // execv finds the end of the list by this null.
        argv.push_back(nullptr);
        ::execv(TRELVANE_BINARY, const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    Outcome out;
    char buffer[4096];
    // Reads to the end before waiting: a child that filled the pipe would block, and waiting first
    // would then hang. The end comes when the last write end closes, which is why the parent
    // closed its own copy above.
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        out.errors.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code has a meaning only after a normal exit.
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

} // namespace
} // namespace tv
