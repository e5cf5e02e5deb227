#include "platform/safe_file.h"

#include "platform/utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tv {

namespace {

namespace fs = std::filesystem;

// The kernel's own limit on links followed in one lookup.
constexpr int most_links = 40;
// Lines a caller writes are gathered into chunks of this size before they reach the kernel.
constexpr std::size_t write_chunk = 64 * 1024;

std::string reason(int error) { return std::system_category().message(error); }

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string not_regular(const std::string& path, mode_t mode) {
    return path + " is " + kind_of(mode) + ", not a regular file";
}

// The file a write to `path` lands on: symlinks followed one by one, so that a dangling link
// still names the file it will create. Sets `exists`/`st` for what stands there.
bool resolve(fs::path path, fs::path& out, bool& exists, struct stat& st, int& error) {
    for (int i = 0; i <= most_links; ++i) {
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                error = errno;
                return false;
            }
            exists = false;
            out = path;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            out = path;
            return true;
        }
        std::error_code ec;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) {
            error = ec.value();
            return false;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    error = ELOOP;
    return false;
}

// A name no other writer uses: our process id, a counter and the clock.
fs::path temporary_sibling(const fs::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string name = "." + target.filename().string() + ".tmp-" +
                             std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                             std::to_string((ticks + attempt) % 1000000);
    return target.parent_path() / name;
}

// Makes the rename itself durable; some file systems cannot sync a folder, which only weakens
// crash safety, so a failure here is not the write's failure.
void sync_folder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool write_fully(int fd, std::string_view data, int& error) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// [SECTION] Writing

AtomicFileWriter::~AtomicFileWriter() { abandon(); }

bool AtomicFileWriter::open(const fs::path& path, std::string* error) {
    abandon();
    requested_ = shortened(path.string());
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    bool exists = false;
    struct stat st {};
    int err = 0;
    if (path.empty()) return fail("cannot write a file with an empty name");
    if (!resolve(path, target_, exists, st, err))
        return fail("cannot write " + requested_ + ": " + reason(err));
    if (exists && !S_ISREG(st.st_mode))
        return fail(not_regular(requested_, st.st_mode) + "; not written");
    if (target_.filename().empty())
        return fail("cannot write " + requested_ + ": it names a folder");

    // 0666 lets the umask decide for a new file, as any program's new file; an existing
    // file's owner and permissions are copied below.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = temporary_sibling(target_, attempt);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int e = errno;
        temp_.clear();
        return fail("cannot write " + requested_ + ": " + reason(e));
    }
    if (exists) {
        // Ownership first: changing the owner clears set-id bits that the mode then restores.
        // Only root may give a file away, so a failure keeps the writer as owner.
        (void)::fchown(fd_, st.st_uid, st.st_gid);
        (void)::fchmod(fd_, st.st_mode & 07777);
    }
    failure_ = 0;
    buffer_.clear();
    return true;
}

bool AtomicFileWriter::write(std::string_view data) {
    if (fd_ < 0 || failure_ != 0) return false;
    buffer_ += data;
    return buffer_.size() < write_chunk || flush();
}

bool AtomicFileWriter::flush() {
    if (failure_ == 0 && !write_fully(fd_, buffer_, failure_)) {
        buffer_.clear();
        return false;
    }
    buffer_.clear();
    return failure_ == 0;
}

bool AtomicFileWriter::commit(std::string* error) {
    if (fd_ < 0) {
        if (error) *error = "cannot write " + requested_ + ": it was not opened";
        return false;
    }
    flush();
    if (failure_ == 0 && ::fsync(fd_) != 0) failure_ = errno;
    if (::close(fd_) != 0 && failure_ == 0) failure_ = errno;
    fd_ = -1;
    if (failure_ == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) failure_ = errno;
    if (failure_ != 0) {
        if (error) *error = "cannot write " + requested_ + ": " + reason(failure_);
        abandon();
        return false;
    }
    temp_.clear();
    sync_folder(target_.parent_path());
    return true;
}

void AtomicFileWriter::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    buffer_.clear();
}

bool write_file_atomically(const fs::path& path, std::string_view data, std::string* error) {
    AtomicFileWriter writer;
    if (!writer.open(path, error)) return false;
    writer.write(data);
    return writer.commit(error);
}

// [SECTION] Reading

FileRead read_regular_file(const fs::path& path, std::size_t max_bytes) {
    FileRead r;
    const std::string name = shortened(path.string()); // for messages
    auto refuse = [&](FileRead::Status status, std::string message) {
        r.status = status;
        r.error = std::move(message);
        r.text.clear();
        return r;
    };
    // Look before opening: opening some devices does something by itself.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return refuse(FileRead::Status::missing, "");
        return refuse(FileRead::Status::unreadable, "cannot read " + name + ": " + reason(errno));
    }
    if (!S_ISREG(st.st_mode))
        return refuse(FileRead::Status::not_regular, not_regular(name, st.st_mode));

    // O_NONBLOCK: if a FIFO was swapped in since the look, opening it must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(FileRead::Status::unreadable, "cannot read " + name + ": " + reason(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0)
        return refuse(FileRead::Status::unreadable, "cannot read " + name + ": " + reason(errno));
    if (!S_ISREG(st.st_mode))
        return refuse(FileRead::Status::not_regular, not_regular(name, st.st_mode));
    r.owner = st.st_uid;
    r.mode = st.st_mode & 07777;

    const std::string too_large = name + " is larger than " + std::to_string(max_bytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > max_bytes)
        return refuse(FileRead::Status::too_large, too_large);
    // The size can change under us, so the cap holds on what is actually read: one byte more
    // than allowed is asked for, and the buffer grows only as data arrives.
    const std::size_t limit = max_bytes + 1;
    r.text.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, limit));
    std::size_t got = 0;
    while (got < limit) {
        if (got == r.text.size()) r.text.resize(std::min(limit, r.text.size() * 2));
        const ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(FileRead::Status::unreadable,
                          "cannot read " + name + ": " + reason(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > max_bytes) return refuse(FileRead::Status::too_large, too_large);
    r.text.resize(got);
    r.status = FileRead::Status::ok;
    return r;
}

} // namespace tv
