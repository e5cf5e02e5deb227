/*
 * Tests the file layer that replaces a file as a whole or not at all and reads only regular files
 * up to a size cap. Writing goes through write_file_atomically in one call, or through
 * AtomicFileWriter with open, any number of writes and a commit. The tests check what a failure
 * leaves behind: the old content, no stray temporary file and a message naming the path. The
 * fixture supplies a temporary directory and things that are not regular files, on which both
 * reading and writing must refuse to act.
 */
#include "platform/safe_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace tv {
namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The descriptor stays open for the whole test and is closed here; -1 means that no socket
        // was made.
        if (socket_ >= 0) ::close(socket_);
    }

    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void put(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Each kind of thing that is not a regular file, made at `dir_/name`.
    fs::path make_fifo() {
        const fs::path p = dir_ / "fifo";
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p;
    }
    // Binding creates the socket's entry in the directory. The checks are EXPECT and not ASSERT,
    // because ASSERT returns without a value and cannot be used in a function that returns one.
    fs::path make_socket() {
        const fs::path p = dir_ / "socket";
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the array holds, so the zero from the initialisation
        // still ends the path.
        p.string().copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return p;
    }
    fs::path make_folder() {
        const fs::path p = dir_ / "folder";
        fs::create_directories(p / "inside");
        return p;
    }
    // Call this once per test: the names are fixed, and mkfifo and bind fail if the entry already
    // exists.
    std::vector<fs::path> not_regular_files() {
        return {make_fifo(), make_socket(), make_folder(), "/dev/null"};
    }

    TempDir temp_{"trelvane-safe-file"};
    // Initialised from temp_, so it must be declared after it.
    const fs::path& dir_ = temp_.path();
    int socket_ = -1;
};

TEST_F(SafeFileTest, WritingRefusesWhatIsNotARegularFileAndLeavesItAsItWas) {
    for (const fs::path& p : not_regular_files()) {
        const fs::file_type before = fs::symlink_status(p).type();
        std::string error;
        EXPECT_FALSE(write_file_atomically(p, "text\n", &error)) << p;
        EXPECT_NE(error.find(p.string()), std::string::npos) << error;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(p).type(), before) << p;
    }
    // The folder's content must survive as well, not just its type.
    EXPECT_TRUE(fs::exists(dir_ / "folder" / "inside"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"fifo", "folder", "socket"}));
}

TEST_F(SafeFileTest, WritingThroughASymlinkReplacesItsTargetAndKeepsTheLink) {
    fs::create_directories(dir_ / "real");
    put(dir_ / "real" / "file", "old\n");
    fs::create_symlink("real/file", dir_ / "hop");   // relative to the link's folder
    fs::create_symlink(dir_ / "hop", dir_ / "link"); // a chain of two
    fs::create_symlink("real/new", dir_ / "dangling");

    // The write follows link to hop and hop to real/file, and replaces only that last file.
    // Passing null for the error is allowed when the caller does not need the message.
    EXPECT_TRUE(write_file_atomically(dir_ / "link", "new\n", nullptr));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "hop"));
    EXPECT_EQ(read(dir_ / "real" / "file"), "new\n");

    // A dangling link names the file the write creates.
    EXPECT_TRUE(write_file_atomically(dir_ / "dangling", "made\n", nullptr));
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
    EXPECT_EQ(read(dir_ / "real" / "new"), "made\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"dangling", "hop", "link", "real"}));

    fs::create_symlink("loop_b", dir_ / "loop_a");
    fs::create_symlink("loop_a", dir_ / "loop_b");
    std::string error;
    // The two links point at each other, so following them has to end in an error and not go on
    // for ever.
    EXPECT_FALSE(write_file_atomically(dir_ / "loop_a", "x", &error));
    EXPECT_NE(error.find("loop_a"), std::string::npos) << error;
}

TEST_F(SafeFileTest, ReplacingAFileKeepsItsPermissions) {
    const fs::path file = dir_ / "file";
    put(file, "old");
    ::chmod(file.c_str(), 0640);
    // The replacement is a new file with a mode of its own, so the old mode has to be carried over
    // to it.
    ASSERT_TRUE(write_file_atomically(file, "new", nullptr));
    EXPECT_EQ(read(file), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(SafeFileTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    const fs::path file = dir_ / "file";
    put(file, "old");
    // A file size limit makes every write past it fail as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead.
    auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard limit again.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = write_file_atomically(file, std::string(5000, 'x'), &error);
    // Streamed writes in chunks fail too, and the failure surfaces at commit.
    AtomicFileWriter streamed;
    const bool opened = streamed.open(file, nullptr);
    // 10000 lines of 15 bytes make 150000 bytes, far past the limit of 1000.
    for (int i = 0; i < 10000; ++i) streamed.write("a line of text\n");
    std::string streamed_error;
    // The results are kept in variables and checked after the limit is lifted, because it applies
    // to each file this process writes, a test log included.
    const bool committed = streamed.commit(&streamed_error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot write " + file.string() + ": File too large");
    EXPECT_TRUE(opened);
    EXPECT_FALSE(committed);
    EXPECT_EQ(streamed_error, error);
    EXPECT_EQ(read(file), "old");
    // The streamed writer still exists at this point, so the failed commit itself must have
    // removed the temporary file, not the destructor.
    EXPECT_EQ(entries(), std::vector<std::string>{"file"});

    // A missing parent folder is an error here; this layer does not create directories.
    EXPECT_FALSE(write_file_atomically(dir_ / "missing" / "file", "x", &error));
    EXPECT_EQ(error, "cannot write " + (dir_ / "missing" / "file").string() +
                         ": No such file or directory");
}

TEST_F(SafeFileTest, AMessageNamesAHugePathCutShortWithItsSize) {
    // 1 << 20 is 1048576 letters, far more than a file name may have, so both calls fail. The
    // message must shorten the name and give its size as 1.0 MB.
    const fs::path huge = dir_ / std::string(1 << 20, 'n');
    std::string error;
    EXPECT_FALSE(write_file_atomically(huge, "x", &error));
    const FileRead r = read_regular_file(huge, 10);
    for (const std::string& message : {error, r.error}) {
        EXPECT_LT(message.size(), 200u) << message.substr(0, 200);
        EXPECT_NE(message.find("(1.0 MB)"), std::string::npos) << message.substr(0, 200);
    }
}

TEST_F(SafeFileTest, AnAbandonedWriterLeavesNothingBehind) {
    put(dir_ / "file", "old");
    {
        // The inner scope destroys the writer without a commit, so its cleanup has run before the
        // checks below.
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.open(dir_ / "file", nullptr));
        writer.write("half of it");
    }
    EXPECT_EQ(read(dir_ / "file"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"file"});
}

TEST_F(SafeFileTest, ReadingTakesOnlyARegularFileWithinItsCap) {
    put(dir_ / "small", "12345");
    ::chmod((dir_ / "small").c_str(), 0604);
    // The cap is inclusive: five bytes pass with a cap of 5 and fail with a cap of 4.
    const FileRead small = read_regular_file(dir_ / "small", 5);
    EXPECT_TRUE(small.ok());
    EXPECT_EQ(small.text, "12345");
    EXPECT_EQ(small.owner, ::geteuid());
    // Owner and mode are reported with the text, and the mode holds permission bits without the
    // file type.
    EXPECT_EQ(small.mode, 0604u);

    const FileRead large = read_regular_file(dir_ / "small", 4);
    EXPECT_EQ(large.status, FileRead::Status::too_large);
    EXPECT_EQ(large.error, (dir_ / "small").string() + " is larger than 4 bytes");
    // A file over the cap gives no text at all, not its first four bytes.
    EXPECT_TRUE(large.text.empty());

    EXPECT_EQ(read_regular_file(dir_ / "absent", 10).status, FileRead::Status::missing);
    // A FIFO with no writer would block a plain open for ever.
    std::vector<fs::path> others = not_regular_files();
    // /dev/zero never ends and reports a size of 0, so a check of the size alone would let it
    // through.
    others.push_back("/dev/zero");
    for (const fs::path& p : others) {
        const FileRead r = read_regular_file(p, 1 << 20);
        EXPECT_EQ(r.status, FileRead::Status::not_regular) << p;
        EXPECT_NE(r.error.find(p.string() + " is a"), std::string::npos) << r.error;
    }
}

} // namespace
} // namespace tv
