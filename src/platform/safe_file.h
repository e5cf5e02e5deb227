// Whole files read and written the way a trusted desktop program must: a write never replaces
// what is not an ordinary file and never leaves half a file behind; a read never blocks and
// never takes more than the caller allows.
//
// Owns: the rules for touching one file by path (symlinks, file types, permissions, temporary
// siblings, fsync, size caps).
// Must not touch: the file's content or meaning; callers format and parse.
//
// [SECTION] Writing: AtomicFileWriter, write_file_atomically
// [SECTION] Reading: read_regular_file
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tv {

// [SECTION] Writing

/// Replaces one file with new content, all at once. A symlink at the path is followed and the
/// file it points to is replaced (the link stays a link). A path that holds something other
/// than a regular file (a device, FIFO, socket or folder) is refused. The content goes to a
/// temporary file in the target's own folder, with the target's permissions, and is renamed
/// over the target only on `commit()`, after an fsync; the folder is synced after the rename.
/// Missing folders are not created. Until `commit()` succeeds the old file is untouched, and a
/// writer dropped before that removes its temporary file.
class AtomicFileWriter {
  public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    /// Checks the target and creates the temporary file. False with `error` ("cannot write
    /// PATH: reason") when the path is refused or the temporary file cannot be made.
    bool open(const std::filesystem::path& path, std::string* error);
    /// Appends `data`. False once any write has failed; the reason comes with `commit()`.
    bool write(std::string_view data);
    /// Flushes, fsyncs, closes and renames over the target. False with `error` when any
    /// write, the flush, the close or the rename failed; the target is unchanged then.
    bool commit(std::string* error);
    /// Drops the temporary file; the target stays as it was.
    void abandon();

    bool is_open() const { return fd_ >= 0; }

  private:
    bool flush();

    int fd_ = -1;
    int failure_ = 0;       ///< errno of the first failed write, 0 while all went well
    std::string requested_; ///< the path as the caller gave it, cut short, for messages
    std::filesystem::path target_, temp_; ///< the file replaced and its temporary sibling
    std::string buffer_;
};

/// Writes all of `data` to the open file `fd`, again after interruptions; false with the
/// errno in `error` when a write fails.
bool write_fully(int fd, std::string_view data, int& error);

/// Writes `data` as the whole of `path` following AtomicFileWriter's rules.
bool write_file_atomically(const std::filesystem::path& path, std::string_view data,
                           std::string* error);

// [SECTION] Reading

struct FileRead {
    enum class Status { ok, missing, not_regular, too_large, unreadable };
    Status status = Status::unreadable;
    std::string text;   ///< the whole file when ok
    std::string error;  ///< why not, naming the path, for every status but ok and missing
    unsigned owner = 0; ///< user id owning the file read
    unsigned mode = 0;  ///< its permission bits (e.g. 0644)

    bool ok() const { return status == Status::ok; }
};

/// Reads the whole of `path` when it is a regular file of at most `max_bytes`. Anything else
/// at the path (a FIFO, a device, a folder) is not read, and opening never blocks.
FileRead read_regular_file(const std::filesystem::path& path, std::size_t max_bytes);

} // namespace tv
